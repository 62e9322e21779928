#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# REPORT.STU damaged (an item over 255 characters) after the student signed in:
# the result recorded after exercise 1 is reported at once as the damaged
# register the start would name, never as too many errors, and the result is in
# HISTORY.STU, which the screen says.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/drills_exercise.sh"

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
start 80 25 "cd class && $CLAVITOR drills --sound=off --printer=none"
sign_in_new ZED
prompt "Type letter of topic desired."
# Someone edits the register by hand meanwhile.
{
    printf '"%s"\r\n' "$(head -c 300 /dev/zero | tr '\0' A)"
    tail -n +2 "$E2E_DIR/class/REPORT.STU"
} >"$E2E_DIR/damaged"
cp "$E2E_DIR/damaged" "$E2E_DIR/class/REPORT.STU"
type_exercise_1 "$E2E_DIR/class"
keys y
wait_for "REPORT.STU is damaged or too large.  Ask your instructor." 3
screen | grep -qF "Too many errors" && fail "the damaged register is shown as too many errors"
expect_row 10 "         Your result is kept in HISTORY.STU."
grep -qE '^[0-9T:+-]+,ZED,1,[0-9]+,0,' "$E2E_DIR/class/HISTORY.STU" ||
    fail "the result is not in HISTORY.STU: $(cat "$E2E_DIR/class/HISTORY.STU" 2>&1)"
cmp -s "$E2E_DIR/damaged" "$E2E_DIR/class/REPORT.STU" || fail "REPORT.STU was changed"
# A key: the program starts over and meets the register as before.
keys Space
wait_for "Thanks, sorry about that little problem."
wait_for "Press any key."
[ "$(grep -c ',ZED,' "$E2E_DIR/class/HISTORY.STU")" = 1 ] || fail "the result is in HISTORY.STU more than once"
echo PASS
