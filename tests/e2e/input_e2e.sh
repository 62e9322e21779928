#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Typed bytes the terminal layer must take apart: a key that comes as ESC and
# more (Alt+a) is one other key, never Esc and then its letter; invalid UTF-8
# loses only its bad bytes; mouse reports and sequences no key sends leave
# nothing on the screen. Each exact byte string goes in with send-keys -H.
. "$(dirname "$0")/lib.sh"

hex() { keys -H "$@"; }

"$CLAVITOR" --init "$E2E_DIR/class" >/dev/null

# KEYTOUR's title waits for Enter, and Esc there leads to HELLO.
start 80 25 "cd class && $CLAVITOR --sound=off keytour"
prompt " Keyboard Introduction "
hex 1b 61
sleep 0.5
screen | grep -qF "Introduction Menu" && fail "Alt+a was taken for Esc"
screen | grep -qF " Keyboard Introduction " || fail "Alt+a left the title"
keys Enter
prompt "The Enter key is also on the right-hand side."
screen | grep -qF "Introduction Menu" && fail "Alt+a's letter reached a later wait"
# A lone Esc is still Esc.
hex 1b
prompt "Introduction Menu"
quit_suite

# DRILLS' name entry: a paste with a bad byte first, a mouse report and an
# unknown sequence among the letters.
start 80 25 "cd class && $CLAVITOR --sound=off drills"
prompt "W    Word Zinger"
keys Space
prompt "Options in Effect"
keys Space
prompt "disk?"
keys n
prompt "EXACT"
hex ff 4a 41
hex 1b 5b 3c 30 3b 31 30 3b 35 4d
hex 4e 1b 5b 39 39 78 45
wait_for "JANE"
screen | grep -qF "[<0;10;5M" && fail "a mouse report was shown as text"
screen | grep -qF "99x" && fail "an unknown sequence was shown as text"
screen | grep -qE "^ *JANE_{8} *$" || fail "the entry is not JANE"
echo PASS
