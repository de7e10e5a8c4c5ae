#!/bin/sh
# The program does not link libarchive: it loads it when a set-up first names
# an archive (seen in the dynamic loader's own record, LD_DEBUG=files), and a
# libarchive that cannot be loaded refuses the archive with the reason and
# what to install, while a set-up without archives runs as ever.
# Usage: archive_loading_test.sh PATH_TO_FENWARDE
. "$(dirname "$0")/lib/setup.sh"

readelf -d "$fenwarde" | grep NEEDED >"$work/needed" || fail "readelf -d found no NEEDED entries"
grep -q libarchive "$work/needed" && fail "the program links libarchive: $(grep libarchive "$work/needed")"

emu=$work/emu
mkdir -p "$emu" "$work/game"
printf '\177ELF' >"$emu/PACIFIST.EXE"
head -c 1024 /dev/zero >"$work/game/GAME.ST"
(cd "$work/game" && zip -q -X "$work/game.zip" GAME.ST) || fail "zip failed"
record "15=\"$emu\"" >"$work/plain.fwc"
record "15=\"$emu\"${sep}4=\"$work/game.zip\"" >"$work/game.fwc"

# run NAME FWC: --print-run of a direct start, its output in $work/NAME.out,
# the loader's record and the program's own messages in $work/NAME.err.
run() {
  LD_DEBUG=files "$fenwarde" --print-run --way direct "$work/$2" >"$work/$1.out" 2>"$work/$1.err"
}
loaded() { grep -q 'file=libarchive\.so' "$work/$1.err"; }

run plain plain.fwc || fail "without an archive: status $?: $(cat "$work/plain.out")"
loaded plain && fail "libarchive was loaded without an archive: $(grep libarchive "$work/plain.err")"
run game game.fwc || fail "with an archive: status $?: $(cat "$work/game.out")"
loaded game || fail "libarchive was not loaded for the archive"
grep -qxF "disks: Drive A: GAME.ST (from game.zip)" "$work/game.out" || fail "the archive was not read: $(cat "$work/game.out")"

# A libarchive.so.13 that is no library comes first in the search.
mkdir "$work/broken"
printf 'not a library' >"$work/broken/libarchive.so.13"
export LD_LIBRARY_PATH="$work/broken"
run broken-plain plain.fwc || fail "without an archive, no libarchive: status $?: $(cat "$work/broken-plain.out")"
grep -q '^error:' "$work/broken-plain.out" && fail "without an archive, no libarchive: $(grep '^error:' "$work/broken-plain.out")"
run broken game.fwc
refusal="error: The archive \"$work/game.zip\" cannot be used: Fenwarde could not load libarchive, which it reads and writes archives with ($work/broken/libarchive.so.13: "
advice="); install the package libarchive13, version 3.6.0 or later. Nothing was unpacked and PaCifiST was not started."
awk -v p="$refusal" -v s="$advice" 'index($0, p) == 1 && substr($0, length($0) - length(s) + 1) == s { f = 1 }
  END { exit !f }' "$work/broken.out" || fail "no refusal for the broken libarchive in: $(cat "$work/broken.out")"
grep -q '^disks:' "$work/broken.out" && fail "the archive's disks were shown without libarchive"

[ "$failures" -eq 0 ] || exit 1
echo "archive loading: all checks passed"
