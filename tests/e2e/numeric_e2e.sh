#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `clavitor numeric` at 80x25: the title and instructions, the Num Lock
# reminder (tmux tells no lock state, so it asks to check the light) passed
# with Insert, the sixteen pad keys typed on the keypad, No to the repeat, and
# HELLO's menu.
. "$(dirname "$0")/lib.sh"

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
# A short drill delay keeps the pauses after right keys brief.
sed -i 's/\("[^"]*",[0-9]*,\)[0-9]*,/\1600,/' "$E2E_DIR/class/CONTROLS"
grep -q "\"QUORb\",[0-9]*,600," "$E2E_DIR/class/CONTROLS" || fail "could not shorten the drill delay"

# Each wait shows its screen only once it has discarded the keys typed before.
start 80 25 "cd class && $CLAVITOR --sound=off numeric"
wait_for " Numeric Keypad "
keys Enter
for text in "The numeric pad is the group of keys on the right-hand side." \
    "Rest the first three fingers of your right hand on 4 5 6." \
    "The pad types numbers only while the Num Lock key is on." \
    "From now on type the key requested."; do
    wait_for "$text"
    keys Enter
done
wait_for "Please make sure the Num Lock light is on, so the pad types numbers."
keys IC
for pair in "KP4: Type the number  4" "KP5: Type the number  5" "KP6: Type the number  6" \
    "KP7: Type the number  7" "KP8: Type the number  8" "KP9: Type the number  9" \
    "KP1: Type the number  1" "KP2: Type the number  2" "KP3: Type the number  3" \
    "KP0: Type the number  0" "KP.: Type the decimal point  ." "KP/: Type the divide sign  /" \
    "KP*: Type the times sign  *" "KP-: Type the minus sign  -" "KP+: Type the plus sign  +" \
    "KPEnter: Press the  Enter"; do
    # Each request clears the text area first; a slow answer may add " I'm waiting!".
    wait_for "${pair#*:}"
    keys "${pair%%:*}"
done
wait_for " Re-run this program  Y/N?"
screen | grep -qF "Correct those errors" && fail "a pad key was judged wrong"
keys n
wait_for "Introduction Menu"
keys q
wait_for "Y/N?"
keys y
expect_restored
screen | grep -q "EXIT=0" || fail "exit status not 0"
echo PASS
