#!/bin/sh
# fenwarde --list on real folders, without a display: the set-ups one a line,
# tab-separated; unreadable set-ups and folders on standard error; the exit
# status for folders read, none read and a usage error.
# Usage: list_test.sh PATH_TO_FENWARDE
. "$(dirname "$0")/lib/setup.sh"

tab=$(printf '\t')
lib="$work/my library"
mkdir -p "$lib/Games/Sub" "$lib/disks" "$work/tos"
# A made-up TOS 1.04 header (UK, PAL): a short branch, the version, the date, the country.
printf '\140\056\001\004\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\004\006\031\211\000\007' \
  >"$work/tos/tos104.img"
head -c 196578 /dev/zero >>"$work/tos/tos104.img"
: >"$lib/disks/Pinball.st"
: >"$lib/disks/Orphan.msa"
record "4=\"$lib/disks/Pinball.st\"${sep}12=\"$work/tos/tos104.img\"${sep}28=#FALSE#${sep}30=#TRUE#" \
  >"$lib/Pinball Dreams.fwc"
record "17=1" >"$lib/Games/Sub/$(printf '\303\211')clair.fwc"
record "17=3" >"$lib/Games/broken.fwc"
ln -s .. "$lib/Games/Sub/loop"

# run NAME ARGS...: status in $status, output in $work/NAME.out and .err
run() {
  name=$1; shift
  "$fenwarde" "$@" >"$work/$name.out" 2>"$work/$name.err"
  status=$?
}

run one --list "$lib"
[ $status -eq 0 ] || fail "--list: status $status: $(cat "$work/one.err")"
printf '%s\n' \
  "$lib/Pinball Dreams.fwc${tab}Pinball Dreams${tab}Pinball.st${tab}TOS 1.04 UK${tab}4 MB${tab}" \
  "$lib/Games/Sub/$(printf '\303\211')clair.fwc${tab}$(printf '\303\211')clair${tab}PC drive A${tab}${tab}1 MB${tab}" \
  | cmp -s - "$work/one.out" || fail "--list printed: $(cat -A "$work/one.out")"
grep -qxF "$lib/Games/broken.fwc: line 1, field 17 (Use PC A: As ST A on Locations): 3 is not a check box value (0, 1 or 2)" \
  "$work/one.err" || fail "--list did not tell the broken set-up: $(cat "$work/one.err")"
grep -qxF "$lib/Games/Sub/loop: a link to a folder that the library reads already" "$work/one.err" \
  || fail "--list did not tell the link loop: $(cat "$work/one.err")"
[ "$(wc -l <"$work/one.err")" -eq 2 ] || fail "--list said more: $(cat "$work/one.err")"

# The same set-up printed as --print-ini reads it: a relative folder is taken
# from the working directory.
(cd "$work" && "$fenwarde" --list "my library/Games") >"$work/rel.out" 2>/dev/null
grep -q "^$lib/Games/Sub/" "$work/rel.out" || fail "--list with a relative folder: $(cat "$work/rel.out")"

# A folder that is not there next to one that is: 0, and the missing one told.
run some --list "$work/nothing" "$lib/disks"
[ $status -eq 0 ] || fail "--list with one good folder: status $status"
grep -qxF "$work/nothing: No such file or directory" "$work/some.err" || fail "missing folder not told: $(cat "$work/some.err")"
[ -s "$work/some.out" ] && fail "--list of a folder of disks printed set-ups"

# None could be read: 1.
run none --list "$work/nothing" "$lib/Pinball Dreams.fwc"
[ $status -eq 1 ] || fail "--list with no readable folder: status $status"

# Usage errors: 2.
run usage --list --go "$lib"
[ $status -eq 2 ] || fail "--list --go: status $status"
grep -q "^fenwarde: --list cannot be used with --go" "$work/usage.err" || fail "usage message: $(cat "$work/usage.err")"

# Without folders: the library's own folders; on a first start its own
# folder under the data directory, made then, and empty.
export XDG_DATA_HOME="$work/data"
run own --list
[ $status -eq 0 ] || fail "--list without folders: status $status: $(cat "$work/own.err")"
[ -d "$work/data/fenwarde/setups" ] || fail "--list did not make the library's own folder"
# The chosen folders and the last started date come from the settings file.
mkdir -p "$HOME/.config/Fenwarde"
cat >"$HOME/.config/Fenwarde/Fenwarde.conf" <<CONF
[library]
folders=$lib/Games
[libraryRecords]
1\\path=$lib/Games/Sub/$(printf '\303\211')clair.fwc
1\\lastStarted=1766400000
size=1
CONF
run chosen --list
[ $status -eq 0 ] || fail "--list of the chosen folders: status $status: $(cat "$work/chosen.err")"
expected_date=$(date -d @1766400000 +%Y-%m-%d)
printf '%s\n' "$lib/Games/Sub/$(printf '\303\211')clair.fwc${tab}$(printf '\303\211')clair${tab}PC drive A${tab}${tab}1 MB${tab}$expected_date" \
  | cmp -s - "$work/chosen.out" || fail "--list of the chosen folders printed: $(cat -A "$work/chosen.out")"

exit $failures
