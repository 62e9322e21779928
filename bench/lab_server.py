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
the seats' core, and its CPU over the window is printed.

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
import statistics
import subprocess
import sys
import tempfile
import time

import pty_peers

RATE = 6.0            # keys a second a seat
SEATS_PER_WORKER = 125
PRACTICE_LINES = 16   # exercise 1's lines 1-16 may be skipped with Enter; 17-24 are graded
LINES = 24
LINE_ROW = 8          # where DRILLS draws the line's number, after it has flushed the keys


class Cursor:
    """Where the terminal's cursor is, from a seat's output: enough of a model of
    the screen to see text drawn on a row, whatever way ncurses moved there
    (an address, a row, steps up or down, a new line)."""

    TOKEN = re.compile(rb"\x1b\[([0-9;?]*)([@-~])|\x1b[()#][0-9A-Za-z]|\x1b(.)|([\r\n\b])|"
                       rb"([\x20-\x7e\xc0-\xff])|[\x00-\x1f\x80-\xbf]", re.S)

    KEPT = (8, 11)       # the rows whose text is kept: the line's number, the caret

    def __init__(self):
        self.row, self.col, self.saved = 1, 1, (1, 1)
        self.drawn = {}      # row: how many characters were drawn on it
        self.text = {r: bytearray(b" " * 81) for r in self.KEPT}
        self.tail = b""
        self.last_char = b" "

    def put(self, ch):
        if self.col > 80:
            self.row, self.col = min(self.row + 1, 25), 1
        self.drawn[self.row] = self.drawn.get(self.row, 0) + 1
        if self.row in self.text:
            self.text[self.row][self.col] = ch if ch < 0x80 else 0x3f
        self.last_char = ch
        self.col += 1

    def clear(self, row, first, last):
        if row in self.text:
            for c in range(max(first, 1), min(last, 80) + 1):
                self.text[row][c] = 0x20

    def line_number(self):
        """The number DRILLS shows after "Line #" on row 8, or None."""
        m = re.search(rb"Line #\s*(\d+)", bytes(self.text[8]))
        return int(m.group(1)) if m else None

    def caret(self):
        """The column of the caret on row 11, or None."""
        at = bytes(self.text[11]).find(b"^")
        return at if at > 0 else None

    def feed(self, data):
        self.last = (getattr(self, "last", b"") + data)[-400:]
        data = self.tail + data
        cut = data.rfind(b"\x1b")
        if cut >= 0 and not re.match(rb"\x1b(\[[0-9;?]*[@-~]|[()#].|[^\[()#])", data[cut:], re.S):
            data, self.tail = data[:cut], data[cut:][-32:]
        else:
            self.tail = b""
        for m in self.TOKEN.finditer(data):
            params, final, esc, ctl, text = m.groups()
            if final is not None:
                nums = [int(x) if x.isdigit() else 0 for x in params.split(b";")]
                n = max(nums[0], 1)
                if final in (b"H", b"f"):
                    self.row = n
                    self.col = max(nums[1], 1) if len(nums) > 1 else 1
                elif final == b"d":
                    self.row = n
                elif final == b"A":
                    self.row -= n
                elif final in (b"B", b"e"):
                    self.row += n
                elif final == b"C":
                    self.col += n
                elif final == b"D":
                    self.col -= n
                elif final in (b"G", b"`"):
                    self.col = n
                elif final == b"K":
                    self.clear(self.row, self.col if nums[0] == 0 else 1,
                               80 if nums[0] in (0, 2) else self.col)
                elif final == b"X":
                    self.clear(self.row, self.col, self.col + n - 1)
                elif final == b"J":
                    for r in self.KEPT:
                        if nums[0] == 2 or r > self.row:
                            self.clear(r, 1, 80)
                    if nums[0] != 2:
                        self.clear(self.row, self.col, 80)
                elif final == b"b":
                    for _ in range(n):
                        self.put(self.last_char)
            elif esc is not None:
                if esc == b"M":
                    self.row -= 1
                elif esc == b"7":
                    self.saved = (self.row, self.col)
                elif esc == b"8":
                    self.row, self.col = self.saved
            elif ctl is not None:
                if ctl == b"\n":
                    self.row += 1
                elif ctl == b"\r":
                    self.col = 1
                else:
                    self.col -= 1
            elif text is not None:
                self.put(text[0])
            self.row = min(max(self.row, 1), 25)
            self.col = max(self.col, 1)


