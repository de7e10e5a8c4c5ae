#!/bin/sh
# "Go !" in the window under Xvfb runs the DOS test double inside the real
# DOSBox (drawing into the same X server): the user types an emulator folder
# and a TOS path with spaces, brackets, double quotes, %, ; and $ (which no
# configuration file can hold; xdotool types non-ASCII text unreliably, and
# go.sh covers umlauts), chooses "Fenwarde End" and presses "Go !". Fenwarde
# puts its window away once DOSBox has started the program, which never ends;
# its log shows the INI and the TOS image under their DOS names. When DOSBox
# ends, Fenwarde gives Pacifist.ini the user's paths back and ends.
# Usage: window.sh path/to/fenwarde DOS_DOUBLE_DIR
set -eu
program=$1
doubles=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib/x.sh"
. "$here/lib/dosbox.sh"
. "$here/lib/window_test.sh"

x_start
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
emu="$X_TMP/PaCifiST 0.49 (DOS) \"q\" %1% ;\$x"
mkdir "$emu"
cp "$doubles/hang/pacifist.exe" "$emu/PACIFIST.EXE"
printf 'TOS' >"$X_TMP/tos \"1.04\" (de).img"

app_start "$program"
click_tab 1
click_twips 1560 4800 5775 285 # txtPaCifiST
xdotool type --delay 10 "$emu"
click_twips 1560 3720 5775 285 # txtTos104
xdotool type --delay 10 "$X_TMP/tos \"1.04\" (de).img"
click_tab 0
click_twips 360 4680 2895 255 # optFenwardeEnd
click_twips 360 5640 2895 255 # cmdGo

wait_until 150 sh -c '! xdotool search --onlyvisible --name "^Fenwarde v0\\.2\\.4$" >/dev/null 2>&1' ||
  fail "the window was not put away once DOSBox had started the program"
owner=$(ls "$XDG_RUNTIME_DIR"/fenwarde/run*/owner) || fail "no run folder"
DOSBOX_PID=$(cut -d' ' -f1 "$owner")
kill -0 "$DOSBOX_PID" || fail "DOSBox is not running"
kill -0 "$APP_PID" || fail "Fenwarde ended before the run did"
wait_until 100 grep -qs "^OPEN" "$emu/FAKEPAC.LOG" || fail "the program wrote no log"
log_is "$emu/FAKEPAC.LOG" "TAIL " "INI OK" "OPEN D:\\TOS104.IMG OK" END
grep -q "^Tos = D:\\\\TOS104.IMG" "$emu/Pacifist.ini" || fail "Pacifist.ini: $(cat "$emu/Pacifist.ini")"
xdotool search --name DOSBox >/dev/null || fail "no DOSBox window"
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
kill -TERM "$DOSBOX_PID"
app_wait_end 100 || fail "Fenwarde did not end once DOSBox had ended"
[ "$APP_STATUS" -eq 0 ] || fail "the program ended with status $APP_STATUS"
grep -qF "Tos = $X_TMP/tos \"1.04\" (de).img" "$emu/Pacifist.ini" ||
  fail "Pacifist.ini does not name the user's paths again: $(cat "$emu/Pacifist.ini")"
echo "ok"
