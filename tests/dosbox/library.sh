#!/bin/sh
# The library window under Xvfb, driven by real keys, starts a set-up inside
# the real DOSBox: `fenwarde --library FOLDER` opens on a folder of two
# set-ups, the user types a search and presses Enter, and the one found runs
# the DOS test double as pacifist.exe. Its after-launch action is "Fenwarde
# End": Fenwarde puts its window away once DOSBox has started the program
# (which never ends), and ends when DOSBox has ended; the start is in this
# machine's record of the library.
# Usage: library.sh path/to/fenwarde DOS_DOUBLE_DIR
set -eu
program=$1
doubles=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib/x.sh"
. "$here/lib/dosbox.sh"
. "$here/lib/record.sh"
. "$here/lib/window_test.sh"

x_start
wm_start || fail "no window manager"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
emu="$X_TMP/PaCifiST (DOS)"
mkdir -p "$emu" "$X_TMP/library/pinball" "$X_TMP/library/other"
cp "$doubles/hang/pacifist.exe" "$emu/PACIFIST.EXE"
printf 'TOS' >"$X_TMP/tos.img"
# The set-up to find; the other one names an emulator folder that is not there.
record "1=#FALSE#${sep}3=#TRUE#${sep}15=\"$emu\"${sep}12=\"$X_TMP/tos.img\"" \
    >"$X_TMP/library/pinball/Pinball Dreams.fwc"
record "1=#FALSE#${sep}3=#TRUE#${sep}15=\"$X_TMP/nowhere\"" >"$X_TMP/library/other/Zak McKracken.fwc"

QT_QPA_PLATFORM=xcb "$program" --library "$X_TMP/library" >"$X_TMP/app.log" 2>&1 &
APP_PID=$!
library_shown() {
    WIN=$(xdotool search --onlyvisible --name '^Fenwarde Library$' 2>/dev/null | head -n 1) || true
    [ -n "$WIN" ]
}
wait_until 100 library_shown || fail "the library window did not show"
xdotool search --onlyvisible --name '^Fenwarde v0\.2\.4$' >/dev/null 2>&1 && fail "the main window showed too"
xdotool windowactivate --sync "$WIN" 2>/dev/null || true
sleep 0.5
# The search box has the focus: the keys go there.
xdotool type --delay 30 "dreams pin"
sleep 0.3
xdotool key Return

run_started "^Fenwarde Library$" "library window" "$emu"
run_ended
# The start is remembered for the Last started column; the folder given on
# the command line is not saved.
conf=$XDG_CONFIG_HOME/Fenwarde/Fenwarde.conf
grep -q "Pinball Dreams.fwc" "$conf" || fail "no record of the start in $conf: $(cat "$conf" 2>&1)"
grep -q "lastStarted" "$conf" || fail "no last start in $conf: $(cat "$conf")"
grep -q "^folders=" "$conf" && fail "the folder of this start was saved: $(cat "$conf")"
echo "ok"
