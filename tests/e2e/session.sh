# Shared steps of the end-to-end scripts: a fresh MOVARA_HOME, starting the
# real program, waiting for its main window, and closing it from its menu.
# Source it after `set -euo pipefail`; it sets $home, $pid and $window.

new_home() {
  home="$(mktemp -d)"
  trap 'rm -rf "$home"' EXIT
  export MOVARA_HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  "$bin/movara-tool" provision >/dev/null
}

# The first window whose title matches the pattern, waiting up to ten seconds;
# empty when none appears.
find_window() {
  local found=""
  for _ in $(seq 1 100); do
    found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

start_movara() {
  "$bin/movara" &
  pid=$!
  window="$(find_window '^Quillmark Software Movara$')"
  if [ -z "$window" ]; then
    echo "the main window did not appear" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
}

screenshot() { xwd -root -silent | convert xwd:- "$1"; }

focus_window() { xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"; }

# Closes the program through "File, Exit Movara" and waits until it is gone.
close_from_menu() {
  focus_window
  xdotool key --window "$window" alt+f
  sleep 0.5
  xdotool key x
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not close from File, Exit Movara" >&2
    kill "$pid"
    exit 1
  fi
}

exit_from_menu() {
  close_from_menu
  wait "$pid"
}
