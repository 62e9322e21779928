#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# From HELLO's menu the keyboard lessons in a row at 80x25: K starts KEYTOUR,
# its twelve Enters lead to LETTRIX, its 34 keys typed right lead to NUMERIC,
# whose pad keys lead back to HELLO; Quit there ends the suite.
. "$(dirname "$0")/lib.sh"

# Each wait discards keys typed before it: answer once it has settled.
prompt() {
    wait_for "$1" "${2:-10}"
    sleep 0.2
}
enter_at() {
    prompt "$1"
    keys Enter
}
# type_asked REQUEST KEY: once REQUEST is on the screen, send the byte of KEY.
type_asked() {
    wait_for "$1"
    sleep 0.1
    keys -H "$(printf '%02x' "'$2")"
}

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
sed -i 's/\("[^"]*",[0-9]*,\)[0-9]*,/\1500,/' "$E2E_DIR/class/CONTROLS"
grep -q "\"QUORb\",[0-9]*,500," "$E2E_DIR/class/CONTROLS" || fail "could not set the drill delay"

start 80 25 "cd class && $CLAVITOR --sound=off hello"
prompt "Your selection?"
keys k

# KEYTOUR: the title, the drawn keyboard and ten text screens.
enter_at " Keyboard Introduction "
for text in "The Enter key is also on the right-hand side." \
    "Let's review the features of the keyboard." \
    "Normally, the top row is used to type" \
    "The computer requires an exact answer." \
    "Also, do not enter the letter O when" \
    "The Enter key will be used many times when keyboarding." \
    "Just simply press Enter key when requested." \
    "See, it isn't so bad without the flashing key." \
    "Press the Esc key to quit a program and return to the" \
    "Clavitor is designed to teach you how" \
    "Each of the keyboard's sections will be evaluated,"; do
    enter_at "$text"
done

# LETTRIX: the title, the instructions, then each key as it is asked.
enter_at " Main Character Keyboard "
for text in "The computer will be analyzing what is typed" \
    "When typing, press the key with a quick" \
    "Re-run any program in this series" \
    "Also, please just type the letter asked for" \
    "Capital letters are typed by pressing the shift key" \
    "This is what you can expect to see!" \
    "From now on type the key requested."; do
    enter_at "$text"
done
upper="ASDFGHJKL;FKEUCAJOGI"
for ((i = 0; i < ${#upper}; ++i)); do
    k=${upper:i:1}
    if [ "$k" = ";" ]; then
        type_asked "Type the semicolon." ";"
    else
        type_asked "Type the upper case  $k" "$k"
    fi
done
lower="dpbeoac/rs.258"
for ((i = 0; i < ${#lower}; ++i)); do
    type_asked "Type the lower case  ${lower:i:1}" "${lower:i:1}"
done
prompt "Re-run this program  Y/N?" 15
screen | grep -qF "Correct those errors" && fail "LETTRIX found errors in keys typed right"
keys n

# NUMERIC: the title, the instructions, the request to check the Num Lock light
# (the terminal tells no lock state, so Insert begins), then the pad's keys.
enter_at " Numeric Keypad " 15
for text in "The numeric pad is the group of keys" \
    "Rest the first three fingers of your right hand" \
    "The pad types numbers only while the Num Lock key is on." \
    "From now on type the key requested."; do
    enter_at "$text"
done
prompt "Then press Insert to begin."
keys IC
for k in 4 5 6 7 8 9 1 2 3 0; do type_asked "Type the number  $k" "$k"; done
type_asked "Type the decimal point  ." "."
type_asked "Type the divide sign  /" "/"
type_asked "Type the times sign  *" "*"
type_asked "Type the minus sign  -" "-"
type_asked "Type the plus sign  +" "+"
prompt "Press the  Enter"
keys Enter
prompt "Re-run this program  Y/N?" 15
keys n

prompt "Introduction Menu" 15
quit_suite
echo PASS
