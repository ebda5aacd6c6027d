#!/usr/bin/env bash
# A catalogue published by movara-tool publish-service and served over HTTP
# is what a second installation's movara-tool reads: it fetches the profile
# list, retrieves three profiles with their covers, finds one changed after
# a republication and refreshes it, and passes over a UPC the service lacks.
# Fails loudly on any step.
set -euo pipefail
bin="$1"
python=/usr/bin/python3
tmp="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }
service="$tmp/service" tree="$tmp/tree" home="$tmp/home"
mkdir -p "$service" "$tree" "$home"
export XDG_RUNTIME_DIR="$tmp"
tool() { MOVARA_HOME="$service" "$bin/movara-tool" "$@"; }
user() { MOVARA_HOME="$home" "$bin/movara-tool" "$@"; }
count() { "$@" info | sed -n 's/^collection: //p'; }

tool provision --sample >/dev/null
port="$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')"
"$python" -m http.server "$port" --bind 127.0.0.1 --directory "$tree" >"$tmp/http.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done
base="http://127.0.0.1:$port/current/"
tool publish-service "$tree" --base-url "$base" >/dev/null

printf '[Installation]\nServiceBaseAddress=%s\n' "$base" >"$home/Movara.ini"
user provision >/dev/null
user refresh-list --yes >"$tmp/list.txt" 2>"$tmp/err.txt" || { cat "$tmp/err.txt" >&2; fail "refresh-list failed"; }
listed="$(user info | sed -n 's/^onlinelist: //p')"
[ "$listed" -ge 40 ] || fail "the profile list holds $listed entries"

upcs=(0846200101 0846200102 0846200103)
user retrieve --yes "${upcs[@]}" >"$tmp/retrieved.txt" 2>"$tmp/err.txt" || { cat "$tmp/err.txt" >&2; fail "retrieve failed"; }
[ "$(wc -l <"$tmp/retrieved.txt")" -eq 3 ] || fail "retrieve printed: $(cat "$tmp/retrieved.txt")"
[ "$(count user)" -eq 3 ] || fail "the second installation holds $(count user) DVDs"
for upc in "${upcs[@]}"; do
  grep -q "^$upc	." "$tmp/retrieved.txt" || fail "no title for $upc"
  [ -s "$home/IMAGES/${upc}f.jpg" ] || fail "no front cover for $upc"
done

# A UPC the service does not hold: the tool says so and fails, the catalogue stays.
if user retrieve --yes 0000000001 >/dev/null 2>"$tmp/err.txt"; then fail "a missing profile was retrieved"; fi
grep -q "0000000001" "$tmp/err.txt" || fail "the failure does not name the UPC: $(cat "$tmp/err.txt")"
[ "$(count user)" -eq 3 ] || fail "a failed retrieval changed the catalogue"

# Nothing changed on the service yet; then one profile gets a new stamp there.
user refresh-list --yes >/dev/null 2>&1
user refresh-updated >"$tmp/updated.txt" 2>&1 || true
grep -q "0846200102" "$tmp/updated.txt" && fail "an unchanged profile is listed as changed"
"$python" - "$service/dvddb" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE collection SET NAME = NAME || ' (Director''s Cut)', TIMESTAMP_D = '2026-12-01' WHERE UPC = '0846200102'")
db.commit()
EOF
tool publish-service "$tree" --base-url "$base" >/dev/null
user refresh-list --yes >/dev/null 2>&1
user refresh-updated --yes >"$tmp/updated.txt" 2>"$tmp/err.txt" || { cat "$tmp/err.txt" >&2; fail "refresh-updated failed"; }
grep -q "^0846200102	" "$tmp/updated.txt" || fail "refresh-updated printed: $(cat "$tmp/updated.txt")"
title="$("$python" -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT NAME FROM collection WHERE UPC = ?", (sys.argv[2],)).fetchone()[0])' "$home/dvddb" 0846200102)"
[ "$title" = "Copper Orchard (Director's Cut)" ] || fail "the refreshed title is \"$title\""
[ "$(count user)" -eq 3 ] || fail "the refresh changed the number of DVDs"
echo "ok"
