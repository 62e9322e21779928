#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ctrl+Z stops the program with the terminal given back, as in any shell with
# job control; `fg` continues it, and it takes the terminal again and redraws.
. "$(dirname "$0")/lib.sh"

stopped() { [ "$(ps -o stat= -p "$1" | cut -c1)" = T ]; }
wait_stopped() {
    local i
    for ((i = 0; i < 200; ++i)); do
        stopped "$1" && return 0
        sleep 0.05
    done
    fail "$2"
}
wait_running() {
    local i
    for ((i = 0; i < 200; ++i)); do
        stopped "$1" || return 0
        sleep 0.05
    done
    fail "still stopped after fg"
}

start 80 25 "PS1='SHELL> ' bash --norc --noprofile -i"
wait_for "SHELL>"
tm send-keys -t e2e -l "$PROBE --sound=off --printer=none"
keys Enter
wait_for "PROBE READY"
pid=$(pgrep -P "$(program_pid)" -f "^$PROBE ") || fail "no program process"
for round in 1 2; do
    keys C-z
    wait_stopped "$pid" "Ctrl+Z did not stop the program (round $round)"
    wait_for "Stopped"
    [ "$(pane_flag alternate_on)" = 0 ] || fail "stopped on the alternate screen"
    [ "$(pane_flag cursor_flag)" = 1 ] || fail "stopped with the cursor hidden"
    tm send-keys -t e2e -l "clear; fg"
    keys Enter
    wait_running "$pid"
    wait_for "PROBE READY"
    [ "$(pane_flag alternate_on)" = 1 ] || fail "not back on the alternate screen"
    [ "$(pane_flag keypad_flag)" = 1 ] || fail "the keypad is not back in application mode"
done
keys q
wait_gone "$pid"
echo PASS
