#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs every test under Wine.
# Extra arguments go to ctest (for example: -R e2e). The exit code is ctest's.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DISCMENU_BUILD:-$root/build}

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)"

cd "$build"
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
status=0
"${display[@]}" ctest --output-on-failure "$@" </dev/null || status=$?

# The end-to-end tests leave BMP screenshots; PNG copies are easier to look at.
for bmp in "$build"/tests/e2e/screenshots-*/*.bmp; do
    [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" 2>/dev/null || true
done
exit $status
