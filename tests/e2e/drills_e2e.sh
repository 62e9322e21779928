#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `clavitor drills` at 80x25 in a new class directory: the bulletin board, the
# options screen and back, a refused and a confirmed Quit, and "Happy
# Keyboarding" left on the terminal, which is restored.
. "$(dirname "$0")/lib.sh"

# A prompt may discard keys typed before it waits: answer once it has settled.
prompt() {
    wait_for "$1"
    sleep 0.2
}

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
# Default sound and printer: on a machine without a sound card or a printer the
# program runs silently and nothing but its own texts reaches the screen.
start 80 25 "cd class && $CLAVITOR drills"
prompt "W    Word Zinger"
sleep 0.3
screen | grep -iE "alsa|sdl|pulse|jack|cups|xlib" && fail "a library wrote on the screen"
keys Space
prompt "Options in Effect"
keys Escape
prompt "W    Word Zinger"
screen | grep -qF "Options in Effect" && fail "the options screen is still shown after Esc"
keys q
prompt "Quit                  Y/N?"
keys n
prompt "Press space bar to continue."
keys q
prompt "Y/N?"
keys y
expect_restored
screen | grep -qF "Happy Keyboarding" || fail "\"Happy Keyboarding\" did not stay on the terminal"
screen | grep -qF "Instructor's Bulletin Board" && fail "the board is still on the terminal"
screen | grep -q "EXIT=0" || fail "exit status not 0"
echo PASS
