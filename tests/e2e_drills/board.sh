#!/bin/bash
# DRILLS on the real terminal: in a fresh class directory, inside tmux at 80x25,
# the bulletin board, the options screen, Esc back to the board, then Q and Y
# end the program with "Happy Keyboarding" and the terminal as it was.
# Usage: board.sh PATH-TO-CLAVITOR
set -u

bin=${1:?usage: board.sh PATH-TO-CLAVITOR}
bin=$(realpath -- "$bin")
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
fi

work=$(mktemp -d)
sock="clv-e2e-drills-$$"
cleanup() {
    tmux -L "$sock" kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "---- screen ----"
    tmux -L "$sock" capture-pane -p -t drills 2>/dev/null
    echo "----------------"
    exit 1
}

screen() { tmux -L "$sock" capture-pane -p -t drills; }

# Wait up to 10 s for a text on the screen.
wait_for() {
    local text=$1
    for _ in $(seq 100); do
        if screen | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
    done
    fail "never saw: $text"
}

"$bin" --init "$work/class" >/dev/null || fail "clavitor --init failed"

cat >"$work/run.sh" <<RUN
cd "$work/class" || exit 1
stty -g >"$work/stty.before"
"$bin" --sound=off --printer=none drills
echo "EXIT=\$?"
stty -g >"$work/stty.after"
exec sleep 600
RUN

tmux -L "$sock" -f /dev/null new-session -d -s drills -x 80 -y 25 "bash --noprofile --norc $work/run.sh" ||
    fail "tmux did not start"

wait_for " Instructor's Bulletin Board "
wait_for "W    Word Zinger"
wait_for "Press space bar to continue."

tmux -L "$sock" send-keys -t drills Space
wait_for "Options in Effect"
wait_for "Exam topics available?"
wait_for "Esc to back up."

tmux -L "$sock" send-keys -t drills Escape
wait_for " Instructor's Bulletin Board "
screen | grep -qF "Options in Effect" && fail "options screen still shown after Esc"

tmux -L "$sock" send-keys -t drills q
wait_for "Quit                  Y/N?"
tmux -L "$sock" send-keys -t drills y
wait_for "EXIT=0"

shown=$(screen)
grep -qF "Happy Keyboarding" <<<"$shown" || fail "no Happy Keyboarding after quitting"
grep -qF "Instructor's Bulletin Board" <<<"$shown" && fail "the board is still on the screen"
[ "$(tmux -L "$sock" display -p -t drills '#{alternate_on}')" = 0 ] || fail "still in the alternate screen"
cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal modes not restored"

echo "PASS"
