#!/bin/sh
# The DOS test double (tests/dos/fakepac.asm) in the real DOSBox, headless:
# every line of its log, the copy of the INI, the file it creates in a mount
# folder, the errorlevels of the normal and the exit3 builds, and the hang
# build ended after a time limit.
# Usage: double_test.sh DOS_DOUBLE_DIR
set -u
doubles=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib/dosbox.sh"
dosbox_setup || exit 1
trap dosbox_cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for variant in "" hang/ exit3/; do
    [ -f "$doubles/${variant}pacifist.exe" ] || { echo "FAIL: no $doubles/${variant}pacifist.exe" >&2; exit 1; }
done

w=$DOSBOX_TMP
mkdir -p "$w/c" "$w/d/SUB" "$w/d/HD1" "$w/d/HD2" "$w/y" "$w/c3" "$w/ch"

# The errorlevel of the program run last, as "LEVEL n" in Y:\LEVEL.TXT. A
# false IF with a redirection still creates its file, so each level jumps. A
# batch started from -c never returns to the -c commands after it, so this
# one ends DOSBox itself.
printf '%s\r\n' '@ECHO OFF' 'IF ERRORLEVEL 4 GOTO HIGH' 'IF ERRORLEVEL 3 GOTO L3' 'IF ERRORLEVEL 2 GOTO L2' \
    'IF ERRORLEVEL 1 GOTO L1' 'ECHO LEVEL 0> Y:\LEVEL.TXT' 'GOTO DONE' ':L1' 'ECHO LEVEL 1> Y:\LEVEL.TXT' \
    'GOTO DONE' ':L2' 'ECHO LEVEL 2> Y:\LEVEL.TXT' 'GOTO DONE' ':L3' 'ECHO LEVEL 3> Y:\LEVEL.TXT' 'GOTO DONE' \
    ':HIGH' 'ECHO LEVEL HIGH> Y:\LEVEL.TXT' ':DONE' 'EXIT' >"$w/y/LEVEL.BAT"
level() {
    tr -d '\r\n ' <"$w/y/LEVEL.TXT" 2>/dev/null
    rm -f "$w/y/LEVEL.TXT"
}

# --- The normal build, with an INI that names a TOS file, a floppy image, a
# missing image and two mount folders, its path fields padded with spaces as
# the launcher writes them; one line of 300 bytes, bytes that are not ASCII,
# keys that only look like ours, and a last line without CR LF.
cp "$doubles/pacifist.exe" "$w/c/PACIFIST.EXE"
echo "tos" >"$w/d/SUB/TOS206.IMG"
echo "floppy" >"$w/d/FLOPPYA.ST"
pad() { printf '%-255s' "$1"; }
{
    printf '[Pacifist]\r\n'
    printf 'Tos = %s\r\n' "$(pad 'D:\SUB\TOS206.IMG')"
    printf 'Image = %s\r\n' "$(pad 'D:\FLOPPYA.ST')"
    printf 'Image = %s\r\n' "$(pad 'D:\FLOPPYB.MSA')"
    printf 'Comment = %s\r\n' "$(printf '%0290d' 0)"
    printf 'Bytes = \351\374\032\000\377\r\n'
    printf 'Tosx = D:\\SUB\\TOS206.IMG\r\nMount = D:\\HD1\r\nimage = D:\\FLOPPYA.ST\r\n'
    printf 'Mount=%s\r\n' "$(pad 'D:\HD1')"
    printf 'Mount=D:\\NOWHERE\r\n'
    printf 'Sound = Yes\r\n'
    printf 'Mount=D:\\HD2'
} >"$w/c/PACIFIST.INI"

dosbox_run 20 -noautoexec -c "mount C \"$w/c\"" -c "mount D \"$w/d\"" -c "mount Y \"$w/y\"" -c "C:" \
    -c "PACIFIST.EXE /maxspeed /ymrecord" -c "Y:\\LEVEL.BAT"
[ "$DOSBOX_TIMED_OUT" = 0 ] || fail "the normal build did not end"
log_is "$w/c/FAKEPAC.LOG" 'TAIL  /maxspeed /ymrecord' 'INI OK' 'OPEN D:\SUB\TOS206.IMG OK' 'OPEN D:\FLOPPYA.ST OK' \
    'OPEN D:\FLOPPYB.MSA FAIL' 'MOUNT D:\HD1 OK' 'MOUNT D:\NOWHERE FAIL' 'MOUNT D:\HD2 OK' 'END' ||
    tail -n 5 "$w/dosbox.log" >&2
cmp -s "$w/c/PACIFIST.INI" "$w/c/INICOPY.TXT" || fail "INICOPY.TXT is not a byte-for-byte copy of PACIFIST.INI"
for hd in HD1 HD2; do
    [ "$(cat "$w/d/$hd/FAKEPAC.TMP" 2>/dev/null)" = x ] || fail "no FAKEPAC.TMP holding x in the $hd mount folder"
done
[ ! -e "$w/d/NOWHERE" ] || fail "a missing mount folder was created"
[ "$(level)" = "LEVEL0" ] || fail "the normal build's errorlevel is not 0"

# --- The exit3 build, with no PACIFIST.INI and no command tail.
cp "$doubles/exit3/pacifist.exe" "$w/c3/PACIFIST.EXE"
dosbox_run 20 -noautoexec -c "mount C \"$w/c3\"" -c "mount Y \"$w/y\"" -c "C:" -c "PACIFIST.EXE" \
    -c "Y:\\LEVEL.BAT"
[ "$DOSBOX_TIMED_OUT" = 0 ] || fail "the exit3 build did not end"
log_is "$w/c3/FAKEPAC.LOG" 'TAIL ' 'INI FAIL' 'END'
[ ! -e "$w/c3/INICOPY.TXT" ] || fail "INICOPY.TXT was written without an INI"
lvl=$(level)
[ "$lvl" = "LEVEL3" ] || fail "the exit3 build's errorlevel reads '$lvl', not LEVEL3"

# --- The hang build writes its whole log, then has to be ended.
cp "$doubles/hang/pacifist.exe" "$w/ch/PACIFIST.EXE"
dosbox_run 4 -noautoexec -c "mount C \"$w/ch\"" -c "mount Y \"$w/y\"" -c "C:" -c "PACIFIST.EXE /x" \
    -c "Y:\\LEVEL.BAT"
[ "$DOSBOX_TIMED_OUT" = 1 ] || fail "the hang build ended by itself (status $DOSBOX_STATUS)"
log_is "$w/ch/FAKEPAC.LOG" 'TAIL  /x' 'INI FAIL' 'END'
[ ! -e "$w/y/LEVEL.TXT" ] || fail "the batch went on after the hang build"

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
