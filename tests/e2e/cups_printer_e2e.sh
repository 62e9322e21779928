#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Printing through a real CUPS scheduler of the test's own: a ready queue takes
# one print run as one text job; a stopped, refusing, unknown or unreachable
# queue reads not ready, nothing is printed and the error names the queue.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d /tmp/clv-cups.XXXXXX)
chmod 0755 "$dir"
cleanup() {
    "$root/scripts/cupsd-test" stop "$dir/cups" || true
    rm -rf "$dir"
}
trap cleanup EXIT
PATH=$PATH:/usr/sbin
status=0
CUPS_SERVER=$("$root/scripts/cupsd-test" start "$dir/cups" room12) || status=$?
[ "$status" -eq 77 ] && { echo "SKIP: no CUPS scheduler installed"; exit 77; }
[ "$status" -eq 0 ] || { echo "FAIL: cupsd did not start"; exit 1; }
export CUPS_SERVER
printed="$dir/cups/out/printed.txt"

fail() { echo "FAIL: $*"; exit 1; }

# wait_printed BYTES: until the backend has written that much.
wait_printed() {
    for _ in $(seq 200); do
        [ "$(stat -c %s "$printed")" -ge "$1" ] && return 0
        sleep 0.05
    done
    fail "the job did not reach the printer ($(stat -c %s "$printed") of $1 bytes)"
}

cd "$dir"
"$CLAVITOR" --workbook >"$dir/workbook.txt"
size=$(stat -c %s "$dir/workbook.txt")
[ "$size" -gt 1000 ] || fail "no workbook to print"

# A ready queue: one job holding every line.
"$CLAVITOR" --workbook --printer=cups:room12 || fail "printing to a ready queue failed"
wait_printed "$size"
cmp -s "$printed" "$dir/workbook.txt" || fail "the printed text differs from the workbook"
jobs=$(lpstat -W completed -o room12 | wc -l)
[ "$jobs" -eq 1 ] || fail "$jobs jobs, not 1"

# The default destination.
lpadmin -d room12
"$CLAVITOR" --workbook --printer=cups || fail "printing to the default destination failed"
wait_printed $((2 * size))

# not_ready OPTION WHAT SAID: nothing printed, and the one line of error is SAID.
not_ready() {
    local option=$1 what=$2 said=$3 before
    before=$(stat -c %s "$printed")
    if "$CLAVITOR" --workbook --printer="$option" 2>"$dir/err"; then
        fail "$what: printed"
    fi
    [ "$(cat "$dir/err")" = "clavitor: the workbook was not printed: $said" ] ||
        fail "$what: $(cat "$dir/err")"
    sleep 0.3
    [ "$(stat -c %s "$printed")" -eq "$before" ] || fail "$what: something was printed"
}

cupsdisable room12
not_ready cups:room12 "a stopped queue" "the CUPS printer 'room12' is stopped or refuses jobs."
cupsenable room12
cupsreject room12
not_ready cups:room12 "a queue refusing jobs" "the CUPS printer 'room12' is stopped or refuses jobs."
cupsaccept room12
not_ready cups:nosuch "an unknown queue" "the CUPS printer 'nosuch' was not found (is CUPS installed and running, and the printer set up?)."
"$CLAVITOR" --workbook --printer=cups:room12 >/dev/null || fail "the queue did not come back"

# QUORB's printed report of all students, run in tmux: one job with its heading.
if command -v tmux >/dev/null 2>&1; then
    "$CLAVITOR" --init "$dir/class" >/dev/null
    {
        printf '"ANNA"\r\n9,18,3\r\n'
        for _ in $(seq 9); do printf '0,0,0\r\n'; done
        printf '"BERT"\r\n1,12,10\r\n'
        for _ in $(seq 9); do printf '0,0,0\r\n'; done
        for _ in $(seq 13); do
            printf '""\r\n'
            for _ in $(seq 10); do printf '0,0,0\r\n'; done
        done
    } >"$dir/class/REPORT.STU"
    tmx() { tmux -L "clv-cups-$$" "$@"; }
    trap 'tmx kill-server 2>/dev/null || true; cleanup' EXIT
    tmx -f /dev/null new-session -d -s q -x 80 -y 25 -c "$dir/class" \
        "export LANG=C.UTF-8 CUPS_SERVER=$CUPS_SERVER; $CLAVITOR quorb --sound=off --printer=cups:room12; sleep 600"
    wait_screen() {
        for _ in $(seq 200); do
            tmx capture-pane -p -t q | grep -qF -- "$1" && { sleep 0.2; return 0; }
            sleep 0.05
        done
        tmx capture-pane -p -t q
        fail "QUORB did not show '$1'"
    }
    before=$(stat -c %s "$printed")
    jobs_before=$(lpstat -W completed -o room12 | wc -l)
    wait_screen "Type name and press Enter."
    tmx send-keys -t q -l clavitor
    tmx send-keys -t q Enter
    wait_screen "Command Module"
    for answer in a y n y y; do
        tmx send-keys -t q "$answer"
        sleep 0.3
    done
    wait_screen "Progress report  Y/N?"
    for _ in $(seq 200); do
        [ "$(lpstat -W completed -o room12 | wc -l)" -gt "$jobs_before" ] && break
        sleep 0.05
    done
    sleep 0.3
    jobs=$(($(lpstat -W completed -o room12 | wc -l) - jobs_before))
    [ "$jobs" -eq 1 ] || fail "QUORB's report made $jobs jobs, not 1"
    report=$(tail -c +$((before + 1)) "$printed")
    grep -qF -- " - - - -  Progress Report Card   - - - -" <<<"$report" || fail "no report heading: $report"
    grep -qx "ANNA" <<<"$report" && grep -qx "BERT" <<<"$report" || fail "the students are not all printed: $report"
    tmx kill-server
fi
"$root/scripts/cupsd-test" stop "$dir/cups"
not_ready cups:room12 "no scheduler" "the CUPS printer 'room12' was not found (is CUPS installed and running, and the printer set up?)."
echo PASS
