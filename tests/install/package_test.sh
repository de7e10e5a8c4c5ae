#!/bin/sh
# Builds the Debian package with CPack and checks its name, version, that it
# declares its run-time libraries and that it holds the installed files.
# Usage: package_test.sh BUILD_DIR APP_ID
set -eu
build=$1 id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
set -- "$work"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb in $work"
deb=$1

[ "$(dpkg-deb -f "$deb" Package)" = fenwarde ] || fail "Package is '$(dpkg-deb -f "$deb" Package)'"
[ "$(dpkg-deb -f "$deb" Version)" = 0.2.4 ] || fail "Version is '$(dpkg-deb -f "$deb" Version)'"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | tr ',' '\n' | awk '{print $1}' | sed 's/:.*//' >"$work/declared"

# Every shared library that the packaged program needs comes from a package
# that the Depends field names.
dpkg-deb -x "$deb" "$work/root"
multiarch=$(gcc -print-multiarch 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH)
objdump -p "$work/root/usr/bin/fenwarde" | awk '$1 == "NEEDED" {print $2}' >"$work/needed"
[ -s "$work/needed" ] || fail "no shared libraries found in the packaged program"
while read -r lib; do
  owner=$(dpkg -S "*/$multiarch/$lib" 2>/dev/null | head -n1 | sed 's/[:,].*//')
  [ -n "$owner" ] || fail "no installed package provides $lib"
  grep -qxF "$owner" "$work/declared" || fail "$lib comes from $owner, which Depends lacks: $depends"
done <"$work/needed"

# Beside the libraries: the fonts that the window is drawn for, and DOSBox as
# a recommendation (a machine that can run pacifist.exe itself needs none).
grep -qxF fonts-liberation "$work/declared" || fail "Depends lacks fonts-liberation: $depends"
# libarchive, which the program loads itself when it first opens an archive.
echo "$depends" | tr ',' '\n' | grep -qx ' *libarchive13 (>= 3\.6\.0)' || fail "Depends lacks libarchive13 (>= 3.6.0): $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = dosbox ] || fail "Recommends is '$recommends'"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for f in ./usr/bin/fenwarde ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml ./usr/share/mime/packages/$id.xml \
         ./usr/share/icons/hicolor/32x32/apps/$id.png \
         ./usr/share/icons/hicolor/128x128/apps/$id.png ./usr/share/icons/hicolor/scalable/apps/$id.svg \
         ./usr/share/doc/fenwarde/copyright ./usr/share/doc/fenwarde/changelog.gz; do
  grep -qxF "$f" "$work/contents" || fail "package lacks $f"
done

# The copyright file in the machine-readable format: its header, and every
# Files paragraph with its copyright and licence.
doc="$work/root/usr/share/doc/fenwarde"
head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "copyright does not start with the format line: $(head -n1 "$doc/copyright")"
awk '/^Files:/ {f++} /^Copyright:/ {c++} /^License:/ {l++} END {exit !(f >= 1 && c == f && l >= f)}' \
  "$doc/copyright" || fail "copyright has a Files paragraph without Copyright or License"
# The changelog: in Debian's format, for this very version.
changes=$(dpkg-parsechangelog -l "$doc/changelog.gz" -S Version 2>&1) || fail "changelog.gz: $changes"
[ "$changes" = 0.2.4 ] || fail "changelog.gz is for version '$changes'"

# What Debian's own check says: no error, and nothing about these files.
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
  if grep -E '^E: |copyright|changelog|contact' "$work/lintian"; then fail "lintian (above)"; fi
else
  echo "lintian is not installed (scripts/deps test installs it): the package was not checked by it" >&2
fi
echo "package $(basename "$deb") depends on: $depends"
