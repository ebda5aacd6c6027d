#!/usr/bin/env bash
# Starts the real program in a virtual X display with a fresh MOVARA_HOME,
# checks that its main window appears with its caption and that the working
# folders were made, saves a screenshot, and closes it through
# "File, Exit Movara". Fails loudly on any step.
set -euo pipefail
bin="$1"
out="${2:-$PWD}"
. "$(dirname "$0")/session.sh"
new_home
start_movara
sleep 1
screenshot "$out/main-window.png"
for d in IMAGES EXPORT IMPORT; do
  [ -d "$home/$d" ] || { echo "working folder $d missing" >&2; kill "$pid"; exit 1; }
done
exit_from_menu
