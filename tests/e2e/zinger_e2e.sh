#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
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

# Row 8 while word W is flashed, and while a word waits for its first key
# (the speed meter's top at columns 5-7, "? " at 18). Both come after the
# word's emptying of the keyboard, and keys typed during the flash count, so
# a word's keys go as soon as either shows: the flash time is the only wait.
flash_row() { printf '    ┌─┐            %s' "$1"; }
waiting_row="    ┌─┐          ?"

# word_up W: until word W is flashed or waits for its keys.
word_up() {
    local flash r i
    flash=$(flash_row "$1")
    for ((i = 0; i < 1000; ++i)); do
        r=$(row 8)
        [ "$r" = "$flash" ] || [ "$r" = "$waiting_row" ] && return 0
        sleep 0.01
    done
    fail "word '$1' did not come"
}

# word_taken W: until row 8 shows neither W's flash nor the waiting "? ".
word_taken() {
    local flash r i
    flash=$(flash_row "$1")
    for ((i = 0; i < 1000; ++i)); do
        r=$(row 8)
        [ "$r" != "$flash" ] && [ "$r" != "$waiting_row" ] && return 0
        sleep 0.01
    done
    fail "word '$1' was not taken"
}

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
    word_up "${words[n - 1]}"
    keys -l "${words[n - 1]}"
    word_taken "${words[n - 1]}"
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
row 15 | grep -qF "└──────You wacked the words with Word Zinger!──────┘" || fail "row 15 is not the win line"
wait_for "Press space bar to continue."
keys Space
wait_for "Esc for Bulletin Board"
keys Escape
wait_for "W    Word Zinger" 10
screen | grep -qF "Instructor's Bulletin Board" || fail "DRILLS did not start"
echo PASS
