#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A guarded lab with real accounts: an instructor makes it with a copy of the
# program installed setgid in a group of its own; a student signs in, types and
# records a result that lands in REPORT.STU and HISTORY.STU, but cannot read or
# write those files or CONTROLS directly, cannot change the password or the
# settings, cannot export, and cannot start the exam editor without the
# password; the instructor can do all of it. While the student's run waits at
# a screen it holds no group, has no inherited descriptor, no core dumps and
# none of the environment it was started with that could steer a library. An
# unguarded class made by the same program is as it always was.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/drills_exercise.sh"

if [ "$(id -u)" != 0 ]; then
    echo "SKIP: making accounts and a setgid copy of the program needs root"
    exit 77
fi
# A setgid program makes itself undumpable, and a sanitizer build's leak check
# cannot stop the world of such a process at its exit (nor be told otherwise:
# a setgid start ignores the options it is given). The normal build runs this.
if grep -qa __asan_init "$CLAVITOR"; then
    echo "SKIP: a sanitizer build cannot run setgid"
    exit 77
fi
for tool in groupadd useradd userdel groupdel runuser; do
    command -v "$tool" >/dev/null || {
        echo "SKIP: $tool is missing"
        exit 77
    }
done

tag=$$
GROUP=clvg$tag
TEACHER=clvi$tag
STUDENT=clvs$tag
accounts_cleanup() {
    # The panes first, then whatever the accounts still run, then the accounts.
    e2e_cleanup
    local pid user
    for user in "$STUDENT" "$TEACHER"; do
        for pid in $(pgrep -u "$user" 2>/dev/null); do kill -9 "$pid" 2>/dev/null || true; done
    done
    for user in "$STUDENT" "$TEACHER"; do
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            userdel "$user" 2>/dev/null && break
            getent passwd "$user" >/dev/null || break
            sleep 0.2
        done
    done
    groupdel "$GROUP" 2>/dev/null || true
}
trap accounts_cleanup EXIT
groupadd "$GROUP"
useradd -M -N -g users -s /bin/sh "$TEACHER"
useradd -M -N -g users -s /bin/sh "$STUDENT"
chmod 755 "$E2E_DIR"

# The program as its package installs it: setgid, beside its class files.
mkdir -p "$E2E_DIR/bin" "$E2E_DIR/share/clavitor" "$E2E_DIR/srv"
cp "$CLAVITOR" "$E2E_DIR/bin/clavitor"
cp -r "$CLAVITOR_DATA_DIR" "$E2E_DIR/share/clavitor/data"
chgrp "$GROUP" "$E2E_DIR/bin/clavitor"
chmod 2755 "$E2E_DIR/bin/clavitor"
chown "$TEACHER" "$E2E_DIR/srv"
B=$E2E_DIR/bin/clavitor
LAB=$E2E_DIR/srv/room
C1=$LAB/1
as_teacher() { runuser -u "$TEACHER" -- "$@"; }
as_student() { runuser -u "$STUDENT" -- "$@"; }

# A kept group trusts no environment: the class files are the installed ones
# whatever CLAVITOR_DATA_DIR says.
out=$(cd "$E2E_DIR/srv" && as_teacher env CLAVITOR_DATA_DIR=/nowhere "$B" --init-lab "$LAB" 2 --guarded) ||
    fail "--init-lab --guarded: $out"
for d in "$LAB" "$C1" "$LAB/2"; do
    [ "$(stat -c '%a %U %G' "$d")" = "2771 $TEACHER $GROUP" ] || fail "$d is $(stat -c '%a %U %G' "$d")"
done
for f in REPORT.STU HISTORY.STU CONTROLS .JOURNAL .LOCK LAB; do
    [ "$(stat -c '%a %U %G' "$C1/$f")" = "660 $TEACHER $GROUP" ] || fail "$f is $(stat -c '%a %U %G' "$C1/$f")"
done
(cd "$C1" && printf 'SECRET\n' | as_teacher "$B" --set-password >/dev/null) || fail "the instructor cannot set the password"

