#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `clavitor lettrix` with a damaged CONTROLS: the error screen names the file
# and offers Esc; with CONTROLS mended meanwhile, Esc leads to HELLO's menu and
# Quit ends the suite.
. "$(dirname "$0")/lib.sh"

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null
cp "$E2E_DIR/class/CONTROLS" "$E2E_DIR/CONTROLS.whole"
printf '1,1,0\r\n' >"$E2E_DIR/class/CONTROLS"

start 80 25 "cd class && $CLAVITOR --sound=off lettrix"
prompt "CONTROLS is damaged.  Ask your instructor."
expect_row 9 "         A computer error has just occurred."
expect_row 16 "         Esc for the main program selection menu."
cp "$E2E_DIR/CONTROLS.whole" "$E2E_DIR/class/CONTROLS"
keys Escape
prompt "Introduction Menu"
quit_suite
echo PASS
