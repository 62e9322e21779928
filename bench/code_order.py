#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes app/code_order.txt: the functions of `clavitor` that a run calls from
its start through the first menu to typing a drill line, in the order callgrind
first meets them. The link lays them out side by side at the start of the
program's code, so the few blocks of pages a typing run maps hold all of it.

    bench/code_order.py build/clavitor app/code_order.txt

Needs valgrind. A function missing from the list only costs memory, never
behaviour, so the list is rewritten by hand when the code has moved on.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pty_peers  # noqa: E402

HEADER = """\
# Functions of `clavitor` a run calls from its start through the first menu to
# typing a drill line, laid out first in the program's code by the linker.
# Written by bench/code_order.py; a missing or stale name only costs memory.
"""


def main():
    clavitor = os.path.realpath(sys.argv[1])
    out_file = sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        spec = pty_peers.clavitor_spec("order", clavitor, work)
        profile = os.path.join(work, "callgrind.out")
        wrap = ["valgrind", "--tool=callgrind", "--demangle=no", "--compress-strings=no",
                f"--callgrind-out-file={profile}"]
        seat = pty_peers.Seat(spec, wrap)
        try:
            seat.steps(spec["menu"], timeout=120)
            seat.quiet(1.0, 10)
            seat.steps(spec["typing"], timeout=120)
            for key in "asdf jkl; asdf jkl;":
                seat.send(key)
                seat.pump(5.0)
                seat.quiet(0.05, 5)
            seat.quiet(1.0, 10)
            subprocess.run(["callgrind_control", "--dump", str(seat.pid)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            seat.quiet(1.0, 10)
        finally:
            seat.close()
        names = []
        for name in sorted(os.listdir(work)):
            if not name.startswith("callgrind.out."):
                continue
            current_object = ""
            with open(os.path.join(work, name)) as f:
                for line in f:
                    if line.startswith("ob="):
                        current_object = line[3:].strip()
                    elif line.startswith("fn=") and current_object == clavitor:
                        # Callgrind tells apart a recursive call's cycles with a
                        # suffix; addresses stand for functions it had no name for.
                        symbol = line[3:].strip().split("'")[0]
                        if not symbol.startswith(("0x", "(")):
                            names.append(symbol)
    with open(out_file, "w") as f:
        f.write(HEADER)
        f.write("".join(f"{n}\n" for n in dict.fromkeys(names)))
    print(f"{out_file}: {len(dict.fromkeys(names))} functions")


if __name__ == "__main__":
    main()
