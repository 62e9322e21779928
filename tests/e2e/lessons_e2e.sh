#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `clavitor keytour` at 80x25: the twelve Enters of the keyboard introduction,
# a wrong key at a plain wait, then LETTRIX's title; Esc there leads to HELLO's
# menu and Quit ends the suite.
. "$(dirname "$0")/lib.sh"

# Each Enter wait shows its screen only once it has discarded the keys typed before.
prompt() { wait_for "$1" "${2:-10}"; }

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
# A short drill delay: the reminders and the automatic Enter come soon.
sed -i 's/\("[^"]*",[0-9]*,\)[0-9]*,/\1600,/' "$E2E_DIR/class/CONTROLS"
grep -q "\"QUORb\",[0-9]*,600," "$E2E_DIR/class/CONTROLS" || fail "could not shorten the drill delay"

start 80 25 "cd class && $CLAVITOR --sound=off keytour"
prompt " Keyboard Introduction "
expect_row 22 "$(printf "%65s" "")│<──┘│"
keys Enter
for text in "The Enter key is also on the right-hand side." \
    "Let's review the features of the keyboard." \
    "Normally, the top row is used to type" \
    "The computer requires an exact answer." \
    "Also, do not enter the letter O when" \
    "The Enter key will be used many times when keyboarding." \
    "Just simply press Enter key when requested."; do
    prompt "$text"
    keys Enter
done
prompt "See, it isn't so bad without the flashing key."
expect_row 22 ""
keys x
prompt " The Enter key is on right."
keys Enter
for text in "Press the Esc key to quit a program and return to the" \
    "Clavitor is designed to teach you how" \
    "Each of the keyboard's sections will be evaluated,"; do
    prompt "$text"
    keys Enter
done
prompt " Main Character Keyboard "
expect_row 23 "Press Enter key."
screen | grep -qF "No, I'll press Enter for you." && fail "an Enter was pressed for the student"
keys Escape
prompt "Introduction Menu"
quit_suite
echo PASS
