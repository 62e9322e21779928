#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The shape of the tree, checked (scripts/lint shape).

- Each layer includes only itself and the layers below it:
  app/ > export/ > the program folders > kit/ > classdir/ > machine/, where
  real/ and sim/ (the machine's back-ends) include only
  machine/ and themselves, and machine/ itself neither of them. A program
  folder includes no other program folder.
- Every program folder has its skeleton: its one exported header, and for each
  program it holds (a folder of several carries each one's name as a prefix)
  state.h, stages.h, recovery.h and recovery.cpp, and a docs/*_STEPS.md naming
  that state.h.
- Each docs/*_STEPS.md lists exactly the values of its `Step` enum: its first
  paragraph names the header first, in backticks (`drills/state.h`), and the numbers
  in the first column of its tables (single numbers or ranges such as 3-6) are
  the enum's values, a `None = 0` aside.
- Every `enum class Step` of a program folder is named by some steps document.
- No header outside real/ includes a library's header (sodium, SDL, CUPS, X11,
  curses and its term.h): the rest of the tree sees the machine only through
  machine/.
- Nothing outside real/ calls getenv, secure_getenv, getpwuid or gethostname:
  the seat and the environment are the real machine's to read. app/main.cpp
  and app/suite.cpp read their start-up options; tests/ and bench/ are exempt.

Prints one line a finding and exits 1 when there is any.
"""
import re
import subprocess
import sys
from pathlib import Path

# Each program folder: its exported header and the prefixes of the programs it
# holds ("" for a folder of one program, whose files are unprefixed).
SKELETONS = {
    "drills": ("drills.h", ("",)),
    "command": ("quorb.h", ("",)),
    "editor": ("exams.h", ("",)),
    "wordgame": ("zinger.h", ("",)),
    "lessons": ("lessons.h", ("keytour_", "key_lesson_")),
    "title": ("title.h", ("title_",)),
    "hello": ("hello.h", ("hello_",)),
    "board": ("board.h", ("",)),
}
PROGRAM_FOLDERS = tuple(SKELETONS)
# The layers from the bottom, by the folders (from the root) each may include
# besides itself. "programs" stands for every program folder but the file's own.
MACHINE, REAL, SIM = "machine", "real", "sim"
MAY_INCLUDE = {
    MACHINE: (),
    REAL: (MACHINE,),
    SIM: (MACHINE,),
    "classdir": (MACHINE,),
    "kit": (MACHINE, "classdir"),
    "program": (MACHINE, "classdir", "kit"),
    "export": (MACHINE, "classdir", "kit", "programs"),
    "app": None,  # the top: anything
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
HEADER_NAME = re.compile(r"`?((?:%s)/[A-Za-z0-9_]+\.h)`?" % "|".join(PROGRAM_FOLDERS))
# A library's header, by the path an include names.
LIBRARY_HEADER = re.compile(
    r'^\s*#\s*include\s*[<"]((?:sodium|SDL\w*|n?curses\w*|term)\.h'
    r'|(?:sodium|SDL2?|cups|X11|ncursesw?)/[^>"]+)[>"]', re.M)
# The calls that read the environment, the account or the host name.
ENVIRONMENT_CALL = re.compile(r"\b(secure_getenv|getenv|getpwuid_r|getpwuid|gethostname)\s*\(")
# Where those calls may be: the real machine, the executable's start-up options,
# and the tests' and benchmarks' own harnesses.
ENVIRONMENT_FILES = ("app/main.cpp", "app/suite.cpp")
ENVIRONMENT_FOLDERS = (REAL, "tests", "bench")
# Comments, string and character literals (not a digit separator), blanked
# before a search for calls so that a mention of one is not taken for it.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"'
                      r"|(?<![0-9A-Fa-f])'(?:\\.|[^'\\\n])*'", re.S)
STEP_ENUM = re.compile(r"enum\s+class\s+Step\b\s*(?::\s*[\w:]+\s*)?\{(.*?)\}\s*;", re.S)


def source_files(root):
    out = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", "*.cpp", "*.h"],
        cwd=root, check=True, capture_output=True, text=True).stdout
    return [p for p in out.splitlines() if (root / p).is_file()]


def layer_of(path):
    """The layer a source file (or an include's target) belongs to, or None."""
    parts = path.split("/")
    top = parts[0]
    if top in PROGRAM_FOLDERS:
        return top
    if top in (MACHINE, REAL, SIM, "classdir", "kit", "export", "app"):
        return top
    return None


def allowed(layer, target):
    if target is None or target == layer:
        return True
    rule = MAY_INCLUDE["program" if layer in PROGRAM_FOLDERS else layer]
    if rule is None:
        return True
    if target in PROGRAM_FOLDERS:
        return "programs" in rule
    return target in rule


def describe(layer):
    if layer in PROGRAM_FOLDERS:
        return f"the program folder {layer}/ includes only machine/, classdir/, kit/ and itself"
    rule = MAY_INCLUDE[layer]
    below = [f"{r}/" if r != "programs" else "the program folders" for r in rule]
    return f"{layer}/ includes only " + (", ".join(below) + " and " if below else "") + "itself"


def check_includes(root, files):
    findings = []
    for path in files:
        layer = layer_of(path)
        if layer is None:
            continue
        text = (root / path).read_text(errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = layer_of(m.group(1))
            if not allowed(layer, target):
                findings.append(f"{path}:{number}: includes \"{m.group(1)}\"; {describe(layer)}")
    return findings


def check_library_headers(root, files):
    findings = []
    for path in files:
        if not path.endswith(".h") or path.split("/", 1)[0] == REAL:
            continue
        text = (root / path).read_text(errors="replace")
        for m in LIBRARY_HEADER.finditer(text):
            number = text.count("\n", 0, m.start()) + 1
            findings.append(f"{path}:{number}: includes <{m.group(1)}>; only a header of real/ "
                            f"includes a library's header")
    return findings


def code_only(text):
    """`text` with its comments and literals blanked, its lines where they were."""
    return NOT_CODE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def check_environment_calls(root, files):
    findings = []
    for path in files:
        if path in ENVIRONMENT_FILES or path.split("/", 1)[0] in ENVIRONMENT_FOLDERS:
            continue
        text = code_only((root / path).read_text(errors="replace"))
        for m in ENVIRONMENT_CALL.finditer(text):
            number = text.count("\n", 0, m.start()) + 1
            findings.append(f"{path}:{number}: calls {m.group(1)}(); only real/ reads the "
                            f"environment, the account and the host (Machine::seat()), and "
                            f"app/main.cpp and app/suite.cpp their start-up options")
    return findings


def check_skeletons(root):
    findings = []
    steps_text = " ".join(d.read_text(errors="replace") for d in (root / "docs").glob("*_STEPS.md"))
    for folder, (exported, prefixes) in SKELETONS.items():
        if not (root / folder).is_dir():
            findings.append(f"{folder}/: the program folder is missing")
            continue
        wanted = [exported]
        for p in prefixes:
            wanted += [f"{p}state.h", f"{p}stages.h", f"{p}recovery.h", f"{p}recovery.cpp"]
        for name in wanted:
            if not (root / folder / name).is_file():
                findings.append(f"{folder}/{name}: missing; every program folder has its "
                                f"exported header, state.h, stages.h and recovery.h/.cpp")
        for p in prefixes:
            if f"`{folder}/{p}state.h`" not in steps_text:
                findings.append(f"{folder}/{p}state.h: named by no docs/*_STEPS.md")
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
    findings += check_library_headers(root, files)
    findings += check_environment_calls(root, files)
    findings += check_skeletons(root)
    doc_findings, documented = check_steps_docs(root)
    findings += doc_findings
    findings += check_every_step_enum_documented(root, files, documented)
    for f in findings:
        print(f)
    if findings:
        print(f"scripts/lint shape: {len(findings)} finding(s)")
        return 1
    print("shape: each layer includes only those below it, every program folder has its "
          "skeleton, steps documents match their enums, every Step enum has one, and only "
          "real/ includes library headers in headers and reads the environment")
    return 0


if __name__ == "__main__":
    sys.exit(main())
