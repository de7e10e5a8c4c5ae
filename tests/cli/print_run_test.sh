#!/bin/sh
# "fenwarde --print-run": a table of set-ups and run settings against the
# lines that must (and must not) be printed, the warnings among them. Two
# stand-ins for DOSBox answer --version as DOSBox 0.74 and DOSBox-X do, and
# record any other start, which --print-run must never make. Nothing is
# written: no run folder, no Pacifist.ini.
# Usage: print_run_test.sh PATH_TO_FENWARDE
. "$(dirname "$0")/lib/setup.sh"

emu=$work/emu
mkdir -p "$emu" "$work/hd" "$work/shared"
printf '\264\114\315\041' >"$emu/PACIFIST.EXE" # a .COM image: a DOS program
printf 'TOS' >"$work/tos.img"
printf 'A' >"$work/ro.st"
chmod 444 "$work/ro.st"
chmod 777 "$work/shared"
printf '[serial]\nserial1=directserial realport:ttyS0\n' >"$work/real.conf"
printf '[cpu]\ncycles=20000\n' >"$work/my.conf"
for kind in 074 x; do
  case $kind in 074) said="DOSBox version 0.74-3, copyright 2002-2019 DOSBox Team." ;; *) said="DOSBox-X version 2024.03.01 SDL2" ;; esac
  cat >"$work/dosbox-$kind" <<SCRIPT
#!/bin/sh
if [ "\$1" = --version ]; then echo "$said"; exit 0; fi
echo "\$@" >>"$work/started"
SCRIPT
  chmod +x "$work/dosbox-$kind"
done
base=$work/run/fenwarde/runXXXXXX
mouse1="warning: PaCifiST will find no mouse on COM1: DOSBox 0.74-3 has no serial mouse. Turn \"Internal mouse\" off so that it uses DOSBox's own mouse, or use a DOSBox that has a serial mouse (dosbox-x, dosbox-staging)."
pcdrive="warning: \"Use PC A: As ST A:\" finds no drive A: inside DOSBox, which has no real floppy drive. Turn it off and put a disk image in Diskette A instead."
serial="warning: The ST's serial port reaches only DOSBox's dummy port. To use a real one, set it in your own DOSBox config (serial1=directserial realport:ttyS0)."
parallel="warning: The ST's parallel port reaches only a dummy port inside DOSBox. To use a real one, use a DOSBox that has one and set it in your own DOSBox config (parallel1=reallpt realbase:378)."
readonly_image="warning: The floppy A image \"$work/ro.st\" is read-only, so the ST sees it write-protected. Make it writable if the ST should save there."
shared="warning: The hard disk 1 folder \"$work/shared\" may be written by every user of this computer: a link planted there makes PaCifiST's own writes land wherever it leads. Remove the others' write right (chmod o-w)."

# starts TEXT FILE: status 0 when a line of FILE begins with TEXT (no pattern).
starts() { awk -v p="$1" 'index($0, p) == 1 { f = 1 } END { exit !f }' "$2"; }

# check NAME CHANGES OPTIONS -- LINE...: runs --print-run on a record with
# CHANGES (as record takes them, "|" for its separator) and OPTIONS (split
# at spaces); each LINE must be printed as it stands, and a LINE "!TEXT"
# must not begin any printed line.
check() {
  name=$1 changes=$2 options=$3
  shift 4
  record "15=\"$emu\"${sep}12=\"$work/tos.img\"${sep}49=1${sep}$(printf '%s' "$changes" | tr '|' "$sep")" >"$work/case.fwc"
  # shellcheck disable=SC2086
  "$fenwarde" --print-run $options "$work/case.fwc" >"$work/case.out" 2>"$work/case.err"
  status=$?
  [ $status -eq 0 ] || fail "$name: status $status: $(cat "$work/case.err")"
  [ -s "$work/case.err" ] && fail "$name: said: $(cat "$work/case.err")"
  for line in "$@"; do
    case $line in
    !*) starts "${line#!}" "$work/case.out" && fail "$name: printed a line that begins '${line#!}'" ;;
    *) grep -qxF -- "$line" "$work/case.out" || fail "$name: no line '$line' in: $(cat "$work/case.out")" ;;
    esac
  done
}

