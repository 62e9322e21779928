#!/usr/bin/python3
"""Clavitor side by side with two other terminal typing programs.

Runs `clavitor drills`, GNU Typist, typespeed and `cat` in raw mode in four
80x25 windows of one private tmux server and types into them key by key in
turn, so that all four see the same load on the machine. For each it prints:

- CPU per key and context switches per key while typing one line (the first
  line of exercise 1, 62 keys, one key every 50 ms);
- key-to-echo latency added over `cat` (median and p90): from writing
  `send-keys` to the tmux control client to the first `%output` of that pane;
- peak and anonymous resident memory at the first menu;
- CPU used in 10 s of waiting (in the exercise, the drill and the game).

Usage: bench/peers.py [PATH-TO-CLAVITOR]   (bench/peers.sh installs the peers,
builds clavitor and runs this).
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

SERVER = f"clvpeers{os.getpid()}"
KEY_GAP_S = 0.050
WAIT_S = 10.0


def tmux(*args, check=True):
    done = subprocess.run(["tmux", "-L", SERVER, "-f", "/dev/null", *args],
                          capture_output=True, text=True)
    if check and done.returncode != 0:
        raise RuntimeError(f"tmux {' '.join(args)}: {done.stderr.strip()}")
    return done.stdout


def capture(target):
    return tmux("capture-pane", "-p", "-t", target, check=False)


def wait_text(target, text, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if text in capture(target):
            return
        time.sleep(0.02)
    raise RuntimeError(f"{target}: '{text}' never appeared:\n{capture(target)}")


class Control:
    """A tmux control-mode client: commands in, %output notifications out."""

    def __init__(self):
        self.proc = subprocess.Popen(
            ["tmux", "-L", SERVER, "-f", "/dev/null", "-C", "attach", "-t", "bench"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.buf = b""
        self.fd = self.proc.stdout.fileno()
        os.set_blocking(self.fd, False)

    def command(self, text):
        self.proc.stdin.write(text.encode() + b"\n")

    def lines(self, timeout):
        """Lines that arrive within `timeout` seconds (as they arrive)."""
        end = time.monotonic() + timeout
        while True:
            while b"\n" in self.buf:
                line, self.buf = self.buf.split(b"\n", 1)
                yield line
            left = end - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                return
            try:
                chunk = os.read(self.fd, 65536)
            except BlockingIOError:
                continue
            if not chunk:
                return
            self.buf += chunk

    def drain(self, seconds):
        for _ in self.lines(seconds):
            pass

    def latency(self, pane, key):
        """Seconds from sending `key` to the pane's first output after it."""
        self.drain(0)
        prefix = f"%output {pane} ".encode()
        sent = time.monotonic()
        self.command(f"send-keys -t {pane} -H {ord(key):02x}")
        for line in self.lines(1.0):
            if line.startswith(prefix):
                return time.monotonic() - sent
        return None

    def close(self):
        try:
            self.command("detach-client")
            self.proc.stdin.close()
        except OSError:
            pass
        self.proc.wait(timeout=5)


def tasks(pid):
    return glob.glob(f"/proc/{pid}/task/*")