class drawn_on:
    """A marker: text drawn on `row` since now."""

    def __init__(self, seat, row, what=""):
        self.seat, self.row, self.what = seat, row, what
        self.start = seat.cursor.drawn.get(row, 0)

    def __call__(self):
        return self.seat.cursor.drawn.get(self.row, 0) > self.start

    def __repr__(self):
        c = self.seat.cursor
        return f"<text on row {self.row} after {self.what}; cursor at {c.row},{c.col}; last {c.last[-120:]!r}>"


def cores():
    every = sorted(os.sched_getaffinity(0))
    seat = int(os.environ.get("SEAT_CORE", every[-1]))
    driver = [c for c in every if c != seat] or [seat]
    return seat, driver


def seat_name(i):
    """Letters only, as the sign-in takes them: SAAA, SAAB, ..."""
    letters = ""
    for _ in range(3):
        letters = chr(ord("A") + i % 26) + letters
        i //= 26
    return "S" + letters


def gap(rng):
    """The time to the next key: 1/6 s with jitter of half of it either way."""
    return rng.uniform(0.5, 1.5) / RATE


def percentile(values, p):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


# A seat's session is a generator of actions the worker's loop carries out:
#   ("send", bytes, timed)  write; with timed, the first output after it is an echo
#   ("until", marker, s)    resume when marker has arrived (output since the last resume);
#                           a tuple of markers: any of them, and after s resume anyway
#   ("output", quiet, s)    resume once output has arrived and then none for `quiet`
#   ("quiet", quiet, s)     resume when no output arrives for `quiet`, or after s at most
#   ("at", t)               resume at monotonic time t
#   ("phase",)              wait for the other seats and the main process
# Each resumes with the time it resumed at.

def clavitor_session(seat, name, lines, plan, stats):
    t = yield ("until", b"Zinger", 60)
    stats["login"] = t - seat.started
    for key, want in ((" ", b"Options"), (" ", b"disk?"), ("n", b"EXACT"),
                      (name + "\r", b"Right"), ("y", b"Topics"), ("a", None), ("a", b"Exercise"),
                      (" ", b"Line")):
        yield ("send", key.encode(), False)
        if want is None:
            yield ("output", 0.05, 20)
        else:
            yield ("until", want, 30)
    yield ("quiet", 0.05, 2)
    yield from typing_window(lines, plan, stats, enter_ends_line=True)
    # The rest of the exercise, line by line from what the seat's screen shows:
    # the line's number on row 8 and the caret on row 11 (a key of the window
    # typed as a line began was flushed, so the seat may be a key or a line
    # behind the driver's count). A practice line not begun is skipped with
    # Enter; any other line gets the rest of its text and Enter. Each is sent
    # once the line's number has been drawn (the keys typed before it are
    # flushed).
    yield ("quiet", 0.05, 5)                             # what came while the driver waited
    while True:
        number, caret = seat.cursor.line_number(), seat.cursor.caret()
        if number is None or not 1 <= number <= LINES:
            raise RuntimeError(f"no line on the screen: {seat.cursor.last[-120:]!r}")
        # The key the seat waits for, from 1; no caret: the line is typed and
        # waits for its Enter.
        at = caret - 1 if caret else len(lines[number - 1]) + 1
        if number <= PRACTICE_LINES and at == 1:
            keys = b"\r"
        else:
            keys = lines[number - 1][at - 1:].encode() + b"\r"
        if number == LINES:
            break
        mark = drawn_on(seat, LINE_ROW, f"line {number}, key {at}")
        yield ("send", keys, False)
        yield ("until", mark, 60)
        yield ("quiet", 0.02, 1)                         # the rest of the line's screen
    yield ("send", keys, False)
    yield ("until", b"Record", 120)
    yield ("quiet", 0.05, 2)
    if plan.get("save_storm"):
        yield ("phase",)
        yield ("at", plan["save_at"][0] + plan["rng"].uniform(0, 0.1))
    t = yield ("send", b"y", False)
    done = yield ("until", b"analyze", 60)
    stats["save"] = done - t
    yield ("phase",)