# The student's session, started with what a setgid program must not trust.
printf 'never loaded\n' >"$E2E_DIR/not-a-library.so"
start 80 25 "cd '$C1' && exec 9</etc/hostname && runuser -u $STUDENT -- env SDL_DYNAMIC_API='$E2E_DIR/not-a-library.so' TERMINFO='$E2E_DIR' ALSA_CONFIG_PATH='$E2E_DIR/x' CUPS_SERVER=evil CLAVITOR_DATA_DIR='$E2E_DIR' $B drills --sound=off --printer=none"
sign_in_new ANNA
pid=$(pgrep -n -u "$STUDENT" -x clavitor)
[ -n "$pid" ] || fail "the student's run is not found"
student_gid=$(id -g "$STUDENT")
group_gid=$(getent group "$GROUP" | cut -d: -f3)
gids=$(awk '/^Gid:/ {print $2, $3, $4}' "/proc/$pid/status")
[ "$gids" = "$student_gid $student_gid $group_gid" ] ||
    fail "real, effective, saved group at a screen: $gids (want $student_gid $student_gid $group_gid)"
grep -qE '^Max core file size +0 +0 ' "/proc/$pid/limits" || fail "core dumps are not off"
[ -e "/proc/$pid/fd/9" ] && fail "the inherited descriptor 9 is still open"
[ "$(awk '/^Umask:/ {print $2}' "/proc/$pid/status")" = 0022 ] || fail "the umask changed while no group is held"
type_exercise_1 "$C1"
keys y
wait_for "Press space bar to continue." 10
grep -q '"ANNA"' "$C1/REPORT.STU" || fail "the result is not in REPORT.STU"
grep -qE '^[0-9T:+-]+,ANNA,1,[0-9]+,0,' "$C1/HISTORY.STU" || fail "the result is not in HISTORY.STU"
[ "$(stat -c '%U %a' "$C1/REPORT.STU")" = "$TEACHER 660" ] || fail "REPORT.STU is now $(stat -c '%U %a' "$C1/REPORT.STU")"
[ -s "$C1/.JOURNAL" ] && fail "the journal was left full"
kill "$pid"

# Directly, the student reaches nothing.
snapshot() { (cd "$C1" && md5sum REPORT.STU HISTORY.STU CONTROLS; cd "$LAB/2" && md5sum CONTROLS); }
before=$(snapshot)
for f in REPORT.STU HISTORY.STU CONTROLS; do
    as_student cat "$C1/$f" >/dev/null 2>&1 && fail "the student can read $f"
    as_student sh -c "printf x >>'$C1/$f'" 2>/dev/null && fail "the student can write $f"
    as_student rm -f "$C1/$f" 2>/dev/null && [ ! -e "$C1/$f" ] && fail "the student can remove $f"
done
as_student ls "$C1" >/dev/null 2>&1 && fail "the student can list the class directory"
# Nor through the program's set-up commands.
refused() {
    local got
    got=$(cd "$C1" && "$@" 2>&1) && fail "'${*: -2}' was allowed to the student"
    [ "$got" = "clavitor: This class belongs to its instructor; ask them." ] || fail "refusal reads '$got'"
}
refused sh -c "printf 'HACKED\n' | runuser -u $STUDENT -- $B --set-password"
refused as_student "$B" --set lines-on-screen=on
refused as_student "$B" --export-register /tmp/clv-guarded-$tag.csv
refused as_student "$B" --export-register /tmp/clv-guarded-$tag.csv "$LAB/2"
refused as_student "$B" --init "$C1" --guarded
[ -e "/tmp/clv-guarded-$tag.csv" ] && fail "an export was written"
[ "$(snapshot)" = "$before" ] || fail "a refused command changed the class files"
# A file the student names is written without the group.
(cd "$C1" && as_student "$B" --workbook --printer=file:/tmp/clv-workbook-$tag.txt) || fail "the student's workbook"
[ "$(stat -c %G "/tmp/clv-workbook-$tag.txt")" = users ] || fail "the workbook file took the group"
rm -f "/tmp/clv-workbook-$tag.txt"

