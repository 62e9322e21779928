#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A terminal that cannot move the cursor (TERM=dumb) is refused with a message
# naming it, before the terminal is taken, as an unknown TERM is.
. "$(dirname "$0")/lib.sh"

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
for term in dumb no-such-terminal-type; do
    start 80 25 "cd class && TERM=$term $CLAVITOR drills --sound=off --printer=none"
    wait_for "EXIT="
    grep -q "EXIT=1" <<<"$(screen)" || fail "TERM=$term: exit status not 1"
    [ "$(pane_flag alternate_on)" = 0 ] || fail "TERM=$term: the terminal was taken"
    expect_restored
done
screen | grep -qF "clavitor: cannot use this terminal (check TERM)" ||
    fail "an unknown TERM is not refused"
start 80 25 "cd class && TERM=dumb $CLAVITOR drills --sound=off --printer=none"
wait_for "EXIT="
screen | grep -qF "clavitor: cannot use the terminal 'dumb': it cannot move the cursor (check TERM)" ||
    fail "TERM=dumb is not refused by name"
echo PASS
