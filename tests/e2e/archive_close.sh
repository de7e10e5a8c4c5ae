#!/bin/sh
# A game in a .zip started from the window, then the window closed while the
# game runs: Fenwarde stays (without its window) until the emulator has ended,
# writes the saved disk back into the archive, and only then ends. The
# window's title names the disks put into drives A and B.
# Usage: archive_close.sh path/to/fenwarde
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/x_test.sh"
emu="$X_TMP/emulator"
mkdir "$emu" "$X_TMP/disks"
# A stand-in emulator: saves onto drive A, then plays for a while.
cat >"$emu/pacifist.exe" <<'SCRIPT'
#!/bin/sh
a=$(sed -n 's/^Image = \(.*[^ ]\) *\r$/\1/p' Pacifist.ini | head -n 1)
printf 'SAVED' | dd of="$a" bs=1 seek=4096 conv=notrunc 2>/dev/null
touch playing
sleep 3
rm -f playing
SCRIPT
chmod +x "$emu/pacifist.exe"
head -c 368640 /dev/zero >"$X_TMP/disks/GAME_1.ST"
head -c 368640 /dev/zero >"$X_TMP/disks/GAME_2.ST"
game="$X_TMP/game.zip"
(cd "$X_TMP/disks" && python3 -m zipfile -c "$game" GAME_1.ST GAME_2.ST)
saved() { python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read("GAME_1.ST")[4096:4101])' "$game"; }

app_start "$program"
click_tab 1
click_twips 1560 4800 5775 285 # txtPaCifiST
xdotool type --delay 10 "$emu"
click_twips 1560 840 3735 285 # txtDisketteA
xdotool type --delay 10 "$game"
click_tab 0
click_twips 360 5640 2895 255 # cmdGo

wait_until 100 [ -e "$emu/playing" ] || fail "the emulator was not started"
title=$(xdotool getwindowname "$WIN")
case $title in
*"Drive A: GAME_1.ST (from game.zip), drive B: GAME_2.ST (from game.zip)"*) ;;
*) fail "the title does not name the drives' disks: $title" ;;
esac
python3 "$here/lib/close_window.py" "$WIN"
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "Fenwarde ended while the game still ran"
window_shown '^Fenwarde v0\.2\.4' && fail "the window is still shown"
[ "$(saved)" = SAVED ] && fail "the disk went back while the game still ran"
app_wait_end 100 || fail "Fenwarde did not end after the game"
[ "$APP_STATUS" -eq 0 ] || fail "Fenwarde ended with status $APP_STATUS"
[ ! -e "$emu/playing" ] || fail "Fenwarde ended before the game did"
[ "$(saved)" = SAVED ] || fail "the saved disk is not in the archive"
[ -z "$(ls -A "$HOME/.local/state/fenwarde/unpacked")" ] || fail "unpacked copies were left"
echo "ok"