dos="--way dosbox --dosbox $work/dosbox-074"
check "the defaults, 1 MB" "" "$dos" -- \
  "way: dosbox (the run settings say always in DOSBox)" "program: $work/dosbox-074" \
  "--- $base/defaults.conf" "cycles=max" "gus=false" "mpu401=none" "mididevice=none" \
  "--- $base/decided.conf" "memsize=16" "joysticktype=none" "nosound=true" "sbtype=none" "fullscreen=false" \
  "--- $base/y/RUN.BAT" "PACIFIST.EXE /maxspeed >Y:\\OUTPUT.TXT$(printf '\r')" "--- $emu/Pacifist.ini" \
  "Tos = D:\\TOS104.IMG$(printf '\r')" "!warning:" "![serial]" "!error:"
check "14 MB, joystick, sound, full screen" "28=#FALSE#|35=#TRUE#|45=1|36=1" "$dos --fullscreen" -- \
  "memsize=18" "joysticktype=auto" "nosound=false" "sbtype=sb16" "fullscreen=true" "!warning:"
check "the user's own config, between ours" "" "$dos --dosbox-config $work/my.conf" -- \
  "--- $work/my.conf (your own DOSBox config, read as it is)" "!cycles=20000"
check "the mouse on COM1 with DOSBox 0.74" "41=1|42=#TRUE#" "$dos" -- "$mouse1" "![serial]"
check "the mouse on COM2 with DOSBox-X" "41=1|42=#FALSE#|43=#TRUE#" "--way dosbox --dosbox $work/dosbox-x" -- \
  "[serial]" "serial2=serialmouse" "!warning:"
check "PC A:, serial and parallel" "17=1|39=1|40=1" "$dos" -- "$pcdrive" "$serial" "$parallel"
check "serial with a real port in the user's config" "39=1" "$dos --dosbox-config $work/real.conf" -- "!warning:"
check "a read-only disk image, a folder others may write" "4=\"$work/ro.st\"|6=\"$work/shared\"" "$dos" -- \
  "$readonly_image" "$shared"
check "automatic, a DOS program" "" "--dosbox $work/dosbox-074" -- "way: dosbox (PACIFIST.EXE is a DOS program)"
check "direct" "39=1" "--way direct" -- "way: direct (the run settings say always directly)" \
  "program: $emu/PACIFIST.EXE" "argument: /maxspeed" "--- $emu/Pacifist.ini" "Tos = $work/tos.img$(printf '\r')" \
  "!warning:" "!--- $base"
check "no such DOSBox" "" "--way dosbox --dosbox $work/nothing" -- \
  "error: The DOSBox program \"$work/nothing\" was not found or cannot be run. Pacifist.ini was not written and PaCifiST was not started. Choose the DOSBox program in the run settings (Ctrl+, or right-click \"Go !\"; --dosbox with --go), or install the dosbox package."

# The configurations come in the order DOSBox reads them: ours, the user's, what the set-up decides.
record "15=\"$emu\"" >"$work/plain.fwc"
"$fenwarde" --print-run $dos --dosbox-config "$work/my.conf" "$work/plain.fwc" | grep '^argument: ' | head -6 >"$work/order"
printf 'argument: %s\n' -conf "$base/defaults.conf" -conf "$work/my.conf" -conf "$base/decided.conf" |
  cmp -s - "$work/order" || fail "the order of the configurations: $(cat "$work/order")"

# Nothing was started, made or written.
[ -e "$work/started" ] && fail "DOSBox was started: $(cat "$work/started")"
[ -n "$(ls -A "$work/run" 2>/dev/null | grep -v '^fenwarde$')" ] && fail "something was made in the runtime folder"
ls "$work/run/fenwarde" 2>/dev/null | grep -q . && fail "a run folder was made"
[ -e "$emu/Pacifist.ini" ] && fail "Pacifist.ini was written"
[ -n "$(ls -A "$work/home")" ] && fail "something was written in the home folder: $(ls -AR "$work/home")"

# Exit status as --print-ini: 1 for a bad file, 2 for a wrong command line.
printf 'no record\r\n' >"$work/bad.fwc"
"$fenwarde" --print-run "$work/bad.fwc" >/dev/null 2>&1
[ $? -eq 1 ] || fail "a bad file: status not 1"
for args in "--print-run" "--print-run --go $work/plain.fwc" "--print-run --print-ini $work/plain.fwc"; do
  # shellcheck disable=SC2086
  "$fenwarde" $args >/dev/null 2>&1
  [ $? -eq 2 ] || fail "'$args': status not 2"
done

[ $failures -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "print-run: all checks passed"
