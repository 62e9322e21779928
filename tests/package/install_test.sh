#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Install the build into a staging directory (DESTDIR) as a package would, and
# check what landed: the binary, the class files, the manual page (rendered by
# man without a warning, naming every program the build holds), and a class
# directory made by `--init` from the staged binary with the staged files.
# Then the .deb: its dependencies, and the package installed, run and removed
# by dpkg in a scratch root (deb_test.sh).
set -euo pipefail
tmp=$(mktemp -d /tmp/clv-package.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
unset CLAVITOR_DATA_DIR

# check_root ROOT: an installed tree under ROOT (holding usr/).
check_root() {
    local root=$1 name=$2 bin page data
    bin=$root/usr/bin/clavitor
    page=$root/usr/share/man/man1/clavitor.1.gz
    data=$root/usr/share/clavitor/data
    [ -x "$bin" ] || fail "$name: no usr/bin/clavitor"
    [ -f "$page" ] || fail "$name: no manual page usr/share/man/man1/clavitor.1.gz"
    [ -f "$data/CONTROLS" ] && [ -f "$data/REPORT.STU" ] || fail "$name: no class files in usr/share/clavitor/data"
    diff -r "$SOURCE_DIR/data" "$data" >/dev/null || fail "$name: the class files differ from data/"

    # A marker among the installed files shows --init copies from there, not
    # from the source tree.
    touch "$data/INSTALLED.MARK"
    "$bin" --init "$tmp/$name-class" >/dev/null || fail "$name: --init failed"
    [ -f "$tmp/$name-class/INSTALLED.MARK" ] || fail "$name: --init did not take the installed class files"
    rm "$data/INSTALLED.MARK" "$tmp/$name-class/INSTALLED.MARK"
    diff -r "$SOURCE_DIR/data" "$tmp/$name-class" >/dev/null || fail "$name: the new class directory differs from data/"
    if "$bin" --init "$tmp/$name-class" >/dev/null 2>&1; then fail "$name: --init overwrote a class"; fi
    "$bin" --version | grep -q '^clavitor ' || fail "$name: --version"
}

stage=$tmp/stage
DESTDIR=$stage "${CMAKE:-cmake}" --install "$BUILD_DIR" --prefix /usr >/dev/null || fail "cmake --install failed"
check_root "$stage" staged

page=$stage/usr/share/man/man1/clavitor.1.gz
if command -v man >/dev/null 2>&1; then
    MANWIDTH=80 man --warnings -l "$page" >"$tmp/page.txt" 2>"$tmp/page.err" || fail "man -l failed: $(cat "$tmp/page.err")"
    [ ! -s "$tmp/page.err" ] || fail "the manual page renders with warnings: $(cat "$tmp/page.err")"
    for section in NAME SYNOPSIS DESCRIPTION PROGRAMS OPTIONS "THE CLASS DIRECTORY" FILES \
        "THE INSTRUCTOR'S PASSWORD" SOUND PRINTER "LOCK KEYS" "EXIT STATUS"; do
        grep -qx "$section" "$tmp/page.txt" || fail "the manual page has no section $section"
    done
    programs=$("$stage/usr/bin/clavitor" --help | tr '\n' ' ' | sed -n 's/.*PROGRAM is one of: \([^.]*\)\..*/\1/p' | tr -d ',')
    [ -n "$programs" ] || fail "--help names no programs"
    for p in $programs; do
        grep -qE "^       $p( |$)" "$tmp/page.txt" || fail "the manual page does not describe the program $p"
    done
    for option in $("$stage/usr/bin/clavitor" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "$option" "$tmp/page.txt" || fail "the manual page does not describe $option"
    done
    grep -q "clavitor $("$stage/usr/bin/clavitor" --version | cut -d' ' -f2)" "$tmp/page.txt" ||
        fail "the manual page does not carry the version"
else
    echo "SKIP: man is missing (install man-db): the manual page was not rendered"
fi

# A sanitizer build's package is never shipped (it is many times the size and
# needs the sanitizer runtimes); the shipped one is built from build-release/
# and checked by scripts/package.
if [ "${SANITIZE:-OFF}" = ON ]; then
    echo "SKIP: a sanitizer build: no .deb was built"
    echo PASS
    exit 0
fi
if ! command -v dpkg-deb >/dev/null 2>&1; then
    echo "SKIP: dpkg-deb is missing: no .deb was built"
    echo PASS
    exit 0
fi
"${CPACK:-cpack}" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -20 "$tmp/cpack.log")"
deb=$(ls "$tmp"/deb/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for lib in libncursesw6 libsodium23; do
    echo "$depends" | grep -qE "(^|, )$lib( |,|$)" || fail "Depends lacks $lib: $depends"
done
for lib in libsdl2-2.0-0 libcups2 libx11-6; do
    echo "$depends" | grep -q "$lib" && fail "Depends names $lib, which is loaded only when needed"
    echo "$recommends" | grep -q "$lib" || fail "Recommends lacks $lib: $recommends"
done
echo "Depends: $depends; Recommends: $recommends"
bash "$SOURCE_DIR/tests/package/deb_test.sh" "$deb" "$SOURCE_DIR" || fail "the .deb (tests/package/deb_test.sh)"
echo PASS
