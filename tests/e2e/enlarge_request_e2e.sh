#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Below 80x25 the program asks for a larger window and waits; once the window
# is large enough the whole screen is drawn again. Keys typed at the request
# are thrown away: they were typed at a screen nobody could see.
. "$(dirname "$0")/lib.sh"

start 70 20 "$PROBE --sound=off --printer=none"
wait_for "Clavitor needs a window of at least 80 columns and 25 rows."
wait_for "This one is 70 x 20: please enlarge it."
screen | grep -qF "PROBE READY" && fail "the screen was drawn in a small window"
keys Enter
keys -l ab
sleep 0.3
tm resize-window -t e2e -x 80 -y 25
wait_for "PROBE READY"
sleep 0.3
screen | grep -qF "KEY " && fail "a key typed at the request was taken"
keys -l x
wait_for "KEY 120 STATUS"
expect_row 25 "BOTTOM                                                                         Z"
screen | grep -qF "Clavitor needs" && fail "the request stayed on the screen"

# Smaller again during a wait, then back.
tm resize-window -t e2e -x 79 -y 25
wait_for "This one is 79 x 25: please enlarge it."
tm resize-window -t e2e -x 100 -y 30
wait_for "PROBE READY"
expect_row 2 "╔═╗ ░▒▓█ ↑↓ é ☺ £"
keys q
expect_restored
echo PASS
