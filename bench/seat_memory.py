#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Where a seat's private memory goes: one `clavitor drills` on a pty of its own
(bench/pty_peers.py's Seat), its anonymous resident pages from /proc/PID/smaps
grouped by mapping, at the bulletin board and after typing half a line of
exercise 1; the same for bench/curses_floor (ncursesw moving a caret) and GNU
Typist when given.

Usage: bench/seat_memory.py CLAVITOR [CURSES_FLOOR]
"""

import os
import subprocess
import sys
import tempfile
import time

import pty_peers


def anon_by_mapping(pid, program):
    """kB of anonymous resident pages, by what the mapping is."""
    groups = {}
    name = ""
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if "-" in fields[0] and len(fields) >= 5 and not fields[0].endswith(":"):
                path = fields[5] if len(fields) > 5 else ""
                perms = fields[1]
                if path == "[heap]":
                    name = "heap (brk)"
                elif path == "[stack]":
                    name = "stack"
                elif path.startswith("[v"):
                    name = "vdso, vvar"
                elif path == "":
                    name = "anonymous mappings (mmap)"
                elif os.path.basename(path) == os.path.basename(program):
                    name = f"program's own data ({perms})"
                else:
                    name = f"{os.path.basename(path).split('.so')[0]} data ({perms})"
            elif fields[0] == "Anonymous:":
                groups[name] = groups.get(name, 0) + int(fields[1])
    return {k: v for k, v in groups.items() if v}


def show(title, groups):
    print(f"{title}: {sum(groups.values())} kB anonymous")
    for k, v in sorted(groups.items(), key=lambda kv: -kv[1]):
        print(f"  {v:6} kB  {k}")


def main():
    clavitor = os.path.abspath(sys.argv[1])
    floor = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    work = tempfile.mkdtemp(prefix="clv-mem-")
    cls = os.path.join(work, "class")
    subprocess.run([clavitor, "--init", cls], check=True, stdout=subprocess.DEVNULL)
    line = open(os.path.join(cls, "BEGa"), "rb").readline().decode().rstrip()
    seat = pty_peers.Seat({"name": "clavitor", "cwd": cls,
                           "argv": [clavitor, "drills", "--sound=off", "--printer=none"]})
    try:
        seat.wait_text("Zinger")
        seat.quiet(0.3)
        show("clavitor at the bulletin board", anon_by_mapping(seat.pid, clavitor))
        seat.steps([("Zinger", " "), ("Options", " "), ("disk?", "n"), ("EXACT", "JANE\r"),
                    ("Right", "y"), ("Topics", "a"), (None, "a"), ("Exercise", " "),
                    ("Line", None)])
        for key in line[:30]:
            seat.key(key)
        time.sleep(0.3)
        show("clavitor typing exercise 1", anon_by_mapping(seat.pid, clavitor))
    finally:
        seat.close()
    if floor:
        seat = pty_peers.Seat({"name": "floor", "cwd": work, "argv": [floor]})
        try:
            seat.wait_text("Line")
            for key in line[:30]:
                seat.key(key)
            time.sleep(0.3)
            show("curses_floor after 30 keys", anon_by_mapping(seat.pid, floor))
        finally:
            seat.close()
    subprocess.run(["rm", "-rf", work], check=False)


if __name__ == "__main__":
    main()
