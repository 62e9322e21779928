#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The register export's page in a real browser: a lab of two class directories
# whose history holds 30 students with 40 results each is exported as HTML, and
# headless Chromium loads it. The page must load with no console error and every
# chart box must hold pixels of its series' colour, and what the page says must
# hold: see export_page.py. The screenshot is kept in the
# build folder (export-page.png). Skipped only where Chromium cannot start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
    echo "SKIP: no chromium here (scripts/test installs it through scripts/test-packages)"
    exit 77
fi
# Debian's own Python, which Debian's python3-pil serves.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

"$CLAVITOR" --init-lab "$work/lab" 2 >/dev/null
"$python" "$here/export_page.py" generate "$work/lab"
(cd "$work/lab/1" && "$CLAVITOR" --export-register "$work/page.html")
# A class whose results were all typed on one day.
"$CLAVITOR" --init "$work/oneday" >/dev/null
"$python" "$here/export_page.py" oneday "$work/oneday"
(cd "$work/oneday" && "$CLAVITOR" --export-register "$work/oneday.html")
exec "$python" "$here/export_page.py" check "$browser" "$work/page.html" "$PWD/export-page.png" \
    "$work/oneday.html"
