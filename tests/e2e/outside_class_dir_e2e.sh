#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started outside a class directory, clavitor says which file is missing and
# what to do, without taking the terminal, and exits with status 2.
. "$(dirname "$0")/lib.sh"

start 80 25 "$CLAVITOR --sound=off --printer=none"
wait_for "EXIT="
screen | grep -qF "clavitor: no CONTROLS file here, so this is not a class directory:" ||
    fail "the missing file is not named"
screen | grep -qxF "  $E2E_DIR" || fail "the directory is not named as it is"
screen | grep -qF "with 'clavitor --init DIR' first." || fail "no word on what to do"
grep -q "EXIT=2" <<<"$(screen)" || fail "exit status not 2"
[ "$(pane_flag alternate_on)" = 0 ] || fail "the terminal was taken"
expect_restored

# DRILLS needs its register and menus too.
"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
rm "$E2E_DIR/class/SUBMENU"
start 80 25 "cd class && $CLAVITOR drills --sound=off --printer=none"
wait_for "EXIT="
screen | grep -qF "no SUBMENU file here" || fail "the missing SUBMENU is not named"
grep -q "EXIT=2" <<<"$(screen)" || fail "exit status not 2"
echo PASS
