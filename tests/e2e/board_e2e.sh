#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The instructor's board on a lab of two classes with 20 seats typing at once:
# every seat shows within a second of its sign-in and of its line ends, a seat
# that failed the same exercise twice today is marked and sorted first, a seat
# killed is shown as gone, hostile files in SEATS leave the board and the seats
# working and are named, and Enter and Esc open a page, go back and quit.
. "$(dirname "$0")/lib.sh"

lab=$E2E_DIR/lab
"$CLAVITOR" --init-lab "$lab" 2 >/dev/null
today=$(date +%Y-%m-%dT%H:%M:%S%:z)
# SA ended exercise 9 (target 20) below target twice today.
printf '%s,SA,9,12,3,200,s,pc,q*3\r\n%s,SA,9,14,2,200,s,pc,\r\n' "$today" "$today" \
    >"$lab/1/HISTORY.STU"

start 80 25 "cd lab/1 && $CLAVITOR --board"
wait_for "Clavitor board   0 seats, 0 need help"
[ -d "$lab/1/SEATS" ] && [ -d "$lab/2/SEATS" ] || fail "the board made no SEATS folders"

# The seats: one tmux server, a window each.
S="clv-e2e-$$-board-seats"
st() { tmux -L "$S" "$@"; }
trap 'st kill-server 2>/dev/null || true; e2e_cleanup' EXIT
seats=20
for n in $(seq 1 $seats); do
    class=$((2 - n % 2))
    cmd="export LANG=C.UTF-8 LC_ALL=C.UTF-8; cd $lab/$class && $CLAVITOR drills --sound=off --printer=none; echo EXIT=\$?; exec sleep 600"
    if [ "$n" = 1 ]; then
        st -f /dev/null new-session -d -s s -x 80 -y 25 -n w1 "$cmd"
    else
        st new-window -d -t s -n "w$n" "$cmd"
    fi
done
st set-option -g status off >/dev/null
seat_screen() { st capture-pane -p -t "s:w$1"; }
# all_show TEXT: every seat's screen shows TEXT (within 20 s), then a moment.
all_show() {
    local text=$1 n i
    for n in $(seq 1 $seats); do
        for ((i = 0; i < 400; ++i)); do
            seat_screen "$n" | grep -qF -- "$text" && break
            sleep 0.05
        done
        seat_screen "$n" | grep -qF -- "$text" || fail "seat $n does not show '$text'"
    done
    sleep 0.2
}
all_keys() {
    local n
    for n in $(seq 1 $seats); do st send-keys -t "s:w$n" "$@"; done
}
# board_shows TEXT: within a second.
board_shows() {
    local i
    for ((i = 0; i < 20; ++i)); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "the board did not show '$1' within a second"
}

all_show "W    Word Zinger"
all_keys Space
all_show "Options in Effect"
all_keys Space
all_show "Name on disk?  Y/N"
all_keys n
all_show "Type EXACT name and press Enter."
# Students SA to ST, a seat each.
name_of() { printf "S\\x$(printf '%x' $((64 + $1)))"; }
for n in $(seq 1 $seats); do st send-keys -t "s:w$n" "$(name_of "$n")" Enter; done
all_show "Right Y/N?"
all_keys y
all_show "Type letter of topic desired."
board_shows "Clavitor board   20 seats, 1 need help"
row 3 | grep -qE '^1 +SA +DRILLS +[0-9]* *\* Ex 9 below target x2' ||
    fail "SA is not marked first: '$(row 3)'"
for n in SB SC SS ST; do screen | grep -qE "^[12] +$n +DRILLS" || fail "no row for $n"; done

# Every seat in exercise 1 at once, three lines skipped.
all_keys a
all_show " for Main Menu."
all_keys a
all_show "Press any key"
all_keys s
all_show "Line # 1"
for line in 2 3 4; do
    all_keys Enter
    all_show "Line # $line"
done
board_shows "Ex 1     4/24"
[ "$(screen | grep -cF 'Ex 1     4/24')" = 20 ] || fail "not every seat is at line 4"

# A seat killed is shown as gone (its process ended on this machine).
victim=$(pgrep -f -n "clavitor drills" -P "$(st display-message -p -t s:w20 '#{pane_pid}')")
kill -9 "$victim"
for ((i = 0; i < 100; ++i)); do screen | grep -qE '^2 +ST .*gone' && break; sleep 0.05; done
screen | grep -qE '^2 +ST .*gone' || fail "the killed seat is not shown as gone"

# Hostile files in class 2's SEATS: named on the status line, harmless.
mkfifo "$lab/2/SEATS/fifo"
ln -s /dev/zero "$lab/2/SEATS/zero"
mkdir "$lab/2/SEATS/folder"
head -c 20000000 /dev/zero >"$lab/2/SEATS/huge"
head -c 3000 /dev/urandom >"$lab/2/SEATS/binary"
printf 'clavitor-se' >"$lab/2/SEATS/torn"
board_shows "Passed over: 2/SEATS/"
# The seats go on: one more line each, shown within a second.
for n in $(seq 1 19); do st send-keys -t "s:w$n" Enter; done
board_shows "Ex 1     5/24"
sleep 0.5
[ "$(screen | grep -cF 'Ex 1     5/24')" = 19 ] || fail "not every seat went on to line 5"
screen | grep -q $'\e' && fail "a control byte reached the board"

# Enter opens SA's page, Esc goes back, Esc quits. The selection stays on the
# seat that was read first, which may be any of them: PgUp takes it to the top.
keys PPage
keys Enter
wait_for " SA   class 1"
wait_for "Ex 9      12 wpm, 3 errors (below 20)"
wait_for "Keys missed most"
keys Escape
wait_for "Clavitor board   20 seats"
keys Escape
expect_restored
screen | grep -qxF 'EXIT=0' || fail "the board did not end with status 0"

# A seat ending normally takes its file with it.
seat_waits() {
    local i
    for ((i = 0; i < 200; ++i)); do seat_screen 1 | grep -qF -- "$1" && { sleep 0.2; return 0; }; sleep 0.05; done
    fail "seat 1 does not show '$1'"
}
st send-keys -t s:w1 Escape
seat_waits "Type letter of topic desired."
st send-keys -t s:w1 Escape
seat_waits "W    Word Zinger"
st send-keys -t s:w1 q
seat_waits "Y/N?"
st send-keys -t s:w1 y
seat_waits "EXIT="
grep -qs $'^student=SA\r$' "$lab"/1/SEATS/* && fail "SA's presence file stayed after its seat ended"
grep -D skip -qs $'^student=SB\r$' "$lab"/2/SEATS/* || fail "SB's presence file is not there"
echo PASS
