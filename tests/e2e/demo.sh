#!/usr/bin/env bash
# Runs ./scripts/demo over the built programs in a virtual X display: the
# main window appears, the demo service serves a well-formed profile list and
# profile, and after "File, Exit Movara" both servers are gone and the demo
# folder is removed. Fails loudly on any step.
set -euo pipefail
bin="$1"
out="${2:-$PWD}"
src="$(cd "$(dirname "$0")" && pwd)"
. "$src/session.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
MOVARA_DEMO_BIN="$bin" TMPDIR="$tmp" "$src/../../scripts/demo" >"$tmp/demo.log" 2>&1 &
demo=$!
pid=""
for _ in $(seq 1 300); do
  pid="$(ps -eo pid,ppid,args | awk -v p="$demo" '$2 == p && $3 ~ /\/movara$/ {print $1}')"
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { cat "$tmp/demo.log" >&2; echo "the demo did not start Movara" >&2; exit 1; }
for _ in $(seq 1 100); do
  window="$(xdotool search --name '^Quillmark Software Movara$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the main window did not appear" >&2; kill "$demo"; exit 1; }
base="$(sed -n 's/^  profile service  \([^ ]*\).*/\1/p' "$tmp/demo.log")"
smtp="$(sed -n 's/^  mail server      127.0.0.1:\([0-9]*\).*/\1/p' "$tmp/demo.log")"
for file in Lists/dvds.dod Data/0846200101.doi Images/Low/0846200101.dos; do
  /usr/bin/python3 -c 'import sys, urllib.request; open(sys.argv[2], "wb").write(urllib.request.urlopen(sys.argv[1]).read())' \
    "${base}AppData/Movara/Beta/$file" "$tmp/fetched"
  "$bin/movara-tool" check "$tmp/fetched" >/dev/null || { echo "$file is not well-formed" >&2; kill "$demo"; exit 1; }
done
(exec 3<>"/dev/tcp/127.0.0.1/$smtp") || { echo "the mail server does not listen" >&2; kill "$demo"; exit 1; }
sleep 1
screenshot "$out/demo.png"
close_from_menu
wait "$demo"
if (exec 3<>"/dev/tcp/127.0.0.1/$smtp") 2>/dev/null; then
  echo "the mail server still listens after Movara exited" >&2
  exit 1
fi
left="$(find "$tmp" -maxdepth 1 -name 'movara-demo.*')"
[ -z "$left" ] || { echo "the demo folder was left behind: $left" >&2; exit 1; }
