# SPDX-License-Identifier: MIT
# Helpers of the end-to-end tests: each test has a tmux server of its own (its
# own -L socket), killed with the test's temporary directory when it exits.
set -euo pipefail
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is missing"
    exit 77
fi
# Each start gets a server of its own, so one that is still shutting down is
# never reused.
E2E_SOCKET_BASE="clv-e2e-$$-$(basename "$0" .sh)"
E2E_RUNS=0
E2E_SOCKET="$E2E_SOCKET_BASE-0"
E2E_DIR=$(mktemp -d /tmp/clv-e2e.XXXXXX)
e2e_cleanup() {
    local n
    for ((n = 1; n <= E2E_RUNS; ++n)); do
        tmux -L "$E2E_SOCKET_BASE-$n" kill-server 2>/dev/null || true
    done
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

tm() { tmux -L "$E2E_SOCKET" "$@"; }

# start COLS ROWS COMMAND: run COMMAND in a detached pane of that size, in the
# test directory, with a UTF-8 locale. After it ends the pane reports its exit
# status and whether the terminal modes came back, and then stays.
start() {
    local cols=$1 rows=$2
    shift 2
    E2E_RUNS=$((E2E_RUNS + 1))
    E2E_SOCKET="$E2E_SOCKET_BASE-$E2E_RUNS"
    tm -f /dev/null new-session -d -s e2e -x "$cols" -y "$rows" -c "$E2E_DIR" \
        "export LANG=C.UTF-8 LC_ALL=C.UTF-8; unset DISPLAY; $*; echo \"EXIT=\$?\"; echo \"MODES: \$(stty -a | tr ' ' '\\n' | grep -xE -- '-?(ixon|icanon|echo)' | tr '\\n' ' ')END\"; exec sleep 600"
    tm set-option -g status off >/dev/null
    tm resize-window -t e2e -x "$cols" -y "$rows" >/dev/null 2>&1 || true
}

screen() { tm capture-pane -p -t e2e; }
screen_with_colours() { tm capture-pane -p -e -t e2e; }
keys() { tm send-keys -t e2e "$@"; }
pane_pid() { tm display-message -p -t e2e '#{pane_pid}'; }
pane_flag() { tm display-message -p -t e2e "#{$1}"; }

fail() {
    echo "FAIL: $*"
    echo "---- screen ----"
    screen || true
    echo "----------------"
    exit 1
}

# wait_for TEXT [SECONDS]: until TEXT is on the screen.
wait_for() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; ++i)); do
        if screen | grep -qF -- "$text"; then return 0; fi
        sleep 0.05
    done
    fail "'$text' did not appear within ${limit}s"
}

# wait_row N TEXT [SECONDS]: until screen row N reads exactly TEXT (trailing
# blanks aside).
wait_row() {
    local n=$1 text=$2 limit=${3:-10} i
    for ((i = 0; i < limit * 20; ++i)); do
        [ "$(row "$n")" = "$text" ] && return 0
        sleep 0.05
    done
    fail "row $n did not become '$text' within ${limit}s"
}

# row N: the text of screen row N (1-based), trailing blanks removed.
row() { screen | sed -n "${1}p" | sed 's/ *$//'; }

expect_row() {
    local n=$1 want=$2 got
    got=$(row "$n")
    [ "$got" = "$want" ] || fail "row $n is '$got', not '$want'"
}

# The process the pane's shell runs (the program under test).
program_pid() {
    local shell
    shell=$(pane_pid)
    pgrep -P "$shell" | head -n 1
}

# wait_gone PID [SECONDS]
wait_gone() {
    local pid=$1 limit=${2:-5} i
    for ((i = 0; i < limit * 20; ++i)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
    fail "process $pid still runs after ${limit}s"
}

# After the program ended: the terminal is back in its ordinary modes.
expect_restored() {
    wait_for "EXIT="
    wait_for "MODES:"
    screen | grep -qxF 'MODES: ixon icanon echo END' || fail "terminal modes not restored"
    [ "$(pane_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
    [ "$(pane_flag cursor_flag)" = 1 ] || fail "cursor left hidden"
}

# prompt TEXT [SECONDS]: wait for TEXT, then a moment: the programs discard keys
# typed before they wait at a prompt.
prompt() {
    wait_for "$1" "${2:-10}"
    sleep 0.2
}

# At a menu that quits with Q and Y (the bulletin board, HELLO): leave the suite
# and check it ended well, with "Happy Keyboarding" left on the terminal.
quit_suite() {
    keys q
    prompt "Y/N?"
    keys y
    expect_restored
    screen | grep -qF "Happy Keyboarding" || fail "\"Happy Keyboarding\" did not stay on the terminal"
    screen | grep -q "EXIT=0" || fail "exit status not 0"
}
