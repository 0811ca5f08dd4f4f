#!/usr/bin/env bash
# A private Wine prefix for running and testing DiscMenu.
#
#   wine-prefix.sh start PREFIX win64|win32 [RECORDER_EXE]
#       Creates the prefix once (stamp file), then starts one persistent wineserver for it.
#       With RECORDER_EXE, that program opens .pdf and .txt documents and http/https
#       addresses. Drive E: is PREFIX/drive-e, a folder that tests use as a disc root.
#   wine-prefix.sh stop PREFIX
#       Ends the prefix's wineserver and every Wine process of the prefix.
set -euo pipefail

action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
log=$WINEPREFIX.log

if [ "$action" = stop ]; then
    [ -d "$WINEPREFIX" ] && wineserver -k >/dev/null 2>&1 || true
    exit 0
fi

export WINEARCH=$3
recorder=${4:-}

# Wine processes outlive this script (the persistent server and the prefix's services):
# keep their output away from whoever waits for ours.
fail() { echo "wine-prefix: $1 (log: $log)"; tail -n 20 "$log" 2>/dev/null; exit 1; }

# Unix path -> Windows path through drive Z:, which Wine maps to /.
winpath() { local p; p=$(readlink -m "$1"); echo "Z:${p//\//\\}"; }
# REGEDIT4 string escaping.
regstr() { local s=${1//\\/\\\\}; echo "\"${s//\"/\\\"}\""; }

key="v3 arch=$WINEARCH recorder=$recorder"
stamp=$WINEPREFIX/.discmenu-prefix
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$key" ]; then
    if [ -f "$WINEPREFIX/system.reg" ] && ! grep -q "#arch=$WINEARCH" "$WINEPREFIX/system.reg"; then
        rm -rf "$WINEPREFIX"   # made for the other architecture
    fi
    # Set up with no server of an earlier run in the way, and wait for every process of the
    # set-up to end: a prefix update still running in the background stalls the first test.
    wineserver -k >/dev/null 2>&1 || true
    mkdir -p "$WINEPREFIX/drive-e"
    wineboot -i >>"$log" 2>&1 </dev/null || fail "wineboot failed"

    reg=$WINEPREFIX/discmenu.reg
    {
        echo 'REGEDIT4'
        echo
        # No crash dialogs, no Mono/Gecko prompts, no desktop menu entries.
        echo '[HKEY_CURRENT_USER\Software\Wine\WineDbg]'
        echo '"ShowCrashDialog"=dword:00000000'
        echo
        # Wine draws the caption bars and frames itself, as Windows does: there is no
        # window manager on a virtual display, and screenshots show the whole page.
        echo '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]'
        echo '"Decorated"="N"'
        echo
        echo '[HKEY_CURRENT_USER\Software\Wine\DllOverrides]'
        echo '"mscoree"=""'
        echo '"mshtml"=""'
        echo '"winemenubuilder.exe"=""'
        echo
        if [ -n "$recorder" ]; then
            command=$(regstr "\"$(winpath "$recorder")\" \"%1\"")
            # Documents: .pdf and .txt (Wine registers no .txt of its own) go to one class.
            for ext in .pdf .txt; do
                echo "[HKEY_CLASSES_ROOT\\$ext]"
                echo '@="DiscMenuRecorder.Document"'
                echo
            done
            # Web addresses: ShellExecute reads <scheme>\shell\open\command.
            for class in DiscMenuRecorder.Document pdffile txtfile http https; do
                echo "[HKEY_CLASSES_ROOT\\$class\\shell\\open\\command]"
                echo "@=$command"
                echo
            done
        fi
    } >"$reg"
    wine regedit /S "$(winpath "$reg")" >>"$log" 2>&1 </dev/null || fail "regedit failed"

    ln -sfn ../drive-e "$WINEPREFIX/dosdevices/e:"
    wineserver -w
    echo "$key" >"$stamp"
fi

# One server for the whole run: a cold start costs seconds per Wine process.
wineserver -p >>"$log" 2>&1 </dev/null || true
# Start the prefix's services now rather than inside the first test.
wine cmd /c exit >>"$log" 2>&1 </dev/null || fail "wine does not start"
