#!/usr/bin/env bash
# Runs one Windows test program under Wine (the build's emulator for ctest).
# Now and then Wine's own loader dies of a segmentation fault as a program starts. That is a
# Unix signal, which a fault inside a Windows program never gives (Wine turns those into an
# exception code), so such a start, and only such, is tried once more.
# A program whose stack overflows can end with status 0 under Wine. A GoogleTest program
# creates the file that TEST_PREMATURE_EXIT_FILE names when it starts and removes it once its
# tests have run, so a file that is still there means the program died on the way.
marker=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
export TEST_PREMATURE_EXIT_FILE="Z:$marker"
run() {
    rm -f "$marker"
    wine "$@"
}
run "$@"
status=$?
if [ "$status" -eq 139 ]; then
    echo "wine-run: Wine itself ended with SIGSEGV; starting the program once more" >&2
    run "$@"
    status=$?
fi
if [ -e "$marker" ]; then
    echo "wine-run: the program ended before its tests had run (status $status)" >&2
    [ "$status" -ne 0 ] || status=1
fi
rm -f "$marker"
exit "$status"
