#!/usr/bin/env bash
# Starts the real program in a virtual X display over a catalogue holding one
# full profile, waits for its main window, saves a screenshot of the profile
# view as profile-view.png (and one of each other sheet, clicked at their
# tabs' places in the 740 x 580 window) and closes the program through
# "File, Exit Movara".
set -euo pipefail
bin="$1"
src="$(cd "$(dirname "$0")" && pwd)"
out="${2:-$PWD}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export MOVARA_HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$bin/movara-tool" provision >/dev/null
locked="$("$bin/movara-tool" lock-marks 2>/dev/null | sed -n 's/^locked: //p')"
python3 "$src/fill-profile-view.py" "$home/dvddb" "$locked"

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
sleep 1.5
shot() { xwd -root -silent | convert xwd:- "$out/$1"; }
shot profile-view.png
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
for tab in "344 267 profile-view-audio-video.png" "427 267 profile-view-overview.png" \
           "678 71 profile-view-credits.png"; do
  set -- $tab
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.5
  shot "$3"
done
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
