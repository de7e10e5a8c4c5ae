#!/bin/sh
# A game in a .zip: "fenwarde --go" through the real DOSBox, where the DOS test
# double saves onto its drive A image; --go stays until DOSBox has ended, and
# then the archive holds the changed image and every other member byte for
# byte. Also without DOSBox (a direct run of a stand-in script): a refused bad
# archive, and Fenwarde killed during the run and started again.
# Usage: archive.sh PATH_TO_FENWARDE DOS_DOUBLE_DIR
set -u
fenwarde=$1
doubles=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/dosbox.sh"
. "$here/lib/record.sh"
dosbox_setup || exit 1
trap 'dosbox_cleanup' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
w=$DOSBOX_TMP
export XDG_STATE_HOME="$w/state"
unpacked=$XDG_STATE_HOME/fenwarde/unpacked

# The archive, made here: two made-up disks and a text, with zip where it is
# installed, else with Python's zipfile.
mkdir -p "$w/emu" "$w/games/My Games" "$w/orig"
cp "$doubles/writea/pacifist.exe" "$w/emu/PACIFIST.EXE"
head -c 737280 /dev/urandom >"$w/orig/GAME_1.ST"
head -c 737280 /dev/urandom >"$w/orig/GAME_2.ST"
printf 'Made up for the tests.\r\n' >"$w/orig/README.TXT"
game="$w/games/My Games/Game (1990).zip"
if command -v zip >/dev/null 2>&1; then
  (cd "$w/orig" && zip -q -X "$game" GAME_1.ST GAME_2.ST README.TXT) || fail "zip failed"
else
  (cd "$w/orig" && python3 -m zipfile -c "$game" GAME_1.ST GAME_2.ST README.TXT) || fail "zipfile failed"
fi
# member NAME: the member's bytes on standard output
member() { python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))' "$game" "$1"; }
# What the double writes: its text at byte 10240 of drive A's image.
python3 - "$w/orig/GAME_1.ST" "$w/saved.st" <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
text = b'FAKEPAC SAVED THE GAME'
data[10240:10240 + len(text)] = text
open(sys.argv[2], 'wb').write(data)
PY

record "15=\"$w/emu\"${sep}4=\"$game\"" >"$w/game.fwc"

# --- DOSBox: the game saves onto drive A.
"$fenwarde" --go --way dosbox "$w/game.fwc" >"$w/go.out" 2>"$w/go.err"
status=$?
[ $status -eq 0 ] || fail "--go: status $status: $(cat "$w/go.err")"
[ -s "$w/go.err" ] && fail "--go said: $(cat "$w/go.err")"
grep -q "Drive A: GAME_1.ST (from Game (1990).zip), drive B: GAME_2.ST (from Game (1990).zip)" "$w/go.out" ||
  fail "--go did not name the drives' disks: $(cat "$w/go.out")"
grep -q "^WRITE D:\\\\FLOPPYA.ST OK" "$w/emu/FAKEPAC.LOG" || fail "the double did not save: $(cat -A "$w/emu/FAKEPAC.LOG")"
grep -q "^OPEN D:\\\\FLOPPYB.ST OK" "$w/emu/FAKEPAC.LOG" || fail "drive B was not disk 2: $(cat -A "$w/emu/FAKEPAC.LOG")"
# --go has returned: DOSBox has ended and the disk is back in the archive.
member GAME_1.ST | cmp -s - "$w/saved.st" || fail "the archive does not hold the saved disk"
member GAME_2.ST | cmp -s - "$w/orig/GAME_2.ST" || fail "disk 2 in the archive changed"
member README.TXT | cmp -s - "$w/orig/README.TXT" || fail "the text in the archive changed"
[ -z "$(ls -A "$unpacked" 2>/dev/null)" ] || fail "unpacked copies left: $(ls -A "$unpacked")"
[ "$(stat -c %a "$unpacked")" = 700 ] || fail "the unpacking folder is not private"
"$fenwarde" --print-ini "$w/game.fwc" | grep -q "^Image = $game" || fail "the preview lost the archive's path"
ls "$w/games/My Games" | grep -qv "^Game (1990).zip$" && fail "files left beside the archive: $(ls "$w/games/My Games")"

