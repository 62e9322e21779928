#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The source tarball of scripts/dist holds exactly the tracked files, all under
# clavitor-VERSION/, nothing from a build folder, a worktree or git's own
# folder, and every source the build compiles (a source compiled but never
# added to git would build here and fail in the tarball).
set -euo pipefail
: "${VERSION:?}" "${SOURCE_DIR:?}" "${BUILD_DIR:?}"
cd "$SOURCE_DIR"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "SKIP: not a git checkout (a tarball's own tree has nothing to pack)"
    exit 77
fi
tmp=$(mktemp -d /tmp/clv-tarball.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

tarball=$(scripts/dist "$tmp" | tail -n 1)
[ "$(basename "$tarball")" = "clavitor-$VERSION.tar.gz" ] || fail "the tarball is named $(basename "$tarball")"
tar -tzf "$tarball" | LC_ALL=C sort >"$tmp/entries"
[ -s "$tmp/entries" ] || fail "the tarball is empty"

if grep -v "^clavitor-$VERSION/" "$tmp/entries"; then fail "entries outside clavitor-$VERSION/"; fi
if grep -E "^clavitor-$VERSION/(.*/)?(build[^/]*|\.wt|\.git)/" "$tmp/entries"; then
    fail "the tarball holds files of a build folder, a worktree or git"
fi

sed "s,^clavitor-$VERSION/,," "$tmp/entries" >"$tmp/files"
git ls-files | while IFS= read -r f; do
    if [ -e "$f" ] || [ -L "$f" ]; then echo "$f"; fi
done | LC_ALL=C sort >"$tmp/tracked"
diff "$tmp/tracked" "$tmp/files" >"$tmp/diff" || fail "the tarball differs from the tracked files (< tracked only, > tarball only):
$(cat "$tmp/diff")"

db=$BUILD_DIR/compile_commands.json
if [ -f "$db" ]; then
    python3 - "$db" "$SOURCE_DIR" "$BUILD_DIR" "$tmp/files" <<'PY' || fail "the build compiles sources the tarball lacks"
import json, os, sys
db, src, build, listed = sys.argv[1:]
src, build = os.path.realpath(src), os.path.realpath(build)
have = set(open(listed).read().split("\n"))
missing = sorted({os.path.relpath(os.path.realpath(e["file"]), src) for e in json.load(open(db))
                  if os.path.realpath(e["file"]).startswith(src + os.sep)
                  and not os.path.realpath(e["file"]).startswith(build + os.sep)} - have)
for m in missing:
    print("compiled but not in the tarball:", m)
sys.exit(1 if missing else 0)
PY
fi
echo "PASS: $(wc -l <"$tmp/files") files in $(basename "$tarball")"
