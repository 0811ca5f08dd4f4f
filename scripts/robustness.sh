#!/usr/bin/env bash
# Robustness, tried end to end under Wine (1,000 page visits are part of benchmark.sh):
#   - the program in a folder whose path is longer than MAX_PATH: pages, a document, an installer
#   - the session ends while a page is shown, and while a message box is open
#   - a screen (virtual desktop) smaller than the page: where it lies, Tab and Space on it
# Prints what happened; exits non-zero when a case did not behave as a user would expect.
set -euo pipefail
source "$(dirname "$0")/../bench/bench-env.sh"
status=0

# One disc folder: the program, a quick start guide, the USB driver installers (recorders).
make_disc() {
    local folder=$1
    mkdir -p "$folder/Documentation/VizuzozUvirQuickStartGuide" "$folder/Drivers/MSP430ApplicationUART"
    cp "$discmenu" "$folder/"
    echo "guide" >"$folder/Documentation/VizuzozUvirQuickStartGuide/VizuzozUvirQuickStartGuide_MSP430.pdf"
    cp "$recorder" "$folder/Drivers/MSP430ApplicationUART/DPInst.exe"
    cp "$recorder" "$folder/Drivers/MSP430ApplicationUART/DPInst64.exe"
}
log=$build/bench-recorder.log
show_log() {
    echo "launched (recorder log):"
    if [ -f "$log" ]; then sed 's/^/    /' "$log"; else echo "    nothing"; fi
}
export RECORDER_LOG
RECORDER_LOG=$(winpath "$log")

echo "== a disc folder with a short path (for comparison)"
rm -rf "$build/bench-short-path" "$log"
make_disc "$build/bench-short-path"
drive 1280x1024 walk "$(winpath "$build/bench-short-path/DiscMenu.exe")" || status=1
show_log
[ "$(grep -c . "$log" 2>/dev/null)" = 2 ] || status=1

echo "== a disc folder whose path is longer than MAX_PATH"
rm -rf "$build/bench-long-path" "$log"
folder=$build/bench-long-path
while [ "${#folder}" -le 300 ]; do folder=$folder/a-rather-long-folder-name-on-the-disc; done
make_disc "$folder"
echo "folder: $(($(winpath "$folder" | wc -c) - 1)) characters as a Windows path"
# CreateProcess takes no program path longer than MAX_PATH (neither does Explorer): Wine's
# loader starts it from its Unix path, and the driver takes over the running program.
wine "$folder/DiscMenu.exe" &
timeout 120 wine "$driver" walk attach || status=1
wait $! || status=1
show_log

echo "== the session ends during a page"
drive 1280x1024 endsession "$(winpath "$discmenu")" || status=1
echo "== the session ends while the driver warning box is open"
drive 1280x1024 endsession "$(winpath "$discmenu")" msgbox || status=1

echo "== a screen of 400x300 pixels, smaller than the page"
drive 400x300 keyboard "$(winpath "$discmenu")" || status=1

exit $status
