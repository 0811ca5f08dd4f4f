#!/usr/bin/env bash
# Runs one Windows test program under Wine (the build's emulator for ctest).
# Now and then Wine's own loader dies of a segmentation fault as a program starts. That is a
# Unix signal, which a fault inside a Windows program never gives (Wine turns those into an
# exception code), so such a start, and only such, is tried once more.
wine "$@"
status=$?
if [ "$status" -eq 139 ]; then
    echo "wine-run: Wine itself ended with SIGSEGV; starting the program once more" >&2
    wine "$@"
    status=$?
fi
exit "$status"
