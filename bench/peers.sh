#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Clavitor side by side with GNU Typist and typespeed (other terminal typing
# programs, used only as yardsticks) and `cat` in raw mode: installs the peers
# and the tools that count (strace for system calls, valgrind for instructions)
# when missing, builds clavitor and bench/curses_floor (the least an ncursesw
# program does for a key) and prints the table of bench/peers.py.
# RUNS=N in the environment sets the number of interleaved runs (5).
set -euo pipefail
CLAVITOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/setup.sh
. "$CLAVITOR_ROOT/scripts/setup.sh"
clavitor_install "${CLAVITOR_PACKAGES[@]}" gtypist typespeed python3 strace valgrind tmux
clavitor_build build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLAVITOR_TESTS=OFF -DCLAVITOR_BENCH=ON
exec /usr/bin/python3 "$CLAVITOR_ROOT/bench/peers.py" "$CLAVITOR_ROOT/build-bench/clavitor" \
    "$CLAVITOR_ROOT/build-bench/bench/curses_floor"
