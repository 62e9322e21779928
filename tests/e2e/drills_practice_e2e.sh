#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The practice drill of missed keys. A new student types exercise 4 missing the
# n key, declines to record it and asks for the error analysis. With the
# class's practise-missed option off, the analysis and the report card are
# exactly the screens of the program before the option existed (the goldens in
# golden/, captured with colours). With it on, the card has one more line; P
# makes a drill for a student whose history shows mostly q and z missed, its
# lines are full of them, are typed and recorded, and the history (and only
# the history) gains a practice line, exercise 0.
#
# The goldens are made with a build of the program from before the option,
# through this script: PRACTICE_GOLDEN_WRITE=1 CLAVITOR=that-build bash THIS.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/drills_exercise.sh"

golden=$(dirname "$0")/golden
write_goldens=${PRACTICE_GOLDEN_WRITE:-}

# The screen with its colours, as the goldens hold it.
capture() { tm capture-pane -p -e -t e2e; }

# same_as NAME: the screen is golden/NAME (or becomes it, when writing them).
same_as() {
    if [ -n "$write_goldens" ]; then
        capture >"$golden/$1"
        return
    fi
    capture >"$E2E_DIR/$1"
    diff -u "$golden/$1" "$E2E_DIR/$1" || fail "the screen is not golden/$1"
}

# A progress-check line N with a wrong key (x) before each n of lines 17-20.
wrong_before_n() {
    local n=$1 line=$2
    [ "$n" -le 20 ] && line=${line//n/xn}
    printf '%s' "$line"
}

# From the bulletin board of class CLASS: ANNA signs in, types exercise 4 with
# a wrong key before each n of its first four progress-check lines, does not
# record it, and goes through the error analysis (its two screens compared
# with the goldens) to the report card's re-run offer.
to_report_card() {
    local class=$1
    sign_in_new ANNA
    type_exercise "$class" d wrong_before_n
    keys n
    prompt "Press F2 to analyze errors."
    keys F2
    prompt "More practice is needed in typing the n key." 15
    prompt "Press space bar to continue."
    same_as practice_off_analysis.txt
    keys Space
    prompt "When attempting to type the"
    prompt "Press space bar to continue."
    same_as practice_off_advice.txt
    keys Space
    prompt "to reduce errors  Y/N?"
}

# Option off (set so, and so in a class that never had it): today's screens.
off=$E2E_DIR/off
"$CLAVITOR" --init "$off" >/dev/null
if [ -z "$write_goldens" ]; then
    (cd "$off" && "$CLAVITOR" --set practise-missed=off >/dev/null) || fail "--set practise-missed=off"
fi
start 80 25 "cd off && $CLAVITOR drills --sound=off --printer=none"
to_report_card "$off"
same_as practice_off_card.txt
keys p
prompt "Type letter of topic desired."
[ -n "$write_goldens" ] && echo "goldens written" && exit 0

# Option on, for a student whose last results missed mostly q and z.
on=$E2E_DIR/on
"$CLAVITOR" --init "$on" >/dev/null
(cd "$on" && "$CLAVITOR" --set practise-missed=on) | grep -qxF "practise-missed is now on (it was off)." ||
    fail "--set practise-missed=on"
printf '%s\r\n' \
    "2026-03-02T10:15:00+01:00,ANNA,11,14,9,420,anna,pc7,q*5 z*3 a*1" \
    "2026-03-03T10:15:00+01:00,ANNA,11,16,6,420,anna,pc7,z*4 q*2" \
    "2026-03-03T10:20:00+01:00,BO,11,16,6,420,bo,pc8,e*9 t*8" >"$on/HISTORY.STU"
cp "$on/HISTORY.STU" "$E2E_DIR/history_before"
cp "$on/REPORT.STU" "$E2E_DIR/register_before"
start 80 25 "cd on && $CLAVITOR drills --sound=off --printer=none"
to_report_card "$on"
# Today's card with the drill's key on the row under the re-run offer, which
# is empty on today's.
capture >"$E2E_DIR/card_on"
offer=$(($(grep -n "to reduce errors  Y/N?" "$E2E_DIR/card_on" | cut -d: -f1) + 1))
[ "$(row "$offer")" = "Press P for a drill of the keys you miss." ] ||
    fail "row $offer does not offer the drill"
diff <(sed "${offer}d" "$golden/practice_off_card.txt") <(sed "${offer}d" "$E2E_DIR/card_on") ||
    fail "the card changed beyond its new row"
[ -z "$(sed -n "${offer}p" "$golden/practice_off_card.txt" | sed 's/\x1b\[[0-9;]*m//g; s/ //g')" ] ||
    fail "row $offer of today's card is not empty"
keys p
prompt "A drill of the keys you miss most:"
expect_row 12 "         q  z"
prompt "Press any key" 15
screen | grep -qF "Exercise for:  Missed keys practice" || fail "the drill's opening has no title"
keys s
typed=""
for n in $(seq 17 24); do
    wait_row 8 " Line # $n" 15
    for _ in $(seq 40); do
        line=$(row 10 | sed 's/^ //')
        [ -n "$line" ] && break
        sleep 0.05
    done
    [ -n "$line" ] || fail "line $n is not shown"
    case $line in *q* | *z*) ;; *) fail "line $n has neither q nor z: $line" ;; esac
    typed+="$line "
    hex_keys "$line"
    keys -H 0d
done
# The drill's share of q and z, blanks left out, against the course's.
share() { tr -d ' \r\n' | awk '{ n = length($0); gsub(/[^qz]/, ""); printf "%d %d\n", length($0), n }'; }
read -r drill_qz drill_all < <(printf '%s' "$typed" | share)
read -r course_qz course_all < <(for f in "$on"/BEG? "$on"/ADV? "$on"/NUM? "$on"/WORD? "$on"/SPEED? "$on"/BSN? "$on"/APPLY? "$on"/EXAM?; do head -n 24 "$f"; done | share)
[ $((drill_qz * course_all)) -ge $((3 * course_qz * drill_all)) ] ||
    fail "q and z are $drill_qz of $drill_all in the drill, $course_qz of $course_all in the course"

prompt "Record results of Missed keys practice exercise  Y/N?" 30
keys y
prompt "Press F2 to analyze errors."
before=$(stat -c %s "$E2E_DIR/history_before")
cmp -s "$E2E_DIR/history_before" <(head -c "$before" "$on/HISTORY.STU") || fail "the history's lines were changed"
new=$(tail -c +$((before + 1)) "$on/HISTORY.STU" | tr -d '\r')
[ "$(printf '%s\n' "$new" | wc -l)" = 1 ] || fail "the history did not gain one line: $new"
printf '%s\n' "$new" | grep -qE '^[0-9T:+-]+,ANNA,0,[0-9]+,0,[0-9]+,[^,]*,[^,]*,$' ||
    fail "the history's new line is no practice line: $new"
cmp -s "$on/REPORT.STU" "$E2E_DIR/register_before" || fail "the register was changed"

# The card after the drill, with no analysis before it: no offer.
keys Space
prompt "Progress Report Card for ANNA"
screen | grep -qF "Press P" && fail "the drill is offered without an analysis"
keys Space
prompt "Type letter of topic desired."
keys Escape
prompt "W    Word Zinger"
quit_suite
echo PASS
