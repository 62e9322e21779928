#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The shape of the tree, checked (scripts/lint shape).

- A program folder includes only common/ and itself.
- common/ includes no program folder.
- Each docs/*_STEPS.md lists exactly the values of its `Step` enum: its first
  paragraph names the header first, in backticks (`drills/state.h`), and the numbers
  in the first column of its tables (single numbers or ranges such as 3-6) are
  the enum's values, a `None = 0` aside.
- Every `enum class Step` of a program folder is named by some steps document.

Prints one line a finding and exits 1 when there is any.
"""
import re
import subprocess
import sys
from pathlib import Path

PROGRAM_FOLDERS = ("drills", "command", "editor", "wordgame", "lessons", "title")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
HEADER_NAME = re.compile(r"`?((?:%s)/[A-Za-z0-9_]+\.h)`?" % "|".join(PROGRAM_FOLDERS))
STEP_ENUM = re.compile(r"enum\s+class\s+Step\b\s*(?::\s*[\w:]+\s*)?\{(.*?)\}\s*;", re.S)


def source_files(root):
    out = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", "*.cpp", "*.h"],
        cwd=root, check=True, capture_output=True, text=True).stdout
    return [p for p in out.splitlines() if (root / p).is_file()]


def check_includes(root, files):
    findings = []
    for path in files:
        top = path.split("/", 1)[0]
        if top not in PROGRAM_FOLDERS and top != "common":
            continue
        text = (root / path).read_text(errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1).split("/", 1)[0]
            if target not in PROGRAM_FOLDERS or target == top:
                continue
            if top == "common":
                findings.append(f"{path}:{number}: common/ includes the program folder "
                                f"{target}/ (\"{m.group(1)}\")")
            else:
                findings.append(f"{path}:{number}: {top}/ includes another program folder "
                                f"(\"{m.group(1)}\"); a program folder includes only common/ "
                                f"and itself")
    return findings


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def step_values(header_text):
    """The Step enum's values by name, or None when the header holds no Step enum."""
    m = STEP_ENUM.search(strip_comments(header_text))
    if not m:
        return None
    values = {}
    following = 0
    for item in m.group(1).split(","):
        item = item.strip()
        if not item:
            continue
        name, _, value = item.partition("=")
        name = name.strip()
        following = int(value.strip(), 0) if value.strip() else following
        values[name] = following
        following += 1
    return values


def first_paragraph(text):
    lines = text.splitlines()
    paragraph = []
    for line in lines[1:] if lines and lines[0].startswith("#") else lines:
        if not line.strip():
            if paragraph:
                break
            continue
        paragraph.append(line)
    return " ".join(paragraph)


def table_numbers(text):
    numbers = set()
    for line in text.splitlines():
        if not line.lstrip().startswith("|"):
            continue
        cell = line.strip().strip("|").split("|")[0]
        if re.fullmatch(r"\s*:?-+:?\s*", cell):
            continue
        for a, b in re.findall(r"(\d+)(?:\s*[-\u2013]\s*(\d+))?", cell):
            numbers.update(range(int(a), int(b or a) + 1))
    return numbers


def check_steps_docs(root):
    findings = []
    documented = set()
    for doc in sorted((root / "docs").glob("*_STEPS.md")):
        rel = doc.relative_to(root)
        text = doc.read_text(errors="replace")
        named = HEADER_NAME.findall(first_paragraph(text))
        if not named:
            findings.append(f"{rel}: its first paragraph names no header of a program folder "
                            f"in backticks (`drills/state.h`)")
            continue
        header = named[0]
        if not (root / header).is_file():
            findings.append(f"{rel}: names {header}, which does not exist")
            continue
        values = step_values((root / header).read_text(errors="replace"))
        if values is None:
            findings.append(f"{rel}: {header} holds no enum class Step")
            continue
        documented.add(header)
        wanted = {v for n, v in values.items() if not (n == "None" and v == 0)}
        listed = table_numbers(text)
        for v in sorted(wanted - listed):
            name = next(n for n, x in values.items() if x == v)
            findings.append(f"{rel}: step {v} ({header}: Step::{name}) is not listed")
        for v in sorted(listed - wanted):
            findings.append(f"{rel}: lists step {v}, which {header}'s Step does not hold")
    return findings, documented


def check_every_step_enum_documented(root, files, documented):
    findings = []
    for path in files:
        if path.split("/", 1)[0] in PROGRAM_FOLDERS and path.endswith(".h"):
            if step_values((root / path).read_text(errors="replace")) is not None:
                if path not in documented:
                    findings.append(f"{path}: its enum class Step is named by no "
                                    f"docs/*_STEPS.md")
    return findings


def main():
    root = Path(__file__).resolve().parent.parent
    files = source_files(root)
    findings = check_includes(root, files)
    doc_findings, documented = check_steps_docs(root)
    findings += doc_findings
    findings += check_every_step_enum_documented(root, files, documented)
    for f in findings:
        print(f)
    if findings:
        print(f"scripts/lint shape: {len(findings)} finding(s)")
        return 1
    print("shape: program folders include only common/ and themselves; steps documents "
          "match their enums, and every Step enum has one")
    return 0


if __name__ == "__main__":
    sys.exit(main())