# --- A direct run of a stand-in that saves onto drive A and then waits a little.
mkdir -p "$w/native"
cat >"$w/native/pacifist.exe" <<'SH'
#!/bin/sh
a=$(sed -n 's/^Image = \(.*[^ ]\) *\r$/\1/p' Pacifist.ini | head -n 1)
touch playing
printf '%s' "${FAKE_TEXT:-NATIVE}" | dd of="$a" bs=1 seek=20480 conv=notrunc 2>/dev/null
printf '%s\n' "$a" >ran-with.txt
sleep "${FAKE_SLEEP:-0}"
rm -f playing
SH
chmod +x "$w/native/pacifist.exe"
record "15=\"$w/native\"${sep}4=\"$game\"" >"$w/native.fwc"
"$fenwarde" --go --way direct "$w/native.fwc" >"$w/direct.out" 2>"$w/direct.err"
status=$?
[ $status -eq 0 ] || fail "direct --go: status $status: $(cat "$w/direct.err")"
case $(cat "$w/native/ran-with.txt") in "$unpacked"/*/GAME_1.ST) ;; *) fail "the direct run got $(cat "$w/native/ran-with.txt")" ;; esac
[ "$(member GAME_1.ST | dd bs=1 skip=20480 count=6 2>/dev/null)" = NATIVE ] || fail "the direct run's save is not in the archive"
# After the run Pacifist.ini is the preview again, with the archive's path.
grep -q "^Image = $game" "$w/native/Pacifist.ini" || fail "Pacifist.ini did not get the preview's text back"

# --- Fenwarde killed while the emulator runs, then started again.
rm -f "$w/native/ran-with.txt"
FAKE_TEXT=KILLED FAKE_SLEEP=3 "$fenwarde" --go --way direct "$w/native.fwc" >/dev/null 2>&1 &
pid=$!
i=0
while [ ! -s "$w/native/ran-with.txt" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
kill -KILL $pid 2>/dev/null
wait $pid 2>/dev/null
[ -n "$(ls -A "$unpacked" 2>/dev/null)" ] || fail "the killed run left no record"
i=0
while [ -e "$w/native/playing" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -e "$w/native/playing" ] && fail "the stand-in did not end"
record "15=\"$w/native\"" >"$w/other.fwc"
"$fenwarde" --go --way direct "$w/other.fwc" >"$w/again.out" 2>"$w/again.err"
grep -q "written back into \"$game\"" "$w/again.err" || fail "the next start did not say it wrote back: $(cat "$w/again.err")"
[ "$(member GAME_1.ST | dd bs=1 skip=20480 count=6 2>/dev/null)" = KILLED ] || fail "the killed run's save is not in the archive"
[ -z "$(ls -A "$unpacked" 2>/dev/null)" ] || fail "the killed run's folder was not cleared"
"$fenwarde" --go --way direct "$w/other.fwc" >/dev/null 2>"$w/third.err"
grep -q "written back" "$w/third.err" && fail "told twice"

# --- A bad archive: refused before anything starts.
printf 'not a zip' >"$w/games/bad.zip"
# In a folder of its own: the runs above without archives were not waited for.
mkdir -p "$w/native2"
cp "$w/native/pacifist.exe" "$w/native2/"
record "15=\"$w/native2\"${sep}4=\"$w/games/bad.zip\"" >"$w/bad.fwc"
"$fenwarde" --go --way direct "$w/bad.fwc" >/dev/null 2>"$w/bad.err"
status=$?
[ $status -eq 1 ] || fail "bad archive: status $status"
grep -q "The archive \"$w/games/bad.zip\" cannot be used: it is not a ZIP archive" "$w/bad.err" ||
  fail "bad archive: $(cat "$w/bad.err")"
sleep 0.5
[ -e "$w/native2/ran-with.txt" ] && fail "bad archive: the emulator ran"
[ -e "$w/native2/Pacifist.ini" ] && fail "bad archive: Pacifist.ini written"

[ $failures -eq 0 ] && echo "all archive runs passed"
exit $((failures > 0))