def cpu_ns(pid):
    total = 0
    for task in tasks(pid):
        try:
            with open(f"{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def switches(pid):
    total = 0
    for task in tasks(pid):
        try:
            with open(f"{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def memory_kb(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "RssAnon"):
                fields[key] = int(value.split()[0])
    return fields.get("VmHWM", 0), fields.get("RssAnon", 0)


def pane_of(window):
    out = tmux("display-message", "-p", "-t", f"bench:{window}", "#{pane_id} #{pane_pid}")
    pane, pid = out.split()
    return pane, int(pid)


def percentile(values, p):
    values = sorted(values)
    if not values:
        return float("nan")
    k = (len(values) - 1) * p
    lo, hi = int(k), min(int(k) + 1, len(values) - 1)
    return values[lo] + (values[hi] - values[lo]) * (k - lo)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    clavitor = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                               os.path.join(here, "..", "build", "clavitor"))
    typespeed = shutil.which("typespeed") or "/usr/games/typespeed"
    for tool in (clavitor, typespeed, shutil.which("gtypist") or "gtypist"):
        if not os.access(tool, os.X_OK):
            sys.exit(f"peers: {tool} is missing (bench/peers.sh installs the peers)")

    work = tempfile.mkdtemp(prefix="clv-peers-")
    cls = os.path.join(work, "class")
    subprocess.run([clavitor, "--init", cls], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(cls, "BEGa"), "rb") as f:
        line = f.readline().decode("ascii").rstrip("\r\n ")
    keys = line[:-1]  # all but the last key: every program's line stays open
    typ = os.path.join(work, "line.typ")
    with open(typ, "w") as f:
        f.write(f"*:START\nD:{line}\n")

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
        run(panes, keys)
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(work, ignore_errors=True)


def run(panes, keys):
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
    before = {n: (cpu_ns(pid), switches(pid)) for n, (_, pid) in panes.items()}
    latencies = {n: [] for n in panes}
    for key in keys:
        for name, (pane, _) in panes.items():
            t = ctl.latency(pane, key)
            if t is not None:
                latencies[name].append(t * 1e6)
            ctl.drain(KEY_GAP_S / len(panes))
    after = {n: (cpu_ns(pid), switches(pid)) for n, (_, pid) in panes.items()}
    # The keys reached the programs that show them as typed.
    for name in ("clavitor", "gtypist"):
        if keys[:20] not in capture(f"bench:{name}"):
            raise RuntimeError(f"{name} does not show the typed line:\n{capture('bench:' + name)}")

    # Waiting: nothing typed for ten seconds.
    ctl.drain(1.0)
    idle0 = {n: cpu_ns(pid) for n, (_, pid) in panes.items()}
    ctl.drain(WAIT_S)
    idle1 = {n: cpu_ns(pid) for n, (_, pid) in panes.items()}
    ctl.close()

    n = len(keys)
    rows = []
    for name in ["clavitor", "gtypist", "typespeed", "cat"]:
        cpu_key = (after[name][0] - before[name][0]) / n / 1000
        sw_key = (after[name][1] - before[name][1]) / n
        lat = latencies[name]
        hwm, anon = memory[name]
        idle_ms = (idle1[name] - idle0[name]) / 1e6
        rows.append((name, cpu_key, sw_key, statistics.median(lat) if lat else float("nan"),
                     percentile(lat, 0.9), len(lat), hwm / 1024, anon / 1024, idle_ms))
    cat_row = rows[-1]
    print(f"{n} keys, one every {KEY_GAP_S * 1000:.0f} ms, four programs in turn; "
          f"waiting {WAIT_S:.0f} s")
    print(f"{'program':<10} {'CPU/key':>9} {'cs/key':>7} {'echo med':>9} {'echo p90':>9} "
          f"{'added med':>10} {'added p90':>10} {'peak MB':>8} {'anon MB':>8} {'idle ms':>8}")
    for r in rows:
        name, cpu_key, sw_key, med, p90, count, hwm, anon, idle_ms = r
        print(f"{name:<10} {cpu_key:>7.0f}us {sw_key:>7.2f} {med:>7.0f}us {p90:>7.0f}us "
              f"{(med - cat_row[3]) / 1000:>+8.3f}ms {(p90 - cat_row[4]) / 1000:>+8.3f}ms "
              f"{hwm:>8.2f} {anon:>8.2f} {idle_ms:>8.3f}")
    clv, peers = rows[0], rows[1:3]

    def ratio(index, added=False):
        if added:
            mine = clv[index] - cat_row[index]
            best = min(p[index] - cat_row[index] for p in peers)
        else:
            mine, best = clv[index], min(p[index] for p in peers)
        return mine / best if best > 0 else float("inf")

    print("clavitor against the best peer: "
          f"CPU/key x{ratio(1):.2f}, echo added (median) x{ratio(3, True):.2f}, "
          f"peak memory x{ratio(6):.2f}, anonymous memory x{ratio(7):.2f}; "
          f"CPU/key against cat x{clv[1] / cat_row[1]:.2f}")


if __name__ == "__main__":
    main()
