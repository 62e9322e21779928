#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A lab of two class directories with class 1 full: a new student there is
# offered class 2, answers Y, signs in there and types exercise 1; the result
# lands in class 2's register and history, and the rest of the session is class
# 2's: DRILLS started again from Word Zinger shows its message and signs ZED in
# from its register.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/drills_exercise.sh"

lab=$E2E_DIR/lab
"$CLAVITOR" --init-lab "$lab" 2 >/dev/null
for letter in A B C D E F G H I J K L M N O; do
    printf '"S%s"\r\n' "$letter"
    for slot in 1 2 3 4 5 6 7 8 9 10; do printf '0,0,0\r\n'; done
done >"$lab/1/REPORT.STU"
cp "$lab/1/REPORT.STU" "$E2E_DIR/full"
sed -i 's/Welcome to the keyboarding class!/Welcome to class two!/' "$lab/2/CONTROLS"
grep -qF "Welcome to class two!" "$lab/2/CONTROLS" || fail "class 2's message was not set"

start 80 25 "cd lab/1 && $CLAVITOR drills --sound=off --printer=none"
sign_in_new ZED
wait_for "**Disk full- See instructor **"
expect_row 20 "Room in class directory 2 of the lab."
prompt "Sign in there  Y/N?"
keys y
sign_in_new ZED at-sign-in
type_exercise_1 "$lab/2"
keys y
prompt "Press F2 to analyze errors."

grep -qF '"ZED"' "$lab/2/REPORT.STU" || fail "ZED is not in class 2's register"
grep -qE '^[0-9T:+-]+,ZED,1,' "$lab/2/HISTORY.STU" || fail "the result is not in class 2's history"
cmp -s "$E2E_DIR/full" "$lab/1/REPORT.STU" || fail "class 1's register was changed"
[ -e "$lab/1/HISTORY.STU" ] && fail "class 1 has a history"

# Back at the bulletin board, over to Word Zinger and back: DRILLS starts
# again, and in class 2.
keys Space
prompt "Progress Report Card for ZED"
keys Space
prompt "Type letter of topic desired."
keys Escape
prompt "Welcome to class two!"
keys w
prompt "Y/N?"
keys y
prompt "Esc for Bulletin Board"
keys Escape
prompt "Welcome to class two!" 15
# ZED, on class 2's register and alone there, signs in from its list of names.
keys Space
prompt "Options in Effect"
keys Space
prompt "Name on disk?  Y/N"
keys y
prompt "Select letter."
expect_row 4 "  │ a  ZED              f                        k                       │"
expect_row 5 "  │ b                   g                        l                       │"
keys a
prompt "Your selection was ZED Y/N?"
keys y
prompt "Progress Report Card for ZED"
echo PASS
