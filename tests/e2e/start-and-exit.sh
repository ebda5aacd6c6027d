#!/usr/bin/env bash
# Starts the real program in a virtual X display with a fresh MOVARA_HOME,
# checks that its main window appears with its caption, saves a screenshot,
# and closes it through "File, Exit Movara". Fails loudly on any step.
set -euo pipefail
bin="$1"
out="${2:-$PWD}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export MOVARA_HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$bin/movara-tool" provision >/dev/null

"$bin/movara" &
pid=$!
window=""
for _ in $(seq 1 100); do
  window="$(xdotool search --name '^Quillmark Software Movara$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "the main window did not appear" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
sleep 1
xwd -root -silent | convert xwd:- "$out/main-window.png"
for d in IMAGES EXPORT IMPORT; do
  [ -d "$home/$d" ] || { echo "working folder $d missing" >&2; kill "$pid"; exit 1; }
done
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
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
wait "$pid"
