#!/usr/bin/env bash
# The shipped program loads only the libraries it needs from its start: the C
# library and ncursesw (with tinfo). The C++ library is linked in,
# and nothing needs the maths library (common/rounding.h rounds); SDL2, libcups
# libX11 and libsodium are opened only when sound, a CUPS printer, X or a
# password is first wanted.
set -euo pipefail
: "${CLAVITOR:?}"
needed=$(readelf -d "$CLAVITOR" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
if grep -q '^libasan' <<<"$needed"; then
    echo "sanitizer build: its run-time libraries are expected"
    exit 77
fi
status=0
while read -r lib; do
    case "$lib" in
        libc.so.* | ld-linux*.so.* | libncursesw.so.* | libtinfo.so.*) ;;
        *) echo "FAIL: $CLAVITOR needs $lib at start"; status=1 ;;
    esac
done <<<"$needed"
[ "$status" -eq 0 ] && echo PASS
exit "$status"
