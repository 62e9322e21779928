#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Every message the instructor's guide quotes (written `"text"`, with … for a
# part that changes) is one the program shows: each fixed part of it stands in
# one string literal of the program's sources (adjacent literals joined), so a
# message reworded in the code fails here until the guide follows.
import os
import re
import sys

source_dir = sys.argv[1]
guide_path = os.path.join(source_dir, "docs", "INSTRUCTOR.md")
guide = open(guide_path, encoding="utf-8").read()
quoted = re.findall(r'`"([^`]*)"`', guide)
if len(quoted) < 10:
    sys.exit(f"FAIL: only {len(quoted)} quoted messages found in {guide_path}")

# The program's own sources: not the tests, the benchmarks or build folders.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


literals = []
for top, dirs, files in os.walk(source_dir):
    rel = os.path.relpath(top, source_dir)
    if rel == ".":
        dirs[:] = [d for d in dirs if d not in ("tests", "bench") and not d.startswith(("build", "."))]
    for name in files:
        if not name.endswith((".cpp", ".h")):
            continue
        text = open(os.path.join(top, name), encoding="utf-8", errors="replace").read()
        # Adjacent literals ("a" "b") are one string to the compiler.
        for run in re.finditer(r'"(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*', text):
            literals.append("".join(unescape(m.group(1)) for m in LITERAL.finditer(run.group(0))))

missing = []
for message in quoted:
    for part in message.split("…"):
        if part and not any(part in literal for literal in literals):
            missing.append((message, part))
for message, part in missing:
    print(f'not in the program: "{part}" (quoted in the guide as "{message}")')
if missing:
    sys.exit(f"FAIL: {len(missing)} of the guide's quoted messages are not in the sources")
print(f"PASS: {len(quoted)} quoted messages of docs/INSTRUCTOR.md found in the program's sources")
