#!/bin/sh
# Installs the build into a temporary DESTDIR and checks what lands there:
# the program, a valid desktop entry that opens .fwc files, its icons, the
# MIME type of configuration files and valid AppStream metainfo.
# Usage: install_test.sh BUILD_DIR PREFIX APP_ID
set -eu
build=$1 prefix=$2 id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
root="$work/root$prefix"
share="$root/share"

desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"
mime="$share/mime/packages/$id.xml"
icon32="$share/icons/hicolor/32x32/apps/$id.png"
icon128="$share/icons/hicolor/128x128/apps/$id.png"
iconsvg="$share/icons/hicolor/scalable/apps/$id.svg"
for f in "$desktop" "$metainfo" "$mime" "$icon32" "$icon128" "$iconsvg"; do
  [ -f "$f" ] || fail "not installed: ${f#"$work/root"}"
done
[ -x "$root/bin/fenwarde" ] || fail "bin/fenwarde is missing or not executable"

# Desktop entry: valid, starts the installed program with the file, names
# the installed icon and the MIME type defined below.
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
# The main group's fields (up to the first action group) and the Library action's.
field() { sed -n '/^\[Desktop Action /q; s/^'"$1"'=//p' "$desktop"; }
action_field() { sed -n '/^\[Desktop Action '"$1"'\]$/,/^\[/s/^'"$2"'=//p' "$desktop"; }
[ "$(field Exec)" = "fenwarde %f" ] || fail "Exec is '$(field Exec)'"
[ "$(field Icon)" = "$id" ] || fail "Icon is '$(field Icon)'"
[ "$(field MimeType)" = "application/x-fenwarde-config;" ] || fail "MimeType is '$(field MimeType)'"
# A "Library" action opens the library window.
[ "$(field Actions)" = "Library;" ] || fail "Actions is '$(field Actions)'"
[ "$(action_field Library Name)" = "Library" ] || fail "the Library action's Name is '$(action_field Library Name)'"
[ "$(action_field Library Exec)" = "fenwarde --library" ] || fail "the Library action's Exec is '$(action_field Library Exec)'"

# Each bitmap icon has the size of its folder: width and height in the PNG header.
png_size() { od -An -tu1 -j16 -N8 "$1" | tr -s ' ' | sed 's/^ //'; }
[ "$(png_size "$icon32")" = "0 0 0 32 0 0 0 32" ] || fail "32x32 icon has header size '$(png_size "$icon32")'"
[ "$(png_size "$icon128")" = "0 0 0 128 0 0 0 128" ] || fail "128x128 icon has header size '$(png_size "$icon128")'"
xmllint --noout "$iconsvg" || fail "SVG icon is not well-formed XML"

# AppStream: the file alone, strictly, and the installed tree as a whole
# (which also checks that the launchable desktop entry is there).
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "metainfo does not name $id.desktop as launchable"
# The licences of the program and of the metadata, and where the project lives.
for tag in project_license metadata_license 'url type="homepage"'; do
  grep -q "<$tag>[^<]" "$metainfo" || fail "metainfo has no <$tag>"
done

# The copyright file and the changelog, where Debian keeps them.
for f in copyright changelog.gz; do
  [ -s "$share/doc/fenwarde/$f" ] || fail "not installed: share/doc/fenwarde/$f"
done

# MIME type: well-formed, and a database built from it maps *.fwc to it.
xmllint --noout "$mime" || fail "MIME XML is not well-formed"
cp -r "$share/mime" "$work/mime"
update-mime-database "$work/mime" || fail "update-mime-database"
grep -q '^50:application/x-fenwarde-config:\*\.fwc$' "$work/mime/globs2" \
  || { cat "$work/mime/globs2"; fail "*.fwc is not mapped to application/x-fenwarde-config"; }
grep -q '<comment>Fenwarde configuration</comment>' "$work/mime/application/x-fenwarde-config.xml" \
  || fail "MIME type has no comment 'Fenwarde configuration'"
grep -q 'text/plain' "$work/mime/subclasses" || fail "MIME type is not a kind of text/plain"

echo "installed files are valid"
