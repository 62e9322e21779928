#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""scripts/shape_check.py against trees broken on purpose.

Each case copies the tracked sources, the docs and the checker into a scratch
git checkout, plants one violation and expects the checker to fail with a
finding that names the file; the untouched copy must pass.

Usage: shape_check_test.py SOURCE_ROOT
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# (what is broken, file changed, a line added, or None to delete the file, the
# file the finding must name)
INCLUDES = [
    ("machine includes classdir", "machine/screen.cpp", '#include "classdir/items.h"'),
    ("machine includes its back-end", "machine/machine.cpp", '#include "sim/sim_machine.h"'),
    ("sim includes real", "sim/sim_files.cpp", '#include "real/signals.h"'),
    ("real includes kit", "real/signals.cpp", '#include "kit/box.h"'),
    ("real includes classdir", "real/passwords.h", '#include "classdir/password.h"'),
    ("classdir includes kit", "classdir/items.cpp", '#include "kit/prompts.h"'),
    ("kit includes a program folder", "kit/box.cpp", '#include "drills/drills.h"'),
    ("program includes another", "drills/menus.cpp", '#include "command/quorb.h"'),
    ("program includes hello", "title/title.cpp", '#include "hello/hello.h"'),
    ("program includes app", "wordgame/game.cpp", '#include "app/suite.h"'),
    ("program includes export", "editor/menus.cpp", '#include "export/export_register.h"'),
    ("export includes app", "export/export_register.cpp", '#include "app/suite.h"'),
]
# The library headers and the calls that are the real machine's alone, planted
# elsewhere: (what is broken, file changed, the line added).
REAL_ONLY = [
    ("machine header includes sodium", "machine/password_hasher.h", "#include <sodium.h>"),
    ("kit header includes SDL", "kit/prompts.h", "#include <SDL2/SDL.h>"),
    ("sim header includes plain SDL", "sim/sim_machine.h", '#include "SDL.h"'),
    ("program header includes cups", "drills/state.h", "#include <cups/cups.h>"),
    ("classdir header includes X11", "classdir/lab.h", "#include <X11/XKBlib.h>"),
    ("test header includes curses", "tests/support/golden.h", "#include <ncursesw/curses.h>"),
    ("app header includes term.h", "app/suite.h", "#  include <term.h>"),
    ("kit calls getenv", "kit/prompts.cpp", 'const char* home = std::getenv("HOME");'),
    ("program calls secure_getenv", "wordgame/game.cpp", 'auto* v = secure_getenv("TERM");'),
    ("machine calls getpwuid", "machine/machine.cpp", "const passwd* pw = ::getpwuid(getuid());"),
    ("sim calls gethostname", "sim/sim_files.cpp", "int r = gethostname (name, sizeof name);"),
    ("app calls getenv beyond its options", "app/cli.cpp",
     'const char* user = getenv("USER");'),
]
DELETIONS = [
    ("no recovery.cpp", "command/recovery.cpp", "command/recovery.cpp"),
    ("no stages.h", "drills/stages.h", "drills/stages.h"),
    ("no exported header", "wordgame/zinger.h", "wordgame/zinger.h"),
    ("no prefixed state.h", "hello/hello_state.h", "hello/hello_state.h"),
    ("no steps document", "docs/TITLE_STEPS.md", "title/title_state.h"),
]
# Includes the rules allow, planted together: the copy must still pass.
ALLOWED = [
    ("app/suite.cpp", '#include "export/export_register.h"'),
    ("export/export_register.cpp", '#include "drills/drills.h"'),
    ("export/export_register.cpp", '#include "kit/prompts.h"'),
    ("drills/menus.cpp", '#include "classdir/items.h"'),
    ("classdir/items.cpp", '#include "machine/screen.h"'),
    ("sim/sim_files.cpp", '#include "machine/machine.h"'),
    ("real/signals.cpp", '#include "machine/failure.h"'),
    ("real/passwords.h", "#include <sodium.h>"),
    ("real/curses_terminal.h", "#include <ncursesw/curses.h>"),
    ("real/signals.cpp", 'const char* term = std::getenv("TERM");'),
    ("app/main.cpp", 'const char* columns = std::getenv("COLUMNS");'),
    ("app/suite.cpp", "const passwd* pw = getpwuid(getuid());"),
    ("tests/support/golden.cpp", 'const char* keep = getenv("CLAVITOR_KEEP");'),
    ("bench/startup_bench.cpp", "gethostname(host, sizeof host);"),
    ("kit/box.cpp", '// the seat comes from Machine::seat(), not getenv("USER")'),
    ("kit/box.cpp", 'const char* mention = "getenv(\\"HOME\\") is real/\'s";'),
    ("kit/box.cpp", "const long big = 1'000'000; /* getpwuid(0) */ const char q = '\\'';"),
    ("kit/box.h", "#include <string>  // not <SDL.h>"),
]


def copy_tree(source, dest):
    tracked = subprocess.run(["git", "ls-files", "-z", "--", "*.cpp", "*.h", "docs/*.md",
                              "scripts/shape_check.py"],
                             cwd=source, check=True, capture_output=True, text=True).stdout
    for rel in filter(None, tracked.split("\0")):
        if not (source / rel).is_file():
            continue
        (dest / rel).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source / rel, dest / rel)
    subprocess.run(["git", "init", "-q"], cwd=dest, check=True)


def add_line(path, line):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = path.read_text() if path.exists() else "// SPDX-License-Identifier: MIT\n"
    path.write_text(text + line + "\n")


def check(tree):
    r = subprocess.run([sys.executable, str(tree / "scripts/shape_check.py")],
                       capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    source = Path(sys.argv[1]).resolve()
    if not (source / ".git").exists():
        print("not a git checkout: nothing to copy")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        clean = Path(scratch) / "clean"
        clean.mkdir()
        copy_tree(source, clean)
        rc, out = check(clean)
        if rc != 0:
            print(f"the untouched copy fails:\n{out}")
            return 1
        cases = [(what, rel, line, rel) for what, rel, line in INCLUDES + REAL_ONLY]
        cases += [(what, rel, None, named) for what, rel, named in DELETIONS]
        cases.append(("allowed includes", None, None, None))
        for n, (what, rel, line, named) in enumerate(cases):
            tree = Path(scratch) / f"case{n}"
            shutil.copytree(clean, tree, symlinks=True)
            if rel is None:
                for allowed_rel, allowed_line in ALLOWED:
                    add_line(tree / allowed_rel, allowed_line)
            elif line is None:
                (tree / rel).unlink()
            else:
                add_line(tree / rel, line)
            rc, out = check(tree)
            if named is None:
                if rc != 0:
                    failures.append(f"{what}: fails where the rules allow it:\n{out}")
            elif rc != 1:
                failures.append(f"{what}: the checker passes (exit {rc})")
            elif not any(l.startswith(named) for l in out.splitlines()):
                failures.append(f"{what}: no finding names {named}:\n{out}")
            shutil.rmtree(tree)
    for f in failures:
        print("FAIL", f)
    print(f"{len(cases) - len(failures)} of {len(cases)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
