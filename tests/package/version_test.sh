#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One version everywhere: the project's version, set once in CMakeLists.txt, is
# what --version prints, what the manual page's title line carries (with no
# placeholder left in the page), what the register pages' footer names, and what
# the package and its Debian changelog are built as.
set -euo pipefail
: "${VERSION:?}" "${CLAVITOR:?}" "${BUILD_DIR:?}" "${SOURCE_DIR:?}"
tmp=$(mktemp -d /tmp/clv-version.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
[[ "$VERSION" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the project version '$VERSION' is not MAJOR.MINOR.PATCH"

shown=$("$CLAVITOR" --version)
[ "$shown" = "clavitor $VERSION" ] || fail "--version prints '$shown', not 'clavitor $VERSION'"

page=$BUILD_DIR/clavitor.1
[ -f "$page" ] || fail "no generated manual page $page"
head -n 1 "$page" | grep -qE "^\.TH CLAVITOR 1 \"[^\"]+\" \"clavitor $VERSION\" " ||
    fail "the manual page's title line does not carry $VERSION: $(head -n 1 "$page")"
if grep -nE '@[A-Za-z_]+@' "$page"; then fail "a placeholder is left in the manual page"; fi

CLAVITOR_DATA_DIR=$SOURCE_DIR/data "$CLAVITOR" --init "$tmp/class" >/dev/null
(cd "$tmp/class" && "$CLAVITOR" --export-register page.html) || fail "--export-register page.html failed"
grep -qF "Written by clavitor $VERSION." "$tmp/class/page.html" ||
    fail "the register page's footer does not name clavitor $VERSION: $(grep -i footer "$tmp/class/page.html")"
# A lab's page, the fuller export, carries it too.
CLAVITOR_DATA_DIR=$SOURCE_DIR/data "$CLAVITOR" --init-lab "$tmp/lab" 2 >/dev/null
(cd "$tmp/lab/1" && "$CLAVITOR" --export-register lab.html) || fail "--export-register of a lab failed"
grep -qF "Written by clavitor $VERSION." "$tmp/lab/1/lab.html" ||
    fail "the lab's register page's footer does not name clavitor $VERSION"

grep -qxF "set(CPACK_PACKAGE_VERSION \"$VERSION\")" "$BUILD_DIR/CPackConfig.cmake" ||
    fail "the package is not built as $VERSION: $(grep 'CPACK_PACKAGE_VERSION ' "$BUILD_DIR/CPackConfig.cmake")"
head -n 1 "$BUILD_DIR/changelog.Debian" | grep -qE "^clavitor \($VERSION-[0-9]+\) " ||
    fail "the Debian changelog's entry is not for $VERSION: $(head -n 1 "$BUILD_DIR/changelog.Debian")"
echo PASS
