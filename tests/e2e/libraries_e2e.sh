#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shipped program loads only the libraries it needs from its start: the C
# library and ncursesw (with tinfo); libsodium comes with the first password. The C++ library is linked in,
# and nothing needs the maths library (machine/rounding.h rounds); SDL2, libcups
# libX11 and libsodium are opened only when sound, a CUPS printer, X or a
# password is first wanted.
set -euo pipefail
: "${CLAVITOR:?}"
needed=$(readelf -d "$CLAVITOR" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if grep -q '^libasan' <<<"$needed"; then
    echo "sanitizer build: its run-time libraries are expected"
    exit 77
fi
status=0
while read -r lib; do
    case "$lib" in
        libc.so.* | ld-linux*.so.* | libncursesw.so.* | libtinfo.so.*) ;;
        *) echo "FAIL: $CLAVITOR needs $lib at start"; status=1 ;;
    esac
done <<<"$needed"
[ "$status" -eq 0 ] || exit "$status"

# The password library is opened at the first password checked: QUORB's gate
# waiting for it has not loaded it, the gate passed has.
command -v tmux >/dev/null 2>&1 || { echo "PASS (tmux is missing: libsodium's loading not watched)"; exit 0; }
. "$(dirname "$0")/lib.sh"
"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
start 80 25 "cd class && $CLAVITOR quorb --sound=off --printer=none"
wait_for "Type name and press Enter."
pid=$(program_pid)
[ -n "$pid" ] || fail "no clavitor process"
grep -q libsodium "/proc/$pid/maps" && fail "libsodium is loaded before any password is checked"
sleep 0.2
keys -l "clavitor"
keys Enter
wait_for "Command Module"
grep -q libsodium "/proc/$pid/maps" || fail "libsodium is not loaded after the gate"
echo PASS
