#!/usr/bin/env bash
# Benchmark, not a test: DiscMenu.exe against a bare Win32 program that shows one window of a
# page's size with one button, in one run under Wine on a virtual display.
#   start-up:   process start to the main menu shown (median of RUNS runs each, ratio)
#   transition: click on a navigation button to the next page shown (median, ratio)
#   memory:     resident set after 10 and after VISITS page visits (growth)
#   size:       DiscMenu.exe with all its artwork
# Usage: scripts/benchmark.sh [RUNS [VISITS]]     (defaults 9 and 1000)
set -euo pipefail
source "$(dirname "$0")/../bench/bench-env.sh"
runs=${1:-9}
visits=${2:-1000}
status=0

echo "== start-up ($runs runs each)"
drive 1280x1024 startup "$runs" "$(winpath "$discmenu")" "$(winpath "$baseline")" | tee "$build/bench-startup.txt" || status=1
echo "== transition ($((runs * 4)) clicks each)"
drive 1280x1024 transition "$runs" "$(winpath "$discmenu")" "$(winpath "$baseline")" | tee "$build/bench-transition.txt" || status=1
echo "== memory over $visits page visits"
drive 1280x1024 memory "$(winpath "$discmenu")" 10 100 "$visits" | tee "$build/bench-memory.txt" || status=1

size=$(stat -c %s "$discmenu")
echo
echo "== summary"
grep -h -E "shown|growth|without" "$build"/bench-{startup,transition,memory}.txt
awk -v s="$size" 'BEGIN { printf "%-34s %10.1f KB   <= 1024 KB  %s\n", "DiscMenu.exe size", s / 1024, s <= 1048576 ? "met" : "MISSED" }'
exit $status
