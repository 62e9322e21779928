#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What one core of a lab server pays a seat.

N seats of `clavitor drills` (1, 10, 100 and 1,000 unless SEATS says
otherwise), each on a pseudo-terminal of its own (bench/pty_peers.py's Seat),
each signed in under a name of its own in a lab of N/15 class directories
(`clavitor --init-lab`), type exercise 1 at 6 keys a second with jitter for
SECONDS (20) seconds, then finish the exercise and answer Y to "Record results".
The seats run pinned to one core (SEAT_CORE, the last one unless set, through
`taskset`); the driver runs on the others, split over worker processes of at
most 125 seats each. GNU Typist (a drill of the exercise's lines) and
typespeed (its game) run the same way, at each N they manage. RUNS (3) runs
of each N, the programs in turn, and the table gives medians:

- CPU per key and per seat-second: every thread of every seat, from
  /proc/PID/task/*/schedstat, over the typing window;
- private memory (RssAnon) and Pss per seat at the end of the window (median
  of the seats);
- echo p50/p99: from writing a key to the first byte of the seat's answer;
- results recorded: names with an exercise 1 result in REPORT.STU and in
  HISTORY.STU.

Then two storms of 40 seats of a lab of three classes (15, 15, 10):
- login: the 40 started within one second; from each start to the bulletin
  board's last line on its pty, p50/p99;
- save: the 40 at "Record results" answer Y within the same 100 ms; every
  result in REPORT.STU and HISTORY.STU, and from the Y to the next screen's
  text, p50/p99.

The driver is not the bottleneck when its busiest worker uses a small part of
a core and the keys go out on time: both are printed (the lateness of each key
against its planned time, p99).

The live board: with --board (off by default, and only when `clavitor --help`
names --board), `clavitor --board DIR...` follows every class of the lab on
the seats' core, on a pty of its own (80x25), and its CPU over the window is
printed: the board's own process alone (taskset execs it; its pid's threads,
nothing the driver runs). So is how soon it shows a seat's line end: the
driver keeps, for each line a seat ends in the window, when it sent the line's
Enter and the number of the line the seat's screen went on to (the line its
presence file then names); a thread reads the board's pty into a model of its
screen and keeps when each (student, line) first showed on a row. The sample
is the seats on the board's page (its first 20 rows) at the start of the
window and at its end; each of their line ends counts as seen when the
board showed that line or a later one, and the p50/p99/max of the delays and
how many were seen are printed. The seats off the page stand with them: the
board reads every class told changed in one reading and rebuilds every row
from it, the page's and the others' alike; the page is only which rows are
drawn.

BREAKDOWN=1 also prints, for each run, where the median seat's private memory
is, by mapping (bench/seat_memory.py's grouping).
KEEP_LAB=1 keeps the lab of a run that recorded fewer results than it had
seats, in a folder of its own, and names it.

Usage: bench/lab_server.py [--board] [--no-peers] [--no-storms] [CLAVITOR]
(bench/lab_server.sh installs the peers and builds clavitor, then runs this).
"""

import heapq
import multiprocessing
import os
import random
import re
import resource
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import pty_peers
from lab_screen_model import Cursor
from lab_driver import (
    RATE,
    SEATS_PER_WORKER,
    LINES,
    cores,
    seat_name,
    percentile,
    worker,
    clavitor_spec,
    gtypist_spec,
    typespeed_spec,
    write_gtypist_drill,
)

def recorded(lab, names):
    """How many of `names` have an exercise 1 result in their class's register and history."""
    in_register, in_history = set(), set()
    for cls in sorted(os.listdir(lab)):
        path = os.path.join(lab, cls)
        try:
            with open(os.path.join(path, "REPORT.STU"), "rb") as f:
                lines = f.read().decode("latin-1").split("\r\n")
        except OSError:
            continue
        if len(lines) < 15 * 11:
            print(f"lab_server: {cls}/REPORT.STU read short ({len(lines)} lines)", flush=True)
        for k in range(0, len(lines) - 10, 11):
            name = lines[k].strip('"')
            if any(slot.split(",")[0] == "1" for slot in lines[k + 1:k + 11]):
                in_register.add(name)
        try:
            with open(os.path.join(path, "HISTORY.STU"), "rb") as f:
                for line in f.read().decode("latin-1").splitlines():
                    fields = line.split(",")
                    if len(fields) > 2 and fields[2] == "1":
                        in_history.add(fields[1])
        except OSError:
            pass
    return len(in_register & set(names)), len(in_history & set(names))


def board_supported(clavitor):
    done = subprocess.run([clavitor, "--help"], capture_output=True, text=True)
    return "--board" in done.stdout + done.stderr


class BoardPage:
    """The board on its pty: a thread of this process reads its output (so
    that it never waits on a full pty) into a model of its screen, and notes
    when each student's line first showed on one of its seat rows.

    The thread is over before the pty is closed (stop()): a descriptor closed
    under a thread still reading it is, by its number, the next file this
    process opens, and that is a class's REPORT.STU or HISTORY.STU being
    counted; the thread's read took the file's bytes and the count found none
    of them."""

    FIRST_ROW, LAST_ROW = 3, 22

    def __init__(self, seat):
        self.seat = seat
        self.pid = seat.pid
        self.cursor = Cursor(kept=range(1, 26))
        self.first = {}   # student: {line: the time it first showed}
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self._follow, daemon=True)
        self.thread.start()

    def students(self):
        """The students on the page now."""
        out = set()
        for row in range(self.FIRST_ROW, self.LAST_ROW + 1):
            name = self.cursor.row_text(row)[7:19].strip()
            if name and name != "-":
                out.add(name)
        return out

    def _follow(self):
        while not self.stopping.is_set():
            try:
                ready, _, _ = select.select([self.seat.fd], [], [], 0.1)
                if not ready:
                    if self.seat.proc.poll() is not None:
                        return                  # ended: its pty reads nothing more
                    continue
                got = os.read(self.seat.fd, 65536)
            except (OSError, ValueError):
                return
            if not got:
                return
            now = time.monotonic()
            self.cursor.feed(got)
            for row in range(self.FIRST_ROW, self.LAST_ROW + 1):
                text = self.cursor.row_text(row)
                m = re.match(r"(\d+)/\d+", text[37:43])
                name = text[7:19].strip()
                if m and name:
                    self.first.setdefault(name, {}).setdefault(int(m.group(1)), now)

    def stop(self):
        """End the board, then the thread (the pty's hang-up wakes it), then
        close the pty."""
        self.stopping.set()
        try:
            os.killpg(self.pid, signal.SIGKILL)
        except OSError:
            pass
        self.thread.join()
        self.seat.proc.wait()
        os.close(self.seat.fd)

    def delays(self, line_ends, on_page):
        """The delays from the line ends of the students `on_page` to the board
        showing them, and how many line ends there were."""
        out, count = [], 0
        for name in on_page:
            shown = self.first.get(name, {})
            for sent, line in line_ends.get(name, []):
                count += 1
                at = [t for k, t in shown.items() if k >= line and t >= sent]
                if at:
                    out.append(min(at) - sent)
        return out, count


def lab_run(spec, n, run, work, lines, seat_core, driver_cores, storm=False, board=None,
            seconds=None):
    """One run of `n` seats of one program; its figures."""
    seconds = seconds or SECONDS
    lab = os.path.join(work, f"{spec['name']}-{n}-{run}{'-storm' if storm else ''}")
    if spec["name"] == "clavitor":
        classes = (n + 14) // 15
        subprocess.run([spec["argv"][0], "--init-lab", lab, str(classes)], check=True,
                       stdout=subprocess.DEVNULL)
        cwds = [os.path.join(lab, str(i // 15 + 1)) for i in range(n)]
    else:
        os.makedirs(lab)
        cwds = [lab] * n
    now = time.monotonic() + 0.2
    starts = sorted(now + random.uniform(0, 1.0) for _ in range(n)) if storm else [now] * n
    plan = {"seat_core": seat_core, "driver_cores": driver_cores, "starts": starts,
            "cwds": cwds, "run": run, "save_storm": storm}
    workers = max(1, (n + SEATS_PER_WORKER - 1) // SEATS_PER_WORKER)
    groups = [list(range(n))[k::workers] for k in range(workers)]
    ctx = multiprocessing.get_context("fork")
    barrier = ctx.Barrier(workers + 1, timeout=900)
    results = ctx.Queue()
    shared = {"window": ctx.Array("d", 2), "save_at": ctx.Value("d", 0.0)}
    procs = [ctx.Process(target=worker, args=(spec, g, plan, shared, barrier, results))
             for g in groups]
    board_seat = None
    try:
        # The board first: it makes the classes' SEATS folders, and a seat
        # started before that tells it nothing until the folder is there.
        if board:
            board_seat = BoardPage(pty_peers.Seat({"name": "board", "cwd": lab,
                                                   "argv": [spec["argv"][0], "--board",
                                                            *sorted(set(cwds))]},
                                                  ["taskset", "-c", str(seat_core)]))
            time.sleep(1.0)
            with open(f"/proc/{board_seat.pid}/cmdline", "rb") as f:
                argv = f.read().split(b"\0")
            if b"--board" not in argv or os.path.basename(argv[0]) != b"clavitor":
                raise RuntimeError(f"the board's pid runs {argv[:2]!r}, not the board")
        for p in procs:
            p.start()
        pids = []
        for _ in procs:
            kind, value = results.get(timeout=900)
            if kind == "error":
                raise RuntimeError(f"{spec['name']} x{n}: {value}")
            pids += value
        start = time.monotonic() + 0.5
        shared["window"][0], shared["window"][1] = start, start + seconds
        cpu0 = sum(pty_peers.cpu_ns(p) for p in pids)
        board0 = pty_peers.cpu_ns(board_seat.pid) if board_seat else 0
        barrier.wait()
        time.sleep(max(0.0, start - time.monotonic()))
        on_page = board_seat.students() if board_seat else set()
        barrier.wait()                          # the window is over
        cpu1 = sum(pty_peers.cpu_ns(p) for p in pids)
        board1 = pty_peers.cpu_ns(board_seat.pid) if board_seat else 0
        if board_seat:
            time.sleep(1.5)                     # the last line ends reach the board
            on_page &= board_seat.students()
        memory = [pty_peers.memory_kb(p) for p in pids]
        if os.environ.get("BREAKDOWN"):
            # Where the median seat's private memory is, by mapping.
            import seat_memory
            pid = sorted(pids, key=lambda p: memory[pids.index(p)].get("RssAnon", 0))[len(pids) // 2]
            seat_memory.show(f"{spec['name']} x{n} median seat",
                             seat_memory.anon_by_mapping(pid, spec["argv"][0]),
                             pty_peers.memory_kb(pid))
        barrier.wait()
        save_wall = None
        if storm:
            barrier.wait()                      # every seat at "Record results"
            shared["save_at"].value = time.monotonic() + 0.3
            barrier.wait()
        done = []
        for _ in procs:
            kind, value = results.get(timeout=900)
            if kind == "error":
                raise RuntimeError(f"{spec['name']} x{n}: {value}")
            done.append(value)
    finally:
        for p in procs:
            if p.pid is not None:
                p.join(timeout=60)
        if board_seat:
            board_seat.stop()
    keys = sum(d["keys"] for d in done)
    echo = [x for d in done for x in d["echo"]]
    late = [x for d in done for x in d["late"]]
    figures = {
        "cpu_key_us": (cpu1 - cpu0) / 1000 / keys if keys else float("nan"),
        "cpu_seat_ms": (cpu1 - cpu0) / 1e6 / (n * seconds),
        "anon_kb": statistics.median(m.get("RssAnon", 0) for m in memory),
        "pss_kb": statistics.median(m.get("Pss", 0) for m in memory),
        "echo_p50_us": percentile(echo, 50) * 1e6, "echo_p99_us": percentile(echo, 99) * 1e6,
        "keys": keys, "late_p99_ms": percentile(late, 99) * 1e3,
        "driver_busy": max(d["busy"] for d in done), "workers": workers,
        "login_p50_ms": percentile([x for d in done for x in d["login"]], 50) * 1e3,
        "login_p99_ms": percentile([x for d in done for x in d["login"]], 99) * 1e3,
        "save_p50_ms": percentile([x for d in done for x in d["save"]], 50) * 1e3,
        "save_p99_ms": percentile([x for d in done for x in d["save"]], 99) * 1e3,
        "failed": [f for d in done for f in d["failed"]],
        "soft_timeouts": sum(d["soft"] for d in done),
        "board_share": (board1 - board0) / 1e9 / seconds if board else float("nan"),
    }
    if board:
        line_ends = {}
        for d in done:
            line_ends.update(d["line_ends"])
        delays, count = board_seat.delays(line_ends, on_page)
        figures.update({
            "board_p50_ms": percentile(delays, 50) * 1e3,
            "board_p99_ms": percentile(delays, 99) * 1e3,
            "board_max_ms": max(delays) * 1e3 if delays else float("nan"),
            "board_seen": len(delays), "board_line_ends": count, "board_page": len(on_page)})
    if spec["name"] == "clavitor":
        figures["register"], figures["history"] = recorded(lab, [seat_name(i) for i in range(n)])
        if os.environ.get("KEEP_LAB") and min(figures["register"], figures["history"]) < n:
            kept = tempfile.mkdtemp(prefix="clv-kept-" + os.path.basename(lab) + "-")
            shutil.copytree(lab, kept, symlinks=True, dirs_exist_ok=True)
            print(f"lab_server: results missing; the lab is kept in {kept}", flush=True)
    shutil.rmtree(lab, ignore_errors=True)
    return figures


SECONDS = float(os.environ.get("SECONDS_TYPED", "20"))


def fmt_row(label, values, fmt):
    return f"{label:<36}" + "".join(f"{(fmt.format(v) if v == v else '-'):>12}" for v in values)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    flags = {a for a in sys.argv[1:] if a.startswith("--")}
    here = os.path.dirname(os.path.abspath(__file__))
    clavitor = os.path.abspath(args[0] if args else os.path.join(here, "..", "build", "clavitor"))
    seat_core, driver_cores = cores()
    ns = [int(x) for x in os.environ.get("SEATS", "1,10,100,1000").split(",")]
    runs = int(os.environ.get("RUNS", "3"))
    peer_max = int(os.environ.get("PEER_SEATS", "1000"))
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    os.sched_setaffinity(0, driver_cores)
    board = "--board" in flags
    if board and not board_supported(clavitor):
        print("lab_server: this clavitor does not know --board; the board is left out")
        board = False
    load_before = os.getloadavg()
    work = tempfile.mkdtemp(prefix="clv-lab-")
    try:
        cls = os.path.join(work, "class")
        subprocess.run([clavitor, "--init", cls], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(cls, "BEGa"), "rb") as f:
            lines = [x.rstrip() for x in f.read().decode("ascii").split("\r\n")][:LINES]
        typ = os.path.join(work, "lines.typ")
        write_gtypist_drill(typ, lines)
        specs = [clavitor_spec(clavitor, lines)]
        if "--no-peers" not in flags:
            specs += [gtypist_spec(typ, lines), typespeed_spec(lines)]
        table = {}
        for n in ns:
            for run in range(runs):
                for spec in specs:
                    if spec["name"] != "clavitor" and n > peer_max:
                        continue
                    try:
                        fig = lab_run(spec, n, run, work, lines, seat_core, driver_cores,
                                      board=board and spec["name"] == "clavitor")
                    except Exception as e:  # a peer that does not manage n seats
                        print(f"{spec['name']} x{n}, run {run + 1}: {e}", flush=True)
                        continue
                    table.setdefault((n, spec["name"]), []).append(fig)
                    print(f"{spec['name']} x{n}, run {run + 1}: " +
                          ", ".join(f"{k}={v:.4g}" if isinstance(v, float) else f"{k}={v}"
                                    for k, v in fig.items() if k != "failed") +
                          (f", {len(fig['failed'])} seats failed: {fig['failed'][:3]}"
                           if fig["failed"] else ""), flush=True)
        storms = []
        if "--no-storms" not in flags:
            for run in range(runs):
                storms.append(lab_run(specs[0], 40, run, work, lines, seat_core, driver_cores,
                                      storm=True, seconds=3))
                s = storms[-1]
                print(f"storm run {run + 1}: login p50/p99 {s['login_p50_ms']:.1f}/"
                      f"{s['login_p99_ms']:.1f} ms, save p50/p99 {s['save_p50_ms']:.1f}/"
                      f"{s['save_p99_ms']:.1f} ms, recorded {s['register']}/{s['history']} "
                      f"of 40, failed {s['failed'][:3]}", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    load_after = os.getloadavg()
    print_table(table, storms, ns, [s["name"] for s in specs], runs, seat_core, driver_cores,
                load_before, load_after, board)


def med(figs, key):
    values = [f[key] for f in figs if key in f and f[key] == f[key]]
    return statistics.median(values) if values else float("nan")


def print_table(table, storms, ns, names, runs, seat_core, driver_cores, before, after, board):
    print(f"\nseats on core {seat_core}, driver on {len(driver_cores)} other cores; "
          f"{SECONDS:.0f} s of typing at {RATE:.0f} keys/s a seat; medians of {runs} runs; "
          f"load average {before[0]:.1f} before, {after[0]:.1f} after")
    columns = [(n, name) for n in ns for name in names]
    short = {"clavitor": "clv", "gtypist": "gtyp", "typespeed": "tspd"}
    print(f"{'':<36}" + "".join(f"{f'{short.get(name, name[:4])} x{n}':>12}" for n, name in columns))
    rows = [("CPU per key (us)", "cpu_key_us", "{:.0f}"),
            ("CPU per seat-second (ms)", "cpu_seat_ms", "{:.2f}"),
            ("RssAnon per seat (kB)", "anon_kb", "{:.0f}"),
            ("Pss per seat (kB)", "pss_kb", "{:.0f}"),
            ("echo p50 (us)", "echo_p50_us", "{:.0f}"),
            ("echo p99 (us)", "echo_p99_us", "{:.0f}"),
            ("keys typed", "keys", "{:.0f}"),
            ("driver: key sent late, p99 (ms)", "late_p99_ms", "{:.2f}"),
            ("driver: busiest worker (% core)", "driver_busy", "{:.1%}")]
    if board:
        rows += [("board: share of the core", "board_share", "{:.2%}"),
                 ("board: line end shown, p50 (ms)", "board_p50_ms", "{:.0f}"),
                 ("board: line end shown, p99 (ms)", "board_p99_ms", "{:.0f}"),
                 ("board: line end shown, max (ms)", "board_max_ms", "{:.0f}")]
    for label, key, fmt in rows:
        print(fmt_row(label, [med(table.get(c, []), key) if table.get(c) else float("nan")
                              for c in columns], fmt))
    cells = []
    for c in columns:
        figs = table.get(c, [])
        if c[1] != "clavitor" or not figs:
            cells.append("-")
        else:
            worst = min(min(f["register"], f["history"]) for f in figs)
            cells.append(f"{worst}/{c[0]}")
    print(f"{'results recorded (worst run)':<36}" + "".join(f"{x:>12}" for x in cells))
    if board:
        cells = []
        for c in columns:
            figs = [f for f in table.get(c, []) if "board_seen" in f]
            worst = min(figs, key=lambda f: f["board_seen"] - f["board_line_ends"]) if figs else None
            cells.append(f"{worst['board_seen']}/{worst['board_line_ends']}" if worst else "-")
        print(f"{'board: line ends seen (worst run)':<36}" + "".join(f"{x:>12}" for x in cells))
    if storms:
        print(f"storms of 40 seats (lab of 15+15+10), medians of {len(storms)} runs: "
              f"login to the bulletin board p50/p99 {med(storms, 'login_p50_ms'):.1f}/"
              f"{med(storms, 'login_p99_ms'):.1f} ms; save, Y to the next screen p50/p99 "
              f"{med(storms, 'save_p50_ms'):.1f}/{med(storms, 'save_p99_ms'):.1f} ms; "
              f"results in REPORT.STU/HISTORY.STU, worst run "
              f"{min(s['register'] for s in storms)}/{min(s['history'] for s in storms)} of 40")


if __name__ == "__main__":
    main()
