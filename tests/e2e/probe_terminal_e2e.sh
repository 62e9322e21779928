#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real terminal at 80x25: glyphs, colours, cursor, keys and their codes,
# the Insert bit, keys typed during a pause, the last screen left readable.
. "$(dirname "$0")/lib.sh"

start 80 25 "$PROBE --sound=off --printer=none"
wait_for "PROBE READY"
expect_row 2 "╔═╗ ░▒▓█ ↑↓ é ☺ £"
expect_row 25 "BOTTOM                                                                         Z"
# Reverse video is black on grey; bright white is bright (or bold); blinking
# grey blinks; the banner background is light green (or green on 8 colours).
colours=$(screen_with_colours | sed -n 3p | cat -v)
check_sgr() {
    grep -qE -- "$1" <<<"$colours" || fail "$2: $colours"
}
check_sgr '\[30m(\^\[\[[0-9;]*m)*\^\[\[47mREVERSE' "REVERSE is not black on grey"
check_sgr '(\[97m|\[1m)(\^\[\[[0-9;]*m)* BRIGHT' "BRIGHT is not bright"
check_sgr '\[5m(\^\[\[[0-9;]*m)* BLINK' "BLINK does not blink"
check_sgr '\[30m(\^\[\[[0-9;]*m)*\^\[\[(102|42)m GREEN' "GREEN is not on light green"
[ "$(pane_flag cursor_x),$(pane_flag cursor_y)" = "0,4" ] || fail "cursor not at row 5, column 1"

# Keys and their codes.
keys Enter
wait_for "KEY 13 STATUS"
keys Escape
wait_for "KEY 27 STATUS"
keys BSpace
wait_for "KEY 8 STATUS"
keys F1
wait_for "KEY 0;59 STATUS"
keys F2
wait_for "KEY 0;60 STATUS"
keys Up
wait_for "KEY 0;72 STATUS"
keys DC
wait_for "KEY 0;83 STATUS"
keys -l "é"
wait_for "KEY 130 STATUS"
keys C-s
wait_for "KEY 19 STATUS"
keys IC
wait_row 20 "KEY 0;82 STATUS 128"
keys IC
wait_row 20 "KEY 0;82 STATUS 0"

# Keys typed during a pause are read after it, in order.
keys p
sleep 0.3
keys -l xy
sleep 0.2
[ -z "$(screen | grep -F 'PAUSE OVER')" ] || fail "the pause ended early"
wait_for "PAUSE OVER" 5
wait_for "KEY 121 STATUS"

# A foreground tune holds the program for its length even without sound.
keys f
sleep 0.3
screen | grep -qF "TUNE OVER" && fail "the silent foreground tune returned at once"
wait_for "TUNE OVER" 3

# Bare reads that find no key take a millisecond each rather than spinning.
keys i
sleep 0.25
screen | grep -qF "POLLS OVER" && fail "500 bare reads took less than 0.25 s"
wait_for "POLLS OVER" 3

keys h
wait_for "KEY 104 STATUS"
[ "$(pane_flag cursor_flag)" = 0 ] || fail "cursor not hidden"

keys q
expect_restored
screen | grep -q "That's all!" || fail "the last screen was not left on the terminal"
grep -q "EXIT=0" <<<"$(screen)" || fail "exit status not 0"

# Outside a UTF-8 locale every code still shows as one printable character.
start 80 25 "LC_ALL=C LANG=C $PROBE --sound=off --printer=none"
wait_for "PROBE READY"
expect_row 2 "+=+ #### ^v e ? ?"
expect_row 25 "BOTTOM                                                                         Z"
keys q
expect_restored
echo PASS
