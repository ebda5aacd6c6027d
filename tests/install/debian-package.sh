#!/usr/bin/env bash
# Makes the Debian package with CPack into a temporary folder and checks its
# control data with dpkg-deb: the name, the version, the installed files and
# the dependencies, which must name every "run" package of the set-up list
# and the libraries the binaries link.
set -euo pipefail
build="$1"
packages="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" -G DEB >/dev/null
debs=("$work"/movara_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single package in $work" >&2; exit 1; }
deb="${debs[0]}"

[ "$(dpkg-deb -f "$deb" Package)" = movara ] || { echo "package name" >&2; exit 1; }
version="$(dpkg-deb -f "$deb" Version)"
[[ "$deb" == *"_${version}_"* ]] || { echo "version $version not in $deb" >&2; exit 1; }

depends="$(dpkg-deb -f "$deb" Depends)"
names=" $(sed -E 's/ \([^)]*\)//g; s/,/ /g' <<<"$depends") "
need=()
while read -r use name _; do
  [ "$use" = run ] && need+=("$name")
done <"$packages"
[ ${#need[@]} -gt 0 ] || { echo "no run packages in $packages" >&2; exit 1; }
need+=(libc6 libqt6core6 libqt6widgets6 libqt6keychain1 libcurl4 libjpeg62-turbo libwmf-0.2-7 zlib1g)
for p in "${need[@]}"; do
  [[ "$names" == *" $p "* ]] || { echo "Depends lacks $p: $depends" >&2; exit 1; }
done

files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/movara ./usr/bin/movara-tool ./usr/share/applications/org.quillmark.Movara.desktop \
         ./usr/share/icons/hicolor/scalable/apps/org.quillmark.Movara.svg \
         ./usr/share/metainfo/org.quillmark.Movara.metainfo.xml ./usr/share/movara/default.qad; do
  grep -qx -- "$f" <<<"$files" || { echo "not in the package: $f" >&2; exit 1; }
done
