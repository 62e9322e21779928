#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary while another process holds the class lock: DRILLS names the
# wait on its bottom row after two seconds (no blank screen), then reaches its
# bulletin board by itself once the lock is let go, the row given back.
. "$(dirname "$0")/lib.sh"

command -v python3 >/dev/null || { echo "SKIP: python3 is missing (it holds the lock)"; exit 77; }
"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
# An fcntl record lock, as another seat's write takes it, held until told.
python3 - "$E2E_DIR/class/.LOCK" "$E2E_DIR/held" "$E2E_DIR/release" <<'PY' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o644)
fcntl.lockf(fd, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
while not os.path.exists(sys.argv[3]):
    time.sleep(0.05)
PY
holder=$!
for ((i = 0; i < 100; ++i)); do [ -e "$E2E_DIR/held" ] && break; sleep 0.05; done
[ -e "$E2E_DIR/held" ] || fail "the lock holder did not start"

start 80 25 "cd class && $CLAVITOR drills --sound=off"
wait_for "Another seat is saving.  Waiting...  (Esc: stop waiting)" 10
[ "$(row 25)" = "Another seat is saving.  Waiting...  (Esc: stop waiting)" ] ||
    fail "the notice is not on the bottom row"
screen | grep -qF "Word Zinger" && fail "the board came up while the lock was held"
touch "$E2E_DIR/release"
wait "$holder"
prompt "W    Word Zinger"
screen | grep -qF "Another seat" && fail "the notice stayed after the lock was let go"
quit_suite
echo PASS
