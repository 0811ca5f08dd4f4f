# Sourced by scripts/benchmark.sh and scripts/robustness.sh: builds DiscMenu.exe, the baseline, the
# driver and the recorder in $build, re-runs the caller under Xvfb when there is no display,
# and prepares a private Wine prefix whose server is stopped when the caller ends.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}

if [ -z "${BENCH_BUILT:-}" ]; then
    [ -f "$root/scripts/setup.sh" ] && bash "$root/scripts/setup.sh"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
    fi
    cmake --build "$build" -j"$(nproc)" --target DiscMenu baseline bench_driver recorder >/dev/null
    export BENCH_BUILT=1
fi

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

export WINEPREFIX=$build/bench-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
discmenu=$build/app/DiscMenu.exe
baseline=$build/bench/baseline.exe
driver=$build/bench/bench_driver.exe
recorder=$build/tests/tools/recorder.exe

trap 'bash "$root/scripts/wine-prefix.sh" stop "$WINEPREFIX"' EXIT
bash "$root/scripts/wine-prefix.sh" start "$WINEPREFIX" win64 "$recorder" >/dev/null

# Unix path -> Windows path through drive Z:, which Wine maps to / (winepath cuts at 260).
winpath() { local p; p=$(readlink -m "$1"); echo "Z:${p//\//\\}"; }

# Runs the driver inside a Wine virtual desktop of the given size. Top-level windows there
# are not X windows: without a window manager (bare Xvfb), Wine waits up to 2 s for every
# top-level window it hides to be withdrawn, which would swamp every figure.
drive() {
    local size=$1
    shift
    timeout 900 wine explorer "/desktop=discmenu-bench-$size,$size" "$(winpath "$driver")" "$@"
}
