#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes app/code_order.txt: the functions of `clavitor` that a run calls from
its start through the first menu to typing a drill line. Those a typed key
calls come first, then the others in the order callgrind first meets them. The
link lays them out side by side at the start of the program's code, so the few
blocks of pages a typing run maps hold all of it, and a key's own code sits in
a few pages of its own (after a wait, a key finds little of the program in the
processor's caches and address translations).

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
# typing a drill line (those a typed key calls first), laid out first in the
# program's code by the linker.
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
            seat.quiet(1.0, 10)
            subprocess.run(["callgrind_control", "--dump", str(seat.pid)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            seat.quiet(1.0, 10)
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
        # Dump 1 holds the run up to the drill line, dump 2 the keys typed on it.
        dumps = sorted((n for n in os.listdir(work) if n.startswith("callgrind.out.")),
                       key=lambda n: int(n.rsplit(".", 1)[1]))
        by_dump = [functions(os.path.join(work, n), clavitor) for n in dumps]
        names = [n for dump in reversed(by_dump) for n in dump]
    with open(out_file, "w") as f:
        f.write(HEADER)
        f.write("".join(f"{n}\n" for n in dict.fromkeys(names)))
    print(f"{out_file}: {len(dict.fromkeys(names))} functions")


def functions(path, clavitor):
    """The named functions of `clavitor` in one callgrind dump, in its order."""
    names = []
    current_object = ""
    with open(path) as f:
        for line in f:
            if line.startswith("ob="):
                current_object = line[3:].strip()
            elif line.startswith("fn=") and current_object == clavitor:
                # Callgrind tells apart a recursive call's cycles with a
                # suffix; addresses stand for functions it had no name for.
                symbol = line[3:].strip().split("'")[0]
                if not symbol.startswith(("0x", "(")):
                    names.append(symbol)
    return names


if __name__ == "__main__":
    main()
