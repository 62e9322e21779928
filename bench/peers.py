#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Clavitor side by side with two other terminal typing programs.

Two harnesses, each typing the first line of exercise 1 (61 of its 62 keys)
into `clavitor drills` (sound off), GNU Typist (a drill of the same line),
typespeed (its game) and `cat` in raw mode, key by key in turn so that all
four share the load of the machine, and each run RUNS times (5 by default,
interleaved) with the medians shown:

- in tmux: four 80x25 windows of one private server; CPU and context switches
  per key, echo latency added over `cat` (from `send-keys` on the control
  client to the pane's first `%output`), memory at the first menu, CPU in 10 s
  of waiting;
- on a pty of its own (bench/pty_peers.py): CPU per key, echo latency, bytes
  written per key, system calls and write calls per key (`strace -c`),
  instructions per key (callgrind: counts that do not move with the load) and
  VmHWM, RssAnon and Pss at the first menu and while typing.

When the path of bench/curses_floor is given, the direct-pty harness runs
again with that floor in GNU Typist's place (four programs, as in the main
runs, so that the gap between a program's keys is the same): the floor is the
least an ncursesw program does for a key (a caret moved along a row), which
shows what any program drawing through ncursesw pays, and a second table gives
Clavitor's figures beside it.

It prints one table of every figure with the ratios of Clavitor to the best
peer and to `cat`, the stripped size of each program's binary, and the load
average of the machine while it ran.

Usage: bench/peers.py [PATH-TO-CLAVITOR [PATH-TO-CURSES-FLOOR]]
(bench/peers.sh installs the peers, strace and valgrind, builds clavitor and
the floor, and runs this).
"""

import glob
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import pty_peers
from tmux_peers import (
    tmux,
    capture,
    wait_text,
    Control,
    switches,
    memory_kb,
    pane_of,
    KEY_GAP_S,
    WAIT_S,
)

RUNS = int(os.environ.get("RUNS", "5"))


def tmux_run(clavitor, typespeed, cls, typ, keys):
    """One run of the tmux harness: the figures of each program."""
    # Each program runs as the pane's own process (exec), so its pid is the pane's.
    tmux("new-session", "-d", "-s", "bench", "-x", "80", "-y", "25", "-n", "cat",
         "sh -c 'stty raw -echo; echo go; exec cat'")
    tmux("new-window", "-d", "-t", "bench:", "-n", "clavitor", "-c", cls,
         f"exec env TERM=tmux-256color '{clavitor}' drills --sound=off --printer=none")
    tmux("new-window", "-d", "-t", "bench:", "-n", "gtypist", f"exec gtypist '{typ}'")
    tmux("new-window", "-d", "-t", "bench:", "-n", "typespeed", f"exec '{typespeed}'")
    names = ["clavitor", "gtypist", "typespeed", "cat"]
    # Set only now: tmux 3.3 stops its server at a new window when this is set.
    tmux("set-option", "-g", "window-size", "manual")
    for name in names:
        tmux("resize-window", "-t", f"bench:{name}", "-x", "80", "-y", "25")
    panes = {name: pane_of(name) for name in names}
    try:
        return run(panes, keys)
    finally:
        tmux("kill-server", check=False)


def stripped_kb(path):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "stripped")
        subprocess.run(["strip", "-o", out, path], check=True)
        return os.path.getsize(out) / 1024


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    clavitor = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                               os.path.join(here, "..", "build", "clavitor"))
    floor = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    typespeed = shutil.which("typespeed") or "/usr/games/typespeed"
    gtypist = shutil.which("gtypist") or "/usr/bin/gtypist"
    for tool in (clavitor, typespeed, gtypist):
        if not os.access(tool, os.X_OK):
            sys.exit(f"peers: {tool} is missing (bench/peers.sh installs the peers)")
    load_before = os.getloadavg()

    work = tempfile.mkdtemp(prefix="clv-peers-")
    try:
        cls = os.path.join(work, "class")
        subprocess.run([clavitor, "--init", cls], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(cls, "BEGa"), "rb") as f:
            line = f.readline().decode("ascii").rstrip("\r\n ")
        keys = line[:-1]  # all but the last key: every program's line stays open
        typ = os.path.join(work, "line.typ")
        with open(typ, "w") as f:
            f.write(f"*:START\nD:{line}\n")

        tmux_runs = []
        for n in range(RUNS):
            # A fresh class each run: the register of the last one holds JANE.
            run_cls = os.path.join(work, f"class{n}")
            subprocess.run([clavitor, "--init", run_cls], check=True, stdout=subprocess.DEVNULL)
            tmux_runs.append(tmux_run(clavitor, typespeed, run_cls, typ, keys))
        tmux_fig = {name: {k: statistics.median(r[name][k] for r in tmux_runs)
                           for k in tmux_runs[0][name]} for name in tmux_runs[0]}

        specs = [pty_peers.clavitor_spec("clavitor", clavitor, work)] + pty_peers.peer_specs(typ)
        floor_fig = None
        if floor:
            floor_fig = floor_run(clavitor, floor, work, keys)
        pty_fig = pty_peers.run(specs, keys, runs=RUNS)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    load_after = os.getloadavg()
    sizes = {"clavitor": stripped_kb(clavitor), "gtypist": stripped_kb(gtypist),
             "typespeed": stripped_kb(typespeed), "cat": stripped_kb(shutil.which("cat"))}
    table(len(keys), tmux_fig, pty_fig, sizes, load_before, load_after)
    if floor_fig:
        floor_table(floor_fig, stripped_kb(floor))


def floor_run(clavitor, floor, work, keys):
    """Clavitor, bench/curses_floor, typespeed and cat on the direct pty, in runs of their own."""
    # Class directories of their own, apart from the main runs'.
    work = os.path.join(work, "floor")
    os.makedirs(work, exist_ok=True)
    specs = [pty_peers.clavitor_spec("clavitor", clavitor, work), pty_peers.floor_spec(floor),
             pty_peers.typespeed_spec(), pty_peers.cat_spec()]
    figures = pty_peers.run(specs, keys, runs=RUNS, counts=False)
    with tempfile.TemporaryDirectory(prefix="clv-floor-") as tmp:
        calls, writes = pty_peers.strace_run(specs[1], keys, os.path.join(tmp, "strace"))
        figures["floor"]["syscalls"] = calls
        figures["floor"]["writes"] = writes
        figures["floor"]["instructions"] = pty_peers.callgrind_run(
            specs[1], keys, os.path.join(tmp, "callgrind"))
    return figures


FLOOR_ROWS = [
    ("CPU per key, direct pty (us)", "cpu_us", "{:.0f}"),
    ("echo added over cat, direct pty (us)", "echo_added_us", "{:+.0f}"),
    ("VmHWM at the first menu (kB)", "hwm_menu", "{:,.0f}"),
    ("RssAnon at the first menu (kB)", "anon_menu", "{:,.0f}"),
    ("Pss at the first menu (kB)", "pss_menu", "{:,.0f}"),
]


def floor_table(fig, floor_kb):
    """Clavitor beside the least an ncursesw program does, from runs of their own."""
    for name in fig:
        fig[name]["echo_added_us"] = fig[name]["echo_us"] - fig["cat"]["echo_us"]
    print()
    print(f"the least an ncursesw program does for a key (bench/curses_floor), typed into "
          f"in GNU Typist's place; medians of {RUNS} runs")
    names = ("clavitor", "floor", "typespeed", "cat")
    print(f"{'figure':<40}" + "".join(f"{n:>12}" for n in names) + f"{'clavitor less floor':>21}")
    for label, key, fmt in FLOOR_ROWS:
        values = [fig[n][key] for n in names]
        more = values[0] - values[1]
        print(f"{label:<40}" + "".join(f"{fmt.format(v):>12}" for v in values) +
              f"{f'{more:+,.0f}':>21}")
    counted = fig["floor"]
    print(f"floor: {counted['instructions']:,.0f} instructions, {counted['syscalls']:.2f} system "
          f"calls and {counted['writes']:.2f} writes a key; stripped binary {floor_kb:,.0f} kB")


ROWS = [
    # (label, harness, key, format, lower is better)
    ("CPU per key, direct pty (us)", "pty", "cpu_us", "{:.0f}"),
    ("CPU per key, tmux (us)", "tmux", "cpu_us", "{:.0f}"),
    ("instructions per key (callgrind)", "pty", "instructions", "{:,.0f}"),
    ("echo latency, direct pty, median (us)", "pty", "echo_us", "{:.0f}"),
    ("echo added over cat, direct pty (us)", "pty", "echo_added_us", "{:+.0f}"),
    ("echo added over cat, tmux (us)", "tmux", "echo_added_us", "{:+.0f}"),
    ("bytes written per key", "pty", "bytes", "{:.1f}"),
    ("write calls per key", "pty", "writes", "{:.2f}"),
    ("system calls per key", "pty", "syscalls", "{:.2f}"),
    ("context switches per key, tmux", "tmux", "switches", "{:.2f}"),
    ("VmHWM at the first menu (kB)", "pty", "hwm_menu", "{:,.0f}"),
    ("VmHWM while typing (kB)", "pty", "hwm_typing", "{:,.0f}"),
    ("RssAnon at the first menu (kB)", "pty", "anon_menu", "{:,.0f}"),
    ("RssAnon while typing (kB)", "pty", "anon_typing", "{:,.0f}"),
    ("Pss at the first menu (kB)", "pty", "pss_menu", "{:,.0f}"),
    ("CPU in 10 s of waiting, tmux (ms)", "tmux", "idle_ms", "{:.3f}"),
    ("stripped binary (kB)", "size", None, "{:,.0f}"),
]


def table(n, tmux_fig, pty_fig, sizes, load_before, load_after):
    names = ["clavitor", "gtypist", "typespeed", "cat"]
    for fig in (tmux_fig, pty_fig):
        for name in names:
            if "echo_us" in fig[name]:
                fig[name]["echo_added_us"] = fig[name]["echo_us"] - fig["cat"]["echo_us"]
    print(f"{n} keys of one drill line, the programs typed into in turn; medians of {RUNS} "
          f"runs of each harness; load average {load_before[0]:.1f} before, "
          f"{load_after[0]:.1f} after")
    print(f"{'figure':<40}" + "".join(f"{name:>12}" for name in names) +
          f"{'x best peer':>12}{'x cat':>8}")
    for label, harness, key, fmt in ROWS:
        if harness == "size":
            values = sizes
        else:
            fig = tmux_fig if harness == "tmux" else pty_fig
            values = {name: fig[name].get(key, float("nan")) for name in names}
        cells = "".join(f"{fmt.format(values[name]):>12}" for name in names)
        mine = values["clavitor"]
        peers = [v for v in (values["gtypist"], values["typespeed"]) if v == v]  # not NaN
        best = min(peers) if peers else float("nan")
        vs_best = f"{mine / best:.2f}" if best > 0 else "-"  # NaN > 0 is false
        vs_cat = f"{mine / values['cat']:.2f}" if values["cat"] > 0 and key != "echo_added_us" else "-"
        print(f"{label:<40}{cells}{vs_best:>12}{vs_cat:>8}")


def run(panes, keys):
    """Type into the four panes; the figures of each."""
    # The first menus: memory is read there.
    wait_text("bench:cat", "go")
    wait_text("bench:clavitor", "Zinger")
    tmux("send-keys", "-t", "bench:clavitor", " ")
    wait_text("bench:clavitor", "Options")
    tmux("send-keys", "-t", "bench:clavitor", " ")
    wait_text("bench:clavitor", "disk?")
    tmux("send-keys", "-t", "bench:clavitor", "n")
    wait_text("bench:clavitor", "EXACT")
    tmux("send-keys", "-t", "bench:clavitor", "-l", "JANE")
    tmux("send-keys", "-t", "bench:clavitor", "Enter")
    wait_text("bench:clavitor", "Right")
    tmux("send-keys", "-t", "bench:clavitor", "y")
    wait_text("bench:clavitor", "Topics")
    wait_text("bench:gtypist", "Drill")
    wait_text("bench:typespeed", "Choose:")
    time.sleep(0.5)
    memory = {name: memory_kb(pid) for name, (_, pid) in panes.items()}

    # Into the typing: exercise 1's first line, gtypist's drill, typespeed's game.
    tmux("send-keys", "-t", "bench:clavitor", "a")
    time.sleep(0.2)
    tmux("send-keys", "-t", "bench:clavitor", "a")
    wait_text("bench:clavitor", "Exercise")
    tmux("send-keys", "-t", "bench:clavitor", " ")
    wait_text("bench:clavitor", "Line")
    tmux("send-keys", "-t", "bench:typespeed", "1")
    wait_text("bench:typespeed", "word list")
    tmux("send-keys", "-t", "bench:typespeed", "Enter")
    time.sleep(1.0)

    ctl = Control()
    ctl.drain(0.5)
    before = {n: (pty_peers.cpu_ns(pid), switches(pid)) for n, (_, pid) in panes.items()}
    latencies = {n: [] for n in panes}
    for key in keys:
        for name, (pane, _) in panes.items():
            t = ctl.latency(pane, key)
            if t is not None:
                latencies[name].append(t * 1e6)
            ctl.drain(KEY_GAP_S / len(panes))
    after = {n: (pty_peers.cpu_ns(pid), switches(pid)) for n, (_, pid) in panes.items()}
    # The keys reached the programs that show them as typed.
    for name in ("clavitor", "gtypist"):
        if keys[:20] not in capture(f"bench:{name}"):
            raise RuntimeError(f"{name} does not show the typed line:\n{capture('bench:' + name)}")

    # Waiting: nothing typed for ten seconds.
    ctl.drain(1.0)
    idle0 = {n: pty_peers.cpu_ns(pid) for n, (_, pid) in panes.items()}
    ctl.drain(WAIT_S)
    idle1 = {n: pty_peers.cpu_ns(pid) for n, (_, pid) in panes.items()}
    ctl.close()

    n = len(keys)
    figures = {}
    for name in ["clavitor", "gtypist", "typespeed", "cat"]:
        lat = latencies[name]
        hwm, anon = memory[name]
        figures[name] = {
            "cpu_us": (after[name][0] - before[name][0]) / n / 1000,
            "switches": (after[name][1] - before[name][1]) / n,
            "echo_us": statistics.median(lat) if lat else float("nan"),
            "hwm_menu": hwm, "anon_menu": anon,
            "idle_ms": (idle1[name] - idle0[name]) / 1e6,
        }
    return figures


if __name__ == "__main__":
    main()