def peer_session(seat, ready, lines, plan, stats, enter_ends_line):
    t = yield ("until", ready[0], 60)
    stats["login"] = t - seat.started
    for key in ready[1:]:
        yield ("send", key, False)
        yield ("quiet", 0.1, 1)
    yield ("quiet", 0.1, 1)
    yield from typing_window(lines, plan, stats, enter_ends_line)
    yield ("phase",)


def typing_window(lines, plan, stats, enter_ends_line):
    """Exercise 1's lines typed key by key at RATE until the window ends."""
    yield ("phase",)
    rng = plan["rng"]
    start, end = plan["window"]
    planned = start + rng.uniform(0, 1 / RATE)
    stats["keys"] = 0
    stats["late"] = []
    stats["lines_done"] = 0
    line, pos = 0, 0
    while planned < end:
        t = yield ("at", planned)
        stats["late"].append(t - planned)
        if pos < len(lines[line]):
            yield ("send", lines[line][pos].encode(), True)
            stats["keys"] += 1
            pos += 1
            planned += gap(rng)
        else:
            yield ("send", b"\r", False)
            t = yield ("output", 0.02, 30)
            stats["lines_done"] += 1
            line, pos = (line + 1) % plan["window_lines"], 0
            planned = max(planned, t) + gap(rng)
    yield ("phase",)


def arrived(marker, output):
    if callable(marker):
        return marker()
    if isinstance(marker, tuple):
        return any(m in output for m in marker)
    return marker in output


class Driver:
    """The seats of one worker, each running its session."""

    def __init__(self, starts, spawn):
        """Seat k is started by spawn(k) at monotonic time starts[k]: (seat, session)."""
        self.starts = starts
        self.spawn = spawn
        self.seats = [None] * len(starts)
        self.sessions = [None] * len(starts)
        self.state = [None] * len(starts)  # (kind, arg, deadline, last output)
        self.echo_sent = [None] * len(starts)
        self.echoes = []
        self.failed = {}
        self.soft = 0
        self.poll = select.epoll()
        self.by_fd = {}
        self.timers = [(t, k) for k, t in enumerate(starts)]
        heapq.heapify(self.timers)

    def start(self, i):
        self.seats[i], self.sessions[i] = self.spawn(i)
        self.poll.register(self.seats[i].fd, select.EPOLLIN)
        self.by_fd[self.seats[i].fd] = i
        self.resume(i, time.monotonic())

    def resume(self, i, now):
        try:
            while True:
                if self.state[i] is None:
                    self.state[i] = ("running",)
                    action = next(self.sessions[i])
                else:
                    action = self.sessions[i].send(now)
                kind = action[0]
                if kind == "send":
                    self.seats[i].send(action[1])
                    now = time.monotonic()
                    if action[2]:
                        self.echo_sent[i] = now
                    continue
                if kind == "until" and arrived(action[1], self.seats[i].output):
                    self.seats[i].output = b""
                    now = time.monotonic()
                    continue
                break
        except StopIteration:
            self.state[i] = ("done",)
            return
        except (OSError, RuntimeError) as e:
            self.fail(i, str(e))
            return
        if kind == "until":
            self.state[i] = ("until", action[1], now + action[2])
            heapq.heappush(self.timers, (now + action[2], i))
        elif kind in ("output", "quiet"):
            self.seats[i].output = b""
            self.state[i] = (kind, action[1], now + action[2], None if kind == "output" else now)
            heapq.heappush(self.timers, (now + action[2], i))
            if kind == "quiet":
                heapq.heappush(self.timers, (now + action[1], i))
        elif kind == "at":
            self.state[i] = ("at", action[1])
            heapq.heappush(self.timers, (action[1], i))
        else:
            self.state[i] = ("phase",)

    def fail(self, i, why):
        self.failed[i] = why
        self.state[i] = ("done",)

    def run_phase(self):
        """Run every seat to its next ("phase",) or its end."""
        for i in range(len(self.seats)):
            if self.state[i] is not None and self.state[i][0] == "phase":
                self.resume(i, time.monotonic())
        while any(s is None or s[0] not in ("phase", "done") for s in self.state):
            now = time.monotonic()
            timeout = max(0.0, self.timers[0][0] - now) if self.timers else 1.0
            for fd, _ in self.poll.poll(min(timeout, 1.0)):
                i = self.by_fd[fd]
                seat = self.seats[i]
                try:
                    got = os.read(fd, 65536)
                except (BlockingIOError, OSError):
                    got = b""
                now = time.monotonic()
                if not got:
                    continue
                if self.echo_sent[i] is not None:
                    self.echoes.append(now - self.echo_sent[i])
                    self.echo_sent[i] = None
                seat.output = (seat.output + got)[-8192:]
                seat.cursor.feed(got)
                state = self.state[i]
                if state[0] == "until" and arrived(state[1], seat.output):
                    seat.output = b""
                    self.resume(i, now)
                elif state[0] in ("output", "quiet"):
                    self.state[i] = state[:3] + (now,)
                    heapq.heappush(self.timers, (now + state[1], i))
            now = time.monotonic()
            while self.timers and self.timers[0][0] <= now:
                _, i = heapq.heappop(self.timers)
                state = self.state[i]
                if state is None:
                    if self.seats[i] is None:
                        self.start(i)
                elif state[0] == "at" and state[1] <= now:
                    self.resume(i, now)
                elif state[0] in ("output", "quiet") and state[3] is not None and \
                        state[3] + state[1] <= now:
                    self.resume(i, now)
                elif state[0] == "quiet" and state[2] <= now:
                    self.resume(i, now)
                elif state[0] == "until" and isinstance(state[1], tuple) and state[2] <= now:
                    self.soft += 1
                    self.resume(i, now)
                elif state[0] in ("until", "output") and state[2] <= now:
                    self.fail(i, f"{state[0]} {state[1]!r} timed out")


