#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every way out gives the terminal back: SIGTERM, SIGINT and SIGQUIT (also
# typed, as Ctrl+C and Ctrl+\) end the program with the signal's status; a
# terminal that goes away ends it at once.
. "$(dirname "$0")/lib.sh"

for how in TERM INT QUIT key:03:INT key:1c:QUIT; do
    sig=${how##*:}
    # No core file from the quit signal in the test directory; the shell around
    # the program outlives a signal typed at the keyboard, which reaches it too.
    start 80 25 "ulimit -c 0; trap : INT QUIT; $PROBE --sound=off --printer=none"
    wait_for "PROBE READY"
    pid=$(program_pid)
    [ -n "$pid" ] || fail "no program process"
    if [ "${how%%:*}" = key ]; then
        how=${how#key:}
        tm send-keys -t e2e -H "${how%%:*}"
    else
        kill -"$sig" "$pid"
    fi
    wait_gone "$pid"
    expect_restored
    want=$((128 + $(kill -l "$sig")))
    screen | grep -q "EXIT=$want" || fail "$sig: exit status is not $want"
    # Nothing of the last screen is left behind after a signal.
    screen | grep -qF "PROBE READY" && fail "$sig: the screen stayed"
    tm kill-server
done

# The same during a pause, where no key is being read.
start 80 25 "$PROBE --sound=off --printer=none"
wait_for "PROBE READY"
pid=$(program_pid)
keys p
sleep 0.2
kill -TERM "$pid"
wait_gone "$pid" 1
expect_restored
tm kill-server

# A program stuck outside any wait: the first SIGINT is not acted on, the
# second restores the terminal and ends the process.
start 80 25 "$PROBE --sound=off --printer=none"
wait_for "PROBE READY"
pid=$(program_pid)
keys l
wait_for "LOOPING"
kill -INT "$pid"
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "the loop ended at the first signal"
kill -INT "$pid"
wait_gone "$pid" 2
expect_restored
screen | grep -q "EXIT=130" || fail "stuck: exit status is not 130"
tm kill-server

# The terminal goes away: the program ends instead of spinning.
start 80 25 "$PROBE --sound=off --printer=none"
wait_for "PROBE READY"
pid=$(program_pid)
tm kill-pane -t e2e
wait_gone "$pid" 2
echo PASS
