#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""bench/peers.py's tmux side: the programs typed into in panes of a private
tmux server, their tasks' CPU, context switches and memory."""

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
