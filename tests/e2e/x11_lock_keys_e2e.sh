#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under X11 the lock keys come from the X server's keyboard: Caps Lock pressed
# there shows in the status byte, wakes a wait for a change at once, and a
# program clearing bit 6 switches it off there. Needs Xvfb and xdotool.
. "$(dirname "$0")/lib.sh"

[ "${X11_BUILT:-0}" = 1 ] || { echo "SKIP: built without the libX11 headers"; exit 77; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing"; exit 77; }
done
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$E2E_DIR/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; e2e_cleanup' EXIT
for _ in $(seq 100); do
    [ -s "$E2E_DIR/display" ] && break
    sleep 0.05
done
[ -s "$E2E_DIR/display" ] || fail "Xvfb did not start"
display=":$(cat "$E2E_DIR/display")"
caps() { DISPLAY=$display xdotool key Caps_Lock; }

start 80 25 "DISPLAY=$display $PROBE --sound=off --printer=none"
wait_for "PROBE READY"
keys Enter
wait_row 20 "KEY 13 STATUS 0"

caps
keys Enter
wait_row 20 "KEY 13 STATUS 64"

# A wait for a change wakes when the lock changes on the X keyboard.
keys w
wait_row 20 "KEY 119 STATUS 64"
caps
wait_row 7 "CHANGED 0" 2

# The program clears Caps Lock: the X keyboard's lock goes off.
caps
keys c
wait_row 20 "KEY 99 STATUS 64"
keys Enter
wait_row 20 "KEY 13 STATUS 0"

# The X server goes away: the program goes on with the last lock states.
caps
keys Enter
wait_row 20 "KEY 13 STATUS 64"
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
keys Enter
keys w
wait_row 20 "KEY 119 STATUS 64"
keys Escape
wait_row 20 "KEY 27 STATUS 64"
keys q
expect_restored
echo PASS
