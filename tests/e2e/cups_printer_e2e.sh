#!/usr/bin/env bash
# Printing through a real CUPS scheduler of the test's own: a ready queue takes
# one print run as one text job; a stopped, refusing, unknown or unreachable
# queue reads not ready and nothing is printed.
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

not_ready() {
    local option=$1 what=$2 before
    before=$(stat -c %s "$printed")
    if "$CLAVITOR" --workbook --printer="$option" 2>"$dir/err"; then
        fail "$what: printed"
    fi
    grep -q "not ready" "$dir/err" || fail "$what: $(cat "$dir/err")"
    sleep 0.3
    [ "$(stat -c %s "$printed")" -eq "$before" ] || fail "$what: something was printed"
}

cupsdisable room12
not_ready cups:room12 "a stopped queue"
cupsenable room12
cupsreject room12
not_ready cups:room12 "a queue refusing jobs"
cupsaccept room12
not_ready cups:nosuch "an unknown queue"
"$CLAVITOR" --workbook --printer=cups:room12 >/dev/null || fail "the queue did not come back"
"$root/scripts/cupsd-test" stop "$dir/cups"
not_ready cups:room12 "no scheduler"
echo PASS
