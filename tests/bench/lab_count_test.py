#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""bench/lab_server.py's count of the results recorded, right after the board
stops.

The bench drains the board's pty in a thread of its own process and counts
each class's REPORT.STU and HISTORY.STU as soon as the board is stopped. The
files opened for the count take the lowest free descriptor numbers, the one
the board's pty had among them; a drain thread still running then reads the
class file in the count's place, and the class counts none. Each round here
starts a program on a drained pty, stops it, and counts a lab of three full
classes at once.

Usage: lab_count_test.py SOURCE_ROOT
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(sys.argv[1], "bench"))
import lab_server  # noqa: E402
import pty_peers  # noqa: E402
from lab_driver import seat_name  # noqa: E402

CLASSES = 3
ROUNDS = 1000


def register(names):
    """A REPORT.STU of 15 entries, each with one exercise 1 result."""
    out = ""
    for name in names:
        out += f'"{name}"\r\n' + "1,20,3\r\n" + "0,0,0\r\n" * 9
    return out.encode("latin-1")


def history(names):
    return "".join(f"2026-03-02T10:15:00+01:00,{name},1,20,3,120,pupil,lab-3,\r\n"
                   for name in names).encode("latin-1")


def main():
    names = [seat_name(i) for i in range(15 * CLASSES)]
    with tempfile.TemporaryDirectory(prefix="clv-count-") as lab:
        for c in range(CLASSES):
            d = os.path.join(lab, str(c + 1))
            os.mkdir(d)
            mine = names[15 * c:15 * c + 15]
            with open(os.path.join(d, "REPORT.STU"), "wb") as f:
                f.write(register(mine))
            with open(os.path.join(d, "HISTORY.STU"), "wb") as f:
                f.write(history(mine))
        whole = (len(names), len(names))
        if lab_server.recorded(lab, names) != whole:
            print("the fixture itself does not count whole")
            return 1
        short = []
        for k in range(ROUNDS):
            board = lab_server.BoardPage(pty_peers.Seat(
                {"name": "board", "cwd": lab, "argv": ["sleep", "60"]}))
            board.stop()
            got = lab_server.recorded(lab, names)
            if got != whole:
                short.append((k, got))
        if short:
            print(f"{len(short)} of {ROUNDS} counts short of {whole} (register, history) "
                  f"right after the board stopped, e.g. {short[:3]}")
            return 1
    print(f"{ROUNDS} counts right after the board stopped, each {whole}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
