#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/run with stand-ins for cmake and clavitor: it shows what it builds,
# runs --help and --version where it was started without creating the class
# directory, and otherwise creates that directory once and starts the suite in it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/clv-run.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build" "$work/home"
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
[ "$1" = --build ] && echo "[100%] Built target clavitor"
exit 0
STUB
cat >"$work/build/clavitor" <<'STUB'
#!/usr/bin/env bash
if [ "$1" = --init ]; then mkdir -p "$2"; echo "made $2"; exit 0; fi
echo "clavitor $* in $PWD"
STUB
touch "$work/build/CMakeCache.txt"
chmod +x "$work/bin/cmake" "$work/build/clavitor"
run() {
    PATH="$work/bin:$PATH" CLAVITOR_BUILD_DIR="$work/build" XDG_DATA_HOME="$work/home" \
        bash "$root/scripts/run" "$@" 2>&1
}
fail() {
    echo "FAIL: $*"
    exit 1
}
class="$work/home/clavitor/class"

for option in --version --help; do
    out=$(cd "$work" && run "$option")
    grep -qF "building clavitor" <<<"$out" || fail "no word of the build: $out"
    grep -qF "[100%] Built target clavitor" <<<"$out" || fail "the build's progress is hidden: $out"
    grep -qxF "clavitor $option in $work" <<<"$out" || fail "$option not run in place: $out"
    [ ! -e "$class" ] || fail "$option created the class directory"
done

out=$(run drills --sound=off)
grep -qxF "made $class" <<<"$out" || fail "no class directory made: $out"
grep -qxF "clavitor drills --sound=off in $class" <<<"$out" || fail "not started in the class: $out"
out=$(run)
grep -qF "made" <<<"$out" && fail "the class directory was made twice: $out"
echo PASS
