#!/bin/sh
# The built program in a real X server: the user types the emulator directory,
# ticks "Max Speed", goes back to the first tab and presses "Go !" with the
# mouse. Pacifist.ini must hold the startup INI text byte for byte, the fake
# emulator must have been started in its directory with "/maxspeed", and
# closing the window must end the program.
# Usage: go.sh path/to/fenwarde
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/x_test.sh"
emu="$X_TMP/emulator"
mkdir "$emu"
cat >"$emu/pacifist.exe" <<'SCRIPT'
#!/bin/sh
# Records how it was started.
dir=$(dirname "$0")
pwd >"$dir/cwd"
for argument in "$@"; do printf '%s\n' "$argument"; done >"$dir/args.part"
mv "$dir/args.part" "$dir/args"
SCRIPT
chmod +x "$emu/pacifist.exe"

app_start "$program"
click_tab 1
click_twips 1560 4800 5775 285 # txtPaCifiST
xdotool type --delay 10 "$emu"
click_tab 5
click_twips 7200 2540 735 375 # chkMaxSpeed, in its frame
click_tab 0
click_twips 360 5640 2895 255 # cmdGo

wait_until 100 [ -e "$emu/args" ] || fail "the emulator was not started"

# The startup INI lines, each ended by CR LF; "No" fields keep their space,
# the drive lines are 255 spaces.
blank=$(printf '%255s' '')
{
    for line in \
        "; This PaCifiST ini was made with Fenwarde" \
        "; Fenwarde, the PaCifiST launcher, by the Fenwarde developers" \
        "" "[Video]" "" \
        "Monochrome = No " "Refreshrate = 1" "Fastvideo = No " "Truecolor = No " "Render = screen    " \
        "" "[System]" "" "Pcdrive = No " "" "Autorun= No " "" "Ramsize = 1  " "" \
        "Kbdelay = 2" "Leds = No " "" "68030 = No" "" \
        "Sound = No " "Samples = No " "Volume = 255" "" \
        "Serial = No " "Parallel = No " "Internalmouse = No " "Mousecom = 1" "Sensibility = 5" \
        "Joystick = No " "" "[Loacations]" "" \
        "$blank" "$blank" "$blank" "$blank" "" "$blank" "$blank" ""; do
        printf '%s\r\n' "$line"
    done
} >"$X_TMP/expected.ini"

cmp "$X_TMP/expected.ini" "$emu/Pacifist.ini" || fail "Pacifist.ini differs from the startup text"
[ "$(cat "$emu/args")" = "/maxspeed" ] || fail "arguments: $(cat "$emu/args")"
[ "$(cat "$emu/cwd")" = "$emu" ] || fail "working directory: $(cat "$emu/cwd")"
kill -0 "$APP_PID" || fail "the program ended after Go with No action"

python3 "$here/lib/close_window.py" "$WIN"
app_wait_end 50 || fail "closing the window did not end the program"
[ "$APP_STATUS" -eq 0 ] || fail "the program ended with status $APP_STATUS"
echo "ok"
