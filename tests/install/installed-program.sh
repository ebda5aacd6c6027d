#!/usr/bin/env bash
# Installs Movara into a temporary prefix, checks the layout, validates the
# desktop entry and the AppStream metadata with Debian's validators, and
# starts the installed program in a virtual X display as a new user would:
# an empty HOME and no MOVARA_HOME. Its main window must appear and its empty
# catalogue must be in the user's data folder. Fails loudly on any step.
set -euo pipefail
build="$1"
out="${2:-$PWD}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.quillmark.Movara
for f in bin/movara bin/movara-tool share/applications/$id.desktop \
         share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml share/movara/default.qad; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null

"$prefix/bin/movara" --version | grep -qx 'movara [0-9.]*' || { echo "movara --version" >&2; exit 1; }
"$prefix/bin/movara" --help | grep -q '^Usage: movara' || { echo "movara --help" >&2; exit 1; }

# A new user: nothing in HOME, and none of the variables that move its folders.
unset MOVARA_HOME XDG_DATA_HOME XDG_CONFIG_HOME
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
data="$HOME/.local/share/Quillmark Software/Movara"

bin="$prefix/bin"
. "$(dirname "$0")/../e2e/session.sh"
start_movara
sleep 1
screenshot "$out/installed-main-window.png"
[ -f "$data/dvddb" ] || { echo "no catalogue in $data" >&2; kill "$pid"; exit 1; }
for d in IMAGES EXPORT IMPORT; do
  [ -d "$data/$d" ] || { echo "working folder $d missing in $data" >&2; kill "$pid"; exit 1; }
done
exit_from_menu

# The companion tool finds the same folder.
info="$("$prefix/bin/movara-tool" info 2>/dev/null)"
[ "$(head -n 1 <<<"$info")" = "catalogue: $data/dvddb" ] || { echo "movara-tool info: $info" >&2; exit 1; }
grep -qx 'collection: 0' <<<"$info" || { echo "movara-tool info: $info" >&2; exit 1; }
[ ! -e "$prefix/bin/dvddb" ] || { echo "a catalogue appeared in bin" >&2; exit 1; }