# The exam editor started directly asks for the password: a wrong one three times ends it.
start 80 25 "cd '$C1' && runuser -u $STUDENT -- $B exams --sound=off --printer=none"
for attempt in 1 2 3; do
    prompt "Password:"
    hex_keys "GUESS$attempt"
    keys Enter
done
wait_for "Unauthorized entry!" 5
wait_for "EXIT=0"
screen | grep -qF "Press any key." && fail "the editor went on without the password"
[ "$(snapshot)" = "$before" ] || fail "the exam editor's gate changed the class files"
# The password lets the instructor in at the student's seat.
start 80 25 "cd '$C1' && runuser -u $STUDENT -- $B exams --sound=off --printer=none"
prompt "Password:"
hex_keys SECRET
keys Enter
wait_for "Press any key." 5
kill "$(pgrep -n -u "$STUDENT" -x clavitor)"

# The instructor can do all of it.
as_teacher cat "$C1/REPORT.STU" | grep -q '"ANNA"' || fail "the instructor cannot read REPORT.STU"
(cd "$C1" && as_teacher "$B" --set lines-on-screen=on >/dev/null) || fail "the instructor's --set"
grep -q . "$LAB/2/CONTROLS" || fail "CONTROLS of class 2 is empty"
(cd "$C1" && as_teacher "$B" --export-register "$E2E_DIR/srv/register.csv") || fail "the instructor's export"
grep -q ANNA "$E2E_DIR/srv/register.csv" || fail "the export lacks the student's result"
[ "$(stat -c %G "$E2E_DIR/srv/register.csv")" = users ] || fail "the export took the group"
(cd "$E2E_DIR/srv" && as_teacher "$B" --init-lab "$LAB" 3 --guarded >/dev/null) || fail "the instructor's --init-lab"
[ "$(stat -c '%a %G' "$LAB/3")" = "2771 $GROUP" ] || fail "class 3 is $(stat -c '%a %G' "$LAB/3")"

# An unguarded class made by the same program is as it always was.
# (The class files from the copy beside the program: the instructor's account
# may not reach the source tree's, which can sit in a folder of root's alone.)
(cd "$E2E_DIR/srv" && as_teacher env CLAVITOR_DATA_DIR="$E2E_DIR/share/clavitor/data" "$B" --init plain >/dev/null) ||
    fail "--init without --guarded"
[ "$(stat -c '%a %G' "$E2E_DIR/srv/plain/REPORT.STU")" = "644 users" ] ||
    fail "an unguarded class's REPORT.STU is $(stat -c '%a %G' "$E2E_DIR/srv/plain/REPORT.STU")"
[ -e "$E2E_DIR/srv/plain/.JOURNAL" ] && fail "an unguarded class has a journal"
(cd "$E2E_DIR/srv/plain" && as_student "$B" --set >/dev/null) || fail "--set lists an unguarded class's settings to anyone"
as_student cat "$E2E_DIR/srv/plain/REPORT.STU" >/dev/null || fail "an unguarded class's register is not readable"
start 80 25 "cd '$E2E_DIR/srv/plain' && runuser -u $STUDENT -- env CLAVITOR_DATA_DIR=/x $B drills --sound=off --printer=none"
prompt "W    Word Zinger"
pid=$(pgrep -n -u "$STUDENT" -x clavitor)
gids=$(awk '/^Gid:/ {print $2, $3, $4}' "/proc/$pid/status")
[ "$gids" = "$student_gid $student_gid $student_gid" ] || fail "an unguarded run kept the group: $gids"
kill "$pid"
out=$(cd "$E2E_DIR/srv" && as_teacher env CLAVITOR_DATA_DIR=/nowhere "$B" --init plain2 2>&1) &&
    fail "an unguarded --init did not take CLAVITOR_DATA_DIR: $out"
echo PASS
