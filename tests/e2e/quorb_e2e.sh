#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `clavitor quorb` at 80x25 in a new class directory: the gate with the installed
# password (typed masked), option e changing the first message, Esc at the
# command menu, and DRILLS' bulletin board showing the new message.
. "$(dirname "$0")/lib.sh"

# A prompt discards keys typed before it waits: answer once it has settled.
prompt() {
    wait_for "$1"
    sleep 0.2
}

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
start 80 25 "cd class && $CLAVITOR quorb --sound=off --printer=none"
prompt "Type name and press Enter."
expect_row 6 "                   │         The QUORB System             │"
keys -l "clavitor"
wait_row 17 "                   ********____"
keys Enter
prompt "Command Module"
keys e
prompt "Type 1 to change 1st, 2 to change 2nd message."
keys 1
prompt "Type message #1 and press Enter."
keys -l "Spelling bee on Monday, bring a pencil"
keys Enter
prompt "Message #1: Spelling bee on Monday, bring a pencil"
keys Escape
prompt "Command Module"
keys Escape
# DRILLS starts and shows the bulletin board with the saved message.
prompt "W    Word Zinger"
expect_row 12 "       │    Spelling bee on Monday, bring a pencil                  │"
grep -q '"Spelling bee on Monday, bring a pencil"' "$E2E_DIR/class/CONTROLS" ||
    fail "the message was not saved in CONTROLS"
grep -q 'CLAVITOR' "$E2E_DIR/class/CONTROLS" && fail "the password is stored in the clear"
keys q
prompt "Y/N?"
keys y
expect_restored
screen | grep -q "EXIT=0" || fail "exit status not 0"
echo PASS