def worker(spec, indices, plan, shared, barrier, results):
    """Start and drive the seats `indices`; the phases are met at `barrier`."""
    os.sched_setaffinity(0, plan["driver_cores"])
    window = []   # the sessions read it when the window starts
    save_at = []
    seats, sessions, stats = [], [], []
    driver = None
    try:
        def spawn(k):
            i = indices[k]
            seat = pty_peers.Seat(dict(spec, cwd=plan["cwds"][i]),
                                  ["taskset", "-c", str(plan["seat_core"])])
            seat.started = time.monotonic()
            seat.cursor = Cursor()
            seats.append(seat)
            st = {}
            stats.append(st)
            seat_plan = dict(plan, rng=random.Random(i * 7919 + plan["run"]), window=window,
                             save_at=save_at, window_lines=spec.get("window_lines", PRACTICE_LINES))
            return seat, spec["session"](seat, i, seat_plan, st)

        driver = Driver([plan["starts"][i] for i in indices], spawn)
        driver.run_phase()                      # each seat at its first line
        results.put(("pids", [s.pid for s in seats]))
        barrier.wait()
        window[:] = shared["window"][:]
        used0 = resource.getrusage(resource.RUSAGE_SELF)
        driver.echoes = []
        driver.run_phase()                      # typing until the window ends
        used1 = resource.getrusage(resource.RUSAGE_SELF)
        busy = (used1.ru_utime + used1.ru_stime - used0.ru_utime - used0.ru_stime) / (
            window[1] - window[0])
        echoes = driver.echoes
        barrier.wait()                          # the main process reads CPU and memory
        barrier.wait()
        if plan.get("save_storm"):
            driver.run_phase()                  # each seat at "Record results"
            barrier.wait()
            barrier.wait()
            save_at[:] = [shared["save_at"].value]
        driver.run_phase()                      # the results recorded
        results.put(("done", {
            "keys": sum(st.get("keys", 0) for st in stats),
            "late": [x for st in stats for x in st.get("late", [])],
            "login": [st["login"] for st in stats if "login" in st],
            "save": [st["save"] for st in stats if "save" in st],
            "echo": echoes, "busy": busy, "soft": driver.soft, "failed": list(driver.failed.values()),
        }))
    except Exception as e:  # the main process reports it
        results.put(("error", repr(e)))
        barrier.abort()
    finally:
        for seat in seats:
            seat.close()


