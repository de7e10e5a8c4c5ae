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

run_started "^Fenwarde v0\.2\.4$" window "$emu"
grep -q "^Tos = D:\\\\TOS104.IMG" "$emu/Pacifist.ini" || fail "Pacifist.ini: $(cat "$emu/Pacifist.ini")"
run_ended
grep -qF "Tos = $X_TMP/tos \"1.04\" (de).img" "$emu/Pacifist.ini" ||
  fail "Pacifist.ini does not name the user's paths again: $(cat "$emu/Pacifist.ini")"
echo "ok"
