#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The numeric keypad types its characters, whatever keypad mode the terminal
# is in: tmux sends the application keypad's sequences (ESC O p ...) while the
# program has the keypad switched to that mode.
. "$(dirname "$0")/lib.sh"

start 80 25 "$PROBE --sound=off --printer=none"
wait_for "PROBE READY"
[ "$(pane_flag keypad_flag)" = 1 ] || fail "the keypad is not in application mode"
for pair in KP0:48 KP1:49 KP2:50 KP3:51 KP4:52 KP5:53 KP6:54 KP7:55 KP8:56 KP9:57 \
    KP.:46 KP+:43 KP-:45 KP*:42 KP/:47 KPEnter:13; do
    keys "${pair%%:*}"
    wait_row 20 "KEY ${pair##*:} STATUS 0" 3
done
keys q
expect_restored
echo PASS
