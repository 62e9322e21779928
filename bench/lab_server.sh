#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What one core of a lab server pays a seat (bench/lab_server.py): installs GNU
# Typist and typespeed (other terminal typing programs, used only as
# yardsticks) when missing, builds clavitor and runs the seats. SEATS, RUNS,
# SECONDS_TYPED, SEAT_CORE, PEER_SEATS, BREAKDOWN and KEEP_LAB in the environment
# change the run (see lab_server.py);
# --board adds the live board on the seats' core where clavitor has one.
set -euo pipefail
CLAVITOR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=../scripts/setup.sh
. "$CLAVITOR_ROOT/scripts/setup.sh"
clavitor_install "${CLAVITOR_PACKAGES[@]}" gtypist typespeed python3 util-linux
clavitor_build build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLAVITOR_TESTS=OFF -DCLAVITOR_BENCH=ON
exec /usr/bin/python3 "$CLAVITOR_ROOT/bench/lab_server.py" "$@" "$CLAVITOR_ROOT/build-bench/clavitor"