def clavitor_spec(clavitor, lines):
    def session(seat, i, plan, stats):
        return clavitor_session(seat, seat_name(i), lines, plan, stats)
    return {"name": "clavitor", "argv": [clavitor, "drills", "--sound=off", "--printer=none"],
            "session": session}


def gtypist_spec(typ, lines):
    def session(seat, i, plan, stats):
        return peer_session(seat, (b"Drill",), lines, plan, stats, False)
    gtypist = shutil.which("gtypist") or "/usr/bin/gtypist"
    return {"name": "gtypist", "argv": [gtypist, typ], "session": session, "window_lines": 8}


def typespeed_spec(lines):
    def session(seat, i, plan, stats):
        return peer_session(seat, (b"Choose:", b"1", b"\r"), lines, plan, stats, False)
    typespeed = shutil.which("typespeed") or "/usr/games/typespeed"
    return {"name": "typespeed", "argv": [typespeed], "session": session}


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


def drain_forever(seat):
    while True:
        try:
            seat.pump(1.0)
            seat.output = b""
        except (OSError, ValueError):
            return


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
    for p in procs:
        p.start()
    board_seat = None
    try:
        pids = []
        for _ in procs:
            kind, value = results.get(timeout=900)
            if kind == "error":
                raise RuntimeError(f"{spec['name']} x{n}: {value}")
            pids += value
        if board:
            board_seat = pty_peers.Seat({"name": "board", "cwd": lab,
                                         "argv": [spec["argv"][0], "--board",
                                                  *sorted(set(cwds))]},
                                        ["taskset", "-c", str(seat_core)])
            import threading
            threading.Thread(target=drain_forever, args=(board_seat,), daemon=True).start()
            time.sleep(1.0)
        start = time.monotonic() + 0.5
        shared["window"][0], shared["window"][1] = start, start + seconds
        cpu0 = sum(pty_peers.cpu_ns(p) for p in pids)
        board0 = pty_peers.cpu_ns(board_seat.pid) if board_seat else 0
        barrier.wait()
        barrier.wait()                          # the window is over
        cpu1 = sum(pty_peers.cpu_ns(p) for p in pids)
        board1 = pty_peers.cpu_ns(board_seat.pid) if board_seat else 0
        memory = [pty_peers.memory_kb(p) for p in pids]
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
            p.join(timeout=60)
        if board_seat:
            board_seat.close()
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
    if spec["name"] == "clavitor":
        figures["register"], figures["history"] = recorded(lab, [seat_name(i) for i in range(n)])
        if os.environ.get("KEEP_LAB") and min(figures["register"], figures["history"]) < n:
            kept = os.path.join(tempfile.gettempdir(), "clv-kept-" + os.path.basename(lab))
            shutil.copytree(lab, kept, symlinks=True)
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
        with open(typ, "w") as f:
            # (a drill holds what fits on the screen: eight double-spaced lines)
            f.write("*:START\nD:" + "\n :".join(lines[:8]) + "\n")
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
    values = [f[key] for f in figs if f[key] == f[key]]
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
        rows.append(("board: share of the core", "board_share", "{:.2%}"))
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
    if storms:
        print(f"storms of 40 seats (lab of 15+15+10), medians of {len(storms)} runs: "
              f"login to the bulletin board p50/p99 {med(storms, 'login_p50_ms'):.1f}/"
              f"{med(storms, 'login_p99_ms'):.1f} ms; save, Y to the next screen p50/p99 "
              f"{med(storms, 'save_p50_ms'):.1f}/{med(storms, 'save_p99_ms'):.1f} ms; "
              f"results in REPORT.STU/HISTORY.STU, worst run "
              f"{min(s['register'] for s in storms)}/{min(s['history'] for s in storms)} of 40")


if __name__ == "__main__":
    main()
