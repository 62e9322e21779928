#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program carries only the parts of the C++ library it uses, and none of
# them is the library's locale machinery (std::locale, its facets and the
# streams built on them): that took about 400 kB of the program's code. A use
# of std::filesystem::copy_file, <sstream>, <regex> or the streams' formatting
# would bring it back.
set -euo pipefail
: "${CLAVITOR:?}"
if readelf -d "$CLAVITOR" | grep -q 'NEEDED.*libstdc++'; then
    echo "SKIP: this build loads the shared C++ library (a sanitizer build)"
    exit 77
fi
symbols=$(nm "$CLAVITOR" 2>/dev/null || true)
if [ -z "$symbols" ]; then
    echo "SKIP: $CLAVITOR has no symbol table to look at"
    exit 77
fi
# std::locale, std::ios_base, and the facets: numpunct, num_put, num_get,
# moneypunct, money_put, money_get, time_put, time_get, codecvt, collate, messages.
pattern='_ZNSt6locale|_ZNSt8ios_base|numpunct|num_putI|num_getI|moneypunct|money_putI|money_getI|time_putI|time_getI|_ZNSt7codecvtI|_ZNSt7collateI|_ZNSt8messagesI'
# Code only: the static initialisers of the library's facet ids and their
# guard variables (a few hundred bytes) come with any part of it.
found=$(awk '$(NF-1) ~ /^[TtWw]$/ {print $NF}' <<<"$symbols" | grep -E "$pattern" |
    grep -v '^_GLOBAL__sub_I' | sort -u || true)
if [ -n "$found" ]; then
    echo "FAIL: $CLAVITOR carries the C++ library's locale machinery:"
    c++filt <<<"$found" | head -n 20
    exit 1
fi
echo PASS
