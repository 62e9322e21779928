#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Where a seat's private memory goes: one `clavitor drills` on a pty of its own
(bench/pty_peers.py's Seat), its anonymous resident pages from /proc/PID/smaps
grouped by mapping, at the bulletin board and after typing half a line of
exercise 1; the same, in the same run, for GNU Typist (a drill of exercise 1's
first eight lines, as bench/lab_server.py runs it) after the same keys, and for
bench/curses_floor (ncursesw moving a caret) when given. The last table puts
the three side by side, with RssAnon and Pss from /proc/PID/status and
smaps_rollup.

Usage: bench/seat_memory.py CLAVITOR [CURSES_FLOOR]
RUNS=N in the environment repeats the whole (1); each run prints its tables.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pty_peers
from lab_driver import write_gtypist_drill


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


def show(title, groups, totals):
    print(f"{title}: {sum(groups.values())} kB anonymous "
          f"(RssAnon {totals.get('RssAnon', '?')} kB, Pss {totals.get('Pss', '?')} kB)")
    for k, v in sorted(groups.items(), key=lambda kv: -kv[1]):
        print(f"  {v:6} kB  {k}")


def measure(seat, program, title, columns):
    groups = anon_by_mapping(seat.pid, program)
    totals = pty_peers.memory_kb(seat.pid)
    show(title, groups, totals)
    columns.append((title.split()[0], groups, totals))


def side_by_side(columns):
    names = sorted({k for _, groups, _ in columns for k in groups},
                   key=lambda k: -max(g.get(k, 0) for _, g, _ in columns))
    width = max(len(n) for n in names + ["RssAnon (status)"])
    print(f"{'kB':<{width}}" + "".join(f"{c[0]:>14}" for c in columns))
    for n in names:
        print(f"{n:<{width}}" + "".join(f"{c[1].get(n, 0):>14}" for c in columns))
    print(f"{'anonymous, summed':<{width}}" + "".join(f"{sum(c[1].values()):>14}" for c in columns))
    for key in ("RssAnon", "Pss"):
        print(f"{key + ' (status)' if key == 'RssAnon' else key:<{width}}"
              + "".join(f"{c[2].get(key, 0):>14}" for c in columns))


def after_keys(spec, ready, keys, title, columns):
    """A peer started on a pty of its own, measured after `keys` once it shows `ready`."""
    seat = pty_peers.Seat(spec)
    try:
        seat.wait_text(ready)
        seat.quiet(0.3)
        for key in keys:
            seat.key(key)
        time.sleep(0.3)
        measure(seat, spec["argv"][0], title, columns)
    finally:
        seat.close()


def one_run(clavitor, floor, gtypist):
    work = tempfile.mkdtemp(prefix="clv-mem-")
    columns = []
    try:
        cls = os.path.join(work, "class")
        subprocess.run([clavitor, "--init", cls], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(cls, "BEGa"), "rb") as f:
            lines = [x.rstrip() for x in f.read().decode("ascii").split("\r\n")]
        line = lines[0]
        seat = pty_peers.Seat({"name": "clavitor", "cwd": cls,
                               "argv": [clavitor, "drills", "--sound=off", "--printer=none"]})
        try:
            seat.wait_text("Zinger")
            seat.quiet(0.3)
            show("clavitor at the bulletin board", anon_by_mapping(seat.pid, clavitor),
                 pty_peers.memory_kb(seat.pid))
            seat.steps([("Zinger", " "), ("Options", " "), ("disk?", "n"), ("EXACT", "JANE\r"),
                        ("Right", "y"), ("Topics", "a"), (None, "a"), ("Exercise", " "),
                        ("Line", None)])
            for key in line[:30]:
                seat.key(key)
            time.sleep(0.3)
            measure(seat, clavitor, "clavitor typing exercise 1", columns)
        finally:
            seat.close()
        if gtypist:
            typ = os.path.join(work, "lines.typ")
            write_gtypist_drill(typ, lines)
            after_keys({"name": "gtypist", "cwd": work, "argv": [gtypist, typ]}, "Drill",
                       line[:30], "gtypist after 30 keys", columns)
        if floor:
            after_keys({"name": "floor", "cwd": work, "argv": [floor]}, "Line",
                       line[:30], "curses_floor after 30 keys", columns)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    side_by_side(columns)


def main():
    clavitor = os.path.abspath(sys.argv[1])
    floor = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    gtypist = shutil.which("gtypist")
    print(f"load average {os.getloadavg()[0]:.2f} before")
    for _ in range(int(os.environ.get("RUNS", "1"))):
        one_run(clavitor, floor, gtypist)
    print(f"load average {os.getloadavg()[0]:.2f} after")


if __name__ == "__main__":
    main()
