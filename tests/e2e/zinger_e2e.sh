#!/usr/bin/env bash
# `clavitor zinger` at 80x25 with game_delay 800: drill 1 (two-letter words,
# nothing after each word, as stored) typed word by word through the progress
# check and the Wacko stage to " You Won! ", then Esc on the title screen back
# to DRILLS' bulletin board.
. "$(dirname "$0")/lib.sh"

words=(ad ah no so to if do up we is me am an as at be by do el go he if in it is
       la ad he it to in ox oh an of no me my no of on or ox oh pi so to up we xi)

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
sed -i 's/"QUORb",[0-9]*,/"QUORb",800,/' "$E2E_DIR/class/CONTROLS"
grep -q '"QUORb",800,' "$E2E_DIR/class/CONTROLS" || fail "could not set game_delay 800"

# Row 8 while a word waits for its first key: the speed meter's top and "? ".
waiting_row="    ┌─┐          ?"

# Every prompt below discards keys typed before it shows; each text waited for
# is drawn after that, so a key sent once it shows is taken.
start 80 25 "cd class && $CLAVITOR zinger --sound=off --printer=none"
wait_for "Space bar to continue"
keys Space
wait_for "DRILLS:"
wait_for "Your selection?"
keys 1
wait_for "What should be done after word is typed?"
wait_for "Your selection?"
keys 1
wait_for "Do you want practice words which begin with:"
wait_for "Your selection?"
keys 2
wait_for "Quickly type word."

for ((n = 1; n <= 50; ++n)); do
    wait_row 8 "$waiting_row" 20
    keys -l "${words[n - 1]}"
    if ((n == 25)); then
        wait_for " Wacko Wacko "
        wait_for "Press space bar to continue."
        keys Space
        wait_for "You will need it!"
        wait_for "Press space bar to continue."
        keys Space
    fi
done

wait_for "Press space bar to continue."
screen | grep -qF "trouble" && fail "words were missed"
keys Space
wait_for " You Won! "
expect_row 15 "     │ │              You wacked the words with Word Zinger!   │ │"
wait_for "Press space bar to continue."
keys Space
wait_for "Esc for Bulletin Board"
keys Escape
wait_for "W    Word Zinger" 10
screen | grep -qF "Instructor's Bulletin Board" || fail "DRILLS did not start"
echo PASS
