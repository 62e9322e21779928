#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The lab server bench's driver: a seat's session (signed in, typing at a
human pace, the exercise finished from where the seat's screen is), the
peers' sessions, and the worker processes that drive up to 125 seats each."""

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
from lab_screen_model import Cursor, drawn_on

RATE = 6.0            # keys a second a seat
SEATS_PER_WORKER = 125
PRACTICE_LINES = 16   # exercise 1's lines 1-16 may be skipped with Enter; 17-24 are graded
LINES = 24
LINE_ROW = 8          # where DRILLS draws the line's number, after it has flushed the keys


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
    stats["name"] = name
    yield from typing_window(lines, plan, stats, enter_ends_line=True, seat=seat)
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


def typing_window(lines, plan, stats, enter_ends_line, seat=None):
    """Exercise 1's lines typed key by key at RATE until the window ends. With
    the seat's screen (`seat`), each line's end is kept as (the time its Enter
    was sent, the number of the line the seat went on to), when the seat's row
    8 shows that number next: the line a seat's presence file then names."""
    yield ("phase",)
    stats["line_ends"] = []
    shown = seat.cursor.line_number() if seat is not None else None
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
            sent = yield ("send", b"\r", False)
            t = yield ("output", 0.02, 30)
            if seat is not None:
                number = seat.cursor.line_number()
                # (a flushed key leaves the Enter as a wrong key, no line's end)
                if shown is not None and number == shown + 1:
                    stats["line_ends"].append((sent, number))
                shown = number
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
            "line_ends": {st["name"]: st["line_ends"] for st in stats if "name" in st and "line_ends" in st},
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


def write_gtypist_drill(path, lines):
    """GNU Typist's lesson file of one drill of exercise 1's first lines (a drill
    holds what fits on its screen: eight double-spaced lines)."""
    with open(path, "w") as f:
        f.write("*:START\nD:" + "\n :".join(lines[:8]) + "\n")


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
