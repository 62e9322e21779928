#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `clavitor exams` at 80x25 in a new class directory: the words' make/revise,
# one word typed over in place and one lengthened after End, the save, the file
# checked on disk, and B to DRILLS, which is then ended; the terminal is restored.
. "$(dirname "$0")/lib.sh"

# A prompt may discard keys typed before it waits: answer once it has settled.
prompt() {
    wait_for "$1"
    sleep 0.2
}
hex() { keys -H "$@"; }

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
start 80 25 "cd class && $CLAVITOR exams"
prompt "Develop Exams & Zinger Words"
expect_row 23 "                             Press any key."
hex 20
prompt "Main Menu"
hex 77 # w
prompt "Word Zinger Submenu"
hex 6d # m
prompt "Option m     Make/Revise Word Zinger"
hex 20
prompt "Esc to end editing Word Zinger."
expect_row 7 "school"
hex 79 # y: change word 1
sleep 0.2
hex 7a 69 6e 67 65 72 0d # "zinger" over "school", Enter
prompt "teacher"
expect_row 7 "teacher"
hex 79 # y: change word 2
sleep 0.2
keys End # after its last character
hex 73 0d # "s", Enter
wait_row 7 "student"
hex 1b # Esc at word 3
prompt "Save this file  Y/N?"
hex 79
prompt "Your Whitty Word Zinger has been saved."

words="$E2E_DIR/class/USERWORD"
[ "$(head -c 8 "$words" | od -An -c | tr -s ' ')" = " z i n g e r \r \n" ] || fail "word 1 is not 'zinger' ended CR LF"
[ "$(wc -l <"$words")" -eq 50 ] || fail "USERWORD does not hold 50 lines"
[ "$(sed -n 2p "$words")" = $'teachers\r' ] || fail "word 2 is not 'teachers'"
[ "$(sed -n 3p "$words")" = $'student\r' ] || fail "word 3 changed"
ls -a "$E2E_DIR/class" | grep -q '^\.USERWORD' && fail "a temporary file was left behind"

hex 20
prompt "Word Zinger Submenu"
hex 1b
prompt "Main Menu"
hex 62 # b: DRILLS
prompt "W    Word Zinger"
keys q
prompt "Quit                  Y/N?"
keys y
expect_restored
screen | grep -q "EXIT=0" || fail "exit status not 0"
echo PASS
