#!/usr/bin/env bash
# The real program holds the catalogue's lock while it runs: a restore by the
# companion tool is refused with its message, and a second program says so
# and ends. After the exit the restore goes through, and a run that changed
# nothing left no backup of its own. Fails loudly on any step.
set -euo pipefail
bin="$1"
out="${2:-$PWD}"
. "$(dirname "$0")/session.sh"
new_home
"$bin/movara-tool" backup >/dev/null
start_movara
sleep 1

if "$bin/movara-tool" restore 1 --yes >/dev/null 2>"$home/restore.err"; then
  echo "a restore ran while the program ran" >&2; kill "$pid"; exit 1
fi
grep -q "The catalogue cannot be restored while Movara is running." "$home/restore.err" \
  || { cat "$home/restore.err" >&2; kill "$pid"; exit 1; }

"$bin/movara" &
second=$!
box="$(find_window '^Error$')"
if [ -z "$box" ]; then
  echo "the second program showed no error" >&2; kill "$second" "$pid" 2>/dev/null || true; exit 1
fi
sleep 0.5
sleep 0.5
screenshot "$out/second-program.png"
xdotool windowfocus "$box" 2>/dev/null || true
xdotool key Return
status=0
wait "$second" || status=$?
[ "$status" -eq 1 ] || { echo "the second program ended with $status" >&2; kill "$pid"; exit 1; }

exit_from_menu
"$bin/movara-tool" restore 1 --yes >/dev/null
triggers="$("$bin/movara-tool" backups | cut -f5 | tr '\n' '|')"
[ "$triggers" = "Before restore|By hand|" ] || { echo "backups after the run: $triggers" >&2; exit 1; }
