#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The direct-pty harness of bench/peers.py: each program on a pseudo-terminal
of its own (80x25, TERM=xterm-256color, C.UTF-8), written to and read by this
process with no terminal emulator in between.

For each program, while typing one line key by key:
- CPU per key (every thread, from /proc/PID/task/*/schedstat) and echo latency
  (from writing the key to the first byte of the answer), the programs typed
  into in turn so that they share the load of the machine;
- bytes written to the terminal per key (all that arrives until the next key);
- system calls and write calls per key (`strace -c` attached while typing, in a
  run of its own);
- instructions per key (valgrind's callgrind, collecting only while typing, in
  a run of its own): unlike times, these counts do not move with the load;
- peak, anonymous and proportional resident memory (VmHWM, RssAnon, Pss) at
  the first menu and after typing.
"""

import fcntl
import os
import re
import select
import signal
import statistics
import struct
import subprocess
import tempfile
import termios
import time

KEY_GAP_S = 0.012  # after a key's answer, before the next program's key
QUIET_S = 0.004    # an answer has ended when nothing more arrives for this long


class Seat:
    """One program on a pty of its own."""

    def __init__(self, spec, wrap=()):
        self.spec = spec
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("DISPLAY", None)
        env.update(spec.get("env", {}))
        cwd = spec["new_cwd"]() if "new_cwd" in spec else spec.get("cwd")
        # The program is exec'ed by the shell, so the pid is the program's own
        # (or the wrapper's, which runs the program in its own process).
        script = spec.get("prepare", "") + ' exec "$@"'
        argv = ["/bin/sh", "-c", script, "sh", *wrap, *spec["argv"]]
        self.proc = subprocess.Popen(
            argv, stdin=slave, stdout=slave, stderr=slave, cwd=cwd, env=env,
            start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.fd = master
        os.set_blocking(master, False)
        self.pid = self.proc.pid
        self.output = b""

    def pump(self, timeout):
        """Read what arrives within `timeout` s; the number of bytes."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return 0
        total = 0
        while True:
            try:
                chunk = os.read(self.fd, 65536)
            except (BlockingIOError, OSError):
                break
            if not chunk:
                break
            self.output += chunk
            total += len(chunk)
        return total

    def quiet(self, seconds, limit=2.0):
        """Read until nothing arrives for `seconds` (at most `limit` s); bytes read."""
        end = time.monotonic() + limit
        total = 0
        while time.monotonic() < end:
            n = self.pump(seconds)
            if n == 0:
                break
            total += n
        return total

    def wait_text(self, text, timeout=20.0):
        end = time.monotonic() + timeout
        while text.encode() not in self.output:
            left = end - time.monotonic()
            if left <= 0:
                raise RuntimeError(f"{self.spec['name']}: '{text}' never appeared")
            self.pump(min(left, 0.1))

    def send(self, data):
        os.write(self.fd, data if isinstance(data, bytes) else data.encode())

    def steps(self, steps, timeout=20.0):
        """Keys to send, each once `want` has appeared (None: after a short pause)."""
        for want, key in steps:
            if want is None:
                self.quiet(0.05, 0.3)
            else:
                self.wait_text(want, timeout)
            self.output = b""
            if key is not None:
                self.send(key)
        self.quiet(0.2, 2 if timeout < 60 else 20)

    def key(self, key):
        """Send one key: (seconds to the first byte of the answer, bytes of the answer)."""
        self.quiet(0.0, 0.5)
        sent = time.monotonic()
        self.send(key)
        ready, _, _ = select.select([self.fd], [], [], 2.0)
        answered = time.monotonic()
        if not ready:
            return None, 0
        return answered - sent, self.quiet(QUIET_S)

    def close(self):
        try:
            os.killpg(self.pid, signal.SIGKILL)
        except OSError:
            pass
        self.proc.wait()
        os.close(self.fd)


def cpu_ns(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def memory_kb(pid):
    fields = {}
    for path in (f"/proc/{pid}/status", f"/proc/{pid}/smaps_rollup"):
        try:
            with open(path) as f:
                for line in f:
                    key, _, value = line.partition(":")
                    if key in ("VmHWM", "RssAnon", "Pss"):
                        fields[key] = int(value.split()[0])
        except OSError:
            pass
    return fields


def timing_run(specs, keys):
    """One run of every program side by side, typed into key by key in turn."""
    seats = [Seat(spec) for spec in specs]
    try:
        for seat in seats:
            seat.steps(seat.spec["menu"])
        time.sleep(0.3)
        menu = {s.spec["name"]: memory_kb(s.pid) for s in seats}
        for seat in seats:
            seat.steps(seat.spec["typing"])
        before = {s.spec["name"]: cpu_ns(s.pid) for s in seats}
        latency = {s.spec["name"]: [] for s in seats}
        sent = {s.spec["name"]: 0 for s in seats}
        for key in keys:
            for seat in seats:
                t, n = seat.key(key)
                if t is not None:
                    latency[seat.spec["name"]].append(t * 1e6)
                sent[seat.spec["name"]] += n
                time.sleep(KEY_GAP_S)
        result = {}
        for seat in seats:
            name = seat.spec["name"]
            typed = memory_kb(seat.pid)
            result[name] = {
                "cpu_us": (cpu_ns(seat.pid) - before[name]) / len(keys) / 1000,
                "echo_us": statistics.median(latency[name]) if latency[name] else float("nan"),
                "bytes": sent[name] / len(keys),
                "hwm_menu": menu[name].get("VmHWM", 0), "anon_menu": menu[name].get("RssAnon", 0),
                "pss_menu": menu[name].get("Pss", 0), "hwm_typing": typed.get("VmHWM", 0),
                "anon_typing": typed.get("RssAnon", 0), "pss_typing": typed.get("Pss", 0),
            }
        return result
    finally:
        for seat in seats:
            seat.close()


def strace_run(spec, keys, log):
    """System calls and writes per key, strace attached while typing."""
    seat = Seat(spec)
    try:
        seat.steps(spec["menu"] + spec["typing"])
        tracer = subprocess.Popen(["strace", "-c", "-f", "-o", log, "-p", str(seat.pid)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        seat.quiet(0.05)
        for key in keys:
            seat.key(key)
            time.sleep(KEY_GAP_S)
        tracer.send_signal(signal.SIGINT)
        tracer.wait(timeout=10)
    finally:
        seat.close()
    calls, writes = 0, 0
    with open(log) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 5 and re.match(r"^[\d.]+$", parts[0]):
                name = parts[-1]
                count = int(parts[3])
                if name == "total":
                    calls = count
                elif name in ("write", "writev", "pwrite64"):
                    writes += count
    return calls / len(keys), writes / len(keys)


def callgrind_run(spec, keys, out):
    """Instructions per key, counted by callgrind while typing."""
    wrap = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"]
    seat = Seat(spec, wrap)
    try:
        seat.steps(spec["menu"] + spec["typing"], timeout=120)
        seat.quiet(1.0, 10)
        subprocess.run(["callgrind_control", "--zero", str(seat.pid)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        for key in keys:
            seat.quiet(0.0, 0.5)
            seat.send(key)
            seat.pump(5.0)
            seat.quiet(0.05, 5)
        subprocess.run(["callgrind_control", "--dump", str(seat.pid)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        time.sleep(0.5)
    finally:
        seat.close()
    total = 0
    directory = os.path.dirname(out)
    for name in os.listdir(directory):
        if not name.startswith(os.path.basename(out) + "."):
            continue
        with open(os.path.join(directory, name)) as f:
            for line in f:
                if line.startswith(("summary:", "totals:")):
                    total = max(total, int(line.split()[1]))
    return total / len(keys)


def run(specs, keys, runs=5, counts=True):
    """Medians of `runs` interleaved timing runs, and the counted figures."""
    timings = [timing_run(specs, keys) for _ in range(runs)]
    figures = {}
    for spec in specs:
        name = spec["name"]
        figures[name] = {k: statistics.median(t[name][k] for t in timings)
                         for k in timings[0][name]}
        if counts:
            with tempfile.TemporaryDirectory(prefix="clv-pty-") as tmp:
                calls, writes = strace_run(spec, keys, os.path.join(tmp, "strace"))
                figures[name]["syscalls"] = calls
                figures[name]["writes"] = writes
                try:
                    figures[name]["instructions"] = callgrind_run(
                        spec, keys, os.path.join(tmp, "callgrind"))
                except (RuntimeError, OSError, subprocess.SubprocessError):
                    # (typespeed, a set-group-id program, does not run under valgrind)
                    figures[name]["instructions"] = float("nan")
    return figures


def clavitor_spec(name, clavitor, work_dir):
    """DRILLS from the bulletin board to the first line of exercise 1, sound off,
    each run in a new class directory under `work_dir`."""
    made = [0]

    def new_class():
        made[0] += 1
        class_dir = os.path.join(work_dir, f"{name}-class{made[0]}")
        subprocess.run([clavitor, "--init", class_dir], check=True, stdout=subprocess.DEVNULL)
        return class_dir

    return {"name": name, "new_cwd": new_class,
            "argv": [clavitor, "drills", "--sound=off", "--printer=none"],
            "menu": [("Zinger", " "), ("Options", " "), ("disk?", "n"), ("EXACT", "JANE\r"),
                     ("Right", "y"), ("Topics", None)],
            "typing": [(None, "a"), (None, "a"), ("Exercise", " "), ("Line", None)]}


def peer_specs(typ_file):
    return [
        {"name": "gtypist", "argv": ["gtypist", typ_file], "menu": [("Drill", None)],
         "typing": []},
        typespeed_spec(),
        cat_spec(),
    ]


def typespeed_spec():
    """typespeed's game, from its menu."""
    return {"name": "typespeed", "argv": ["/usr/games/typespeed"], "menu": [("Choose:", None)],
            "typing": [(None, "1"), ("UP/DOWN", "\r"), (None, None)]}


def cat_spec():
    """`cat` in raw mode: what the pty itself costs a key."""
    return {"name": "cat", "argv": ["cat"], "prepare": "stty raw -echo; echo go;",
            "menu": [("go", None)], "typing": []}


def floor_spec(floor):
    """bench/curses_floor: a caret moved along a row for every key."""
    return {"name": "floor", "argv": [floor], "menu": [("Line", None)], "typing": []}
