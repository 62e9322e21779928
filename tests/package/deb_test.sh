#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The .deb as dpkg installs it, into a scratch dpkg root (`dpkg --root` with a
# database of its own: the machine's own packages are never touched, and two
# runs at once never meet): the package's files and documents, the installed
# program stripped and at most 3 MB, its --version, its manual page read through
# man, a class directory made by --init from the installed class files; then
# the removal, which leaves nothing behind.
#   deb_test.sh DEB SOURCE-DIR
set -euo pipefail
deb=$(realpath "${1:?usage: deb_test.sh DEB SOURCE-DIR}")
source_dir=$(realpath "${2:?usage: deb_test.sh DEB SOURCE-DIR}")
tmp=$(mktemp -d /tmp/clv-deb.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
unset CLAVITOR_DATA_DIR

root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
# The scratch root holds no other package, so the dependencies (libc and the
# rest, present on this machine) cannot be met inside it, and its maintainer
# script runs outside it, with DPKG_ROOT set (where it leaves the machine's
# groups alone).
dpkg_root() {
    local force=--force-depends,bad-path,script-chrootless
    [ "$(id -u)" -eq 0 ] || force=$force,not-root
    dpkg --root="$root" "$force" "$@"
}

# The package's one maintainer script makes the group and installs the program
# setgid, unless dpkg-statoverride has a word on it.
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./postinst >"$tmp/postinst" 2>/dev/null || fail "the package has no postinst"
grep -qF 'addgroup --system --quiet clavitor' "$tmp/postinst" || fail "postinst does not make the group clavitor"
grep -qF 'dpkg-statoverride --list /usr/bin/clavitor' "$tmp/postinst" || fail "postinst ignores dpkg-statoverride"
dpkg-deb -f "$deb" Depends | grep -qw adduser || fail "the package does not depend on adduser"
# Run on a scratch copy of its program with a group that is there: it makes
# the program setgid in that group; with a statoverride listed, it leaves it.
mkdir -p "$tmp/fake/usr/bin" "$tmp/fake/bin"
printf '#!/bin/sh\nexit 0\n' >"$tmp/fake/bin/getent"
printf '#!/bin/sh\nexit 1\n' >"$tmp/fake/bin/dpkg-statoverride"
printf '#!/bin/sh\necho "$@" >>"%s/calls"\n' "$tmp" >"$tmp/fake/bin/chown"
printf '#!/bin/sh\necho "$@" >>"%s/calls"\n' "$tmp" >"$tmp/fake/bin/chmod"
/bin/chmod 755 "$tmp"/fake/bin/*
PATH=$tmp/fake/bin:$PATH sh "$tmp/postinst" configure || fail "postinst configure failed"
[ "$(cat "$tmp/calls")" = "$(printf 'root:clavitor /usr/bin/clavitor\n2755 /usr/bin/clavitor')" ] ||
    fail "postinst did not install the program setgid clavitor: $(cat "$tmp/calls")"
rm "$tmp/calls"
printf '#!/bin/sh\necho "root clavitor 2755 /usr/bin/clavitor"\n' >"$tmp/fake/bin/dpkg-statoverride"
PATH=$tmp/fake/bin:$PATH sh "$tmp/postinst" configure || fail "postinst configure failed"
[ ! -e "$tmp/calls" ] || fail "postinst overrode dpkg-statoverride: $(cat "$tmp/calls")"

version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
dpkg_root --install "$deb" >"$tmp/install.log" 2>&1 || fail "dpkg --install failed: $(cat "$tmp/install.log")"
status=$(dpkg_root --status clavitor | sed -n 's/^Status: //p')
[ "$status" = "install ok installed" ] || fail "clavitor is not installed after dpkg --install: $status"

bin=$root/usr/bin/clavitor
doc=$root/usr/share/doc/clavitor
data=$root/usr/share/clavitor/data
[ -x "$bin" ] || fail "no usr/bin/clavitor"
for f in copyright changelog.Debian.gz README.md INSTRUCTOR.md; do
    [ -f "$doc/$f" ] || fail "no usr/share/doc/clavitor/$f"
done
# The installed README speaks of the installed program, not of a source tree.
if grep -nE '(^|[^a-z])(scripts|build)/' "$doc/README.md" >"$tmp/readme.txt"; then
    fail "the installed README points at the source tree: $(cat "$tmp/readme.txt")"
fi
grep -qF '/usr/share/doc/clavitor/INSTRUCTOR.md' "$doc/README.md" || fail "the installed README does not point at the guide"
gzip -t "$doc/changelog.Debian.gz" || fail "changelog.Debian.gz is not gzip"
zcat "$doc/changelog.Debian.gz" | head -n 1 | grep -qF "clavitor ($version) " ||
    fail "the changelog's first entry is not $version: $(zcat "$doc/changelog.Debian.gz" | head -n 1)"
[ -f "$root/usr/share/man/man1/clavitor.1.gz" ] || fail "no compressed manual page"
diff -r "$source_dir/data" "$data" >/dev/null || fail "the class files in usr/share/clavitor/data differ from data/"

size=$(stat -c %s "$bin")
[ "$size" -le $((3 * 1024 * 1024)) ] || fail "the installed binary is $size bytes, more than 3 MB"
if readelf -S "$bin" | grep -qE '\.(symtab|debug_[a-z]+)'; then
    fail "the installed binary keeps its symbol table or debug information"
fi

shown=$("$bin" --version)
[ "$shown" = "clavitor $upstream" ] || fail "--version prints '$shown', not 'clavitor $upstream'"

MANWIDTH=80 man --warnings -M "$root/usr/share/man" clavitor >"$tmp/page.txt" 2>"$tmp/page.err" ||
    fail "man clavitor failed: $(cat "$tmp/page.err")"
[ ! -s "$tmp/page.err" ] || fail "man clavitor warns: $(cat "$tmp/page.err")"
grep -qx NAME "$tmp/page.txt" && grep -q "clavitor $upstream" "$tmp/page.txt" ||
    fail "man clavitor does not show the page of clavitor $upstream"

# A marker among the installed class files shows --init copies from there.
touch "$data/INSTALLED.MARK"
"$bin" --init "$tmp/class" >/dev/null || fail "--init failed"
[ -f "$tmp/class/INSTALLED.MARK" ] || fail "--init did not take the installed class files"
rm "$data/INSTALLED.MARK" "$tmp/class/INSTALLED.MARK"
diff -r "$source_dir/data" "$tmp/class" >/dev/null || fail "the new class directory differs from data/"

dpkg_root --purge clavitor >"$tmp/remove.log" 2>&1 || fail "dpkg --purge failed: $(cat "$tmp/remove.log")"
if dpkg_root --status clavitor >/dev/null 2>&1; then fail "dpkg still knows clavitor after the purge"; fi
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg' \
    -not -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "the removal left: $left"
echo "deb: $(basename "$deb") installs, runs (binary $size bytes, stripped) and is removed cleanly"
