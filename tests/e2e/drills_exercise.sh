# SPDX-License-Identifier: MIT
# Helpers of the end-to-end tests that type an exercise in DRILLS (sourced after
# lib.sh): a new student's sign-in, exercise 1 typed without an error.

# hex_keys TEXT: the bytes of TEXT, exactly (a ';' or a blank stays a key).
hex_keys() { keys -H $(printf '%s' "$1" | od -An -tx1); }

# From the bulletin board (or the sign-in's first question when given "at-sign-in"):
# sign in as the new student NAME; the main menu follows.
sign_in_new() {
    local name=$1
    if [ "${2:-}" != at-sign-in ]; then
        prompt "W    Word Zinger"
        keys Space
        prompt "Options in Effect"
        keys Space
    fi
    prompt "Name on disk?  Y/N"
    keys n
    prompt "Type EXACT name and press Enter."
    hex_keys "$name"
    keys Enter
    prompt "Right Y/N?"
    keys y
}

# At the main menu: exercise LETTER of topic a (a: exercise 1) of the class
# directory CLASS, its practice lines skipped and its progress-check lines typed
# as the lesson file has them, up to the record question. With FILTER, each
# progress-check line typed is what `FILTER N LINE` prints instead.
type_exercise() {
    local class=$1 letter=$2 filter=${3:-} n line
    prompt "Type letter of topic desired."
    keys a
    prompt " for Main Menu."
    keys "$letter"
    prompt "Press any key"
    keys s
    for n in $(seq 1 24); do
        # Each line flushes the keys before it shows its number.
        wait_row 8 " Line # $n" 15
        if [ "$n" -le 16 ]; then
            keys Enter
        else
            line=$(sed -n "${n}p" "$class/BEG$letter" | tr -d '\r')
            [ -n "$filter" ] && line=$("$filter" "$n" "$line")
            hex_keys "$line"
            keys -H 0d
        fi
    done
    prompt "Record results of" 30
}

# Exercise 1 of the class directory CLASS typed without an error.
type_exercise_1() { type_exercise "$1" a; }
