#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `clavitor` with no program name at 80x25: TITLE's picture with the name typed
# out, Enter twice to HELLO's menu, D to the drills' bulletin board, and Quit.
. "$(dirname "$0")/lib.sh"

# A prompt discards keys typed before it waits: answer once it has settled.
prompt() {
    wait_for "$1" "${2:-10}"
    sleep 0.2
}

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
# A short drill delay keeps the title's waits brief.
sed -i 's/\("[^"]*",[0-9]*,\)[0-9]*,/\1500,/' "$E2E_DIR/class/CONTROLS"
grep -q "\"QUORb\",[0-9]*,500," "$E2E_DIR/class/CONTROLS" || fail "could not shorten the drill delay"

start 80 25 "cd class && $CLAVITOR --sound=off"
prompt "Press Enter key to continue." 20
expect_row 7 "                       │ ║     Clavi             ║   │ │"
expect_row 8 "                       │ ║      tor              ║   │ │"
expect_row 22 "                                                                         <──┘"
keys Enter
prompt "Version 1.0"
expect_row 10 "                       │ ║         contrast──────║─┐ │ │"
keys Enter
prompt "Introduction Menu"
expect_row 18 "       │         Your selection?                                    │"
keys d
prompt "W    Word Zinger"
quit_suite
echo PASS
