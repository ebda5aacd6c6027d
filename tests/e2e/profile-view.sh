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
. "$src/session.sh"
new_home
locked="$("$bin/movara-tool" lock-marks 2>/dev/null | sed -n 's/^locked: //p')"
python3 "$src/fill-profile-view.py" "$home/dvddb" "$locked"
start_movara
sleep 1.5
screenshot "$out/profile-view.png"
focus_window
for tab in "344 267 profile-view-audio-video.png" "427 267 profile-view-overview.png" \
           "678 71 profile-view-credits.png"; do
  set -- $tab
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.5
  screenshot "$out/$3"
done
exit_from_menu
