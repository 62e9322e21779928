#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `clavitor lettrix` at 80x25: one Esc typed during a pause of the lesson (after
# the Shift advice, and after the praise of a right key) starts HELLO, though a
# pause reads its one key without waiting and a lone Esc is the Esc key only
# once the escape delay has passed.
. "$(dirname "$0")/lib.sh"

# Each Enter wait shows its screen only once it has discarded the keys typed before.
prompt() { wait_for "$1" "${2:-10}"; }

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
# A drill delay of 4 s: the pause after the Shift advice lasts 4 s and the one
# after the praise 1.6 s, time enough to see the text and type Esc into it.
sed -i 's/\("[^"]*",[0-9]*,\)[0-9]*,/\14000,/' "$E2E_DIR/class/CONTROLS"
grep -q "\"QUORb\",[0-9]*,4000," "$E2E_DIR/class/CONTROLS" || fail "could not set the drill delay"

# lesson_start: LETTRIX from its title to the first request, "A".
lesson_start() {
    start 80 25 "cd class && $CLAVITOR --sound=off lettrix"
    prompt " Main Character Keyboard "
    keys Enter
    for text in "attempt to correct a mis-typed key." \
        "Do NOT hold the key down" \
        "Re-run any program in this series" \
        "Also, please just type the letter asked for" \
        "Capital letters are typed by pressing the shift key" \
        "In a moment you will be asked to type a key." \
        "From now on type the key requested."; do
        prompt "$text"
        wait_row 23 "Press Enter key." 10
        keys Enter
    done
    prompt " Type the upper case  A"
}

# esc_in_pause TEXT: once TEXT shows, one Esc (the lone byte) while the pause
# lasts; HELLO's menu follows.
esc_in_pause() {
    wait_for "$1" 5
    keys -H 1b
    wait_for "Introduction Menu" 8
    screen | grep -qF "$1" && fail "the lesson's text stayed after Esc"
    quit_suite
}

lesson_start
keys a
esc_in_pause " Hold shift key down while typing A."

lesson_start
keys A
esc_in_pause "Yes!"
echo PASS
