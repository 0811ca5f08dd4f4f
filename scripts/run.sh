#!/usr/bin/env bash
# Builds DiscMenu.exe, lays out a sample disc folder around it and starts the menu under Wine.
# Without an X display it runs on a virtual one, saves a screenshot of the main menu, says where,
# and ends the menu; with a display the menu stays up until you press Exit.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${DISCMENU_BUILD:-$root/build}
disc=$build/sample-disc
prefix=$build/wine-run
shot=$build/screenshots/main-menu.png

show_menu() {
    export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    bash "$root/scripts/wine-prefix.sh" start "$prefix" win64
    trap 'bash "$root/scripts/wine-prefix.sh" stop "$prefix"' EXIT

    wine "$disc/DiscMenu.exe" >/dev/null 2>&1 </dev/null &
    local menu=$!
    if ! timeout 60 xdotool search --sync --onlyvisible --name '^ZYR K4471 VizuzozUvir CD - Main Menu$' >/dev/null; then
        echo "run: the main menu did not appear" >&2
        exit 1
    fi
    sleep 1  # let it paint
    mkdir -p "$(dirname "$shot")"
    import -window root "$shot"
    echo "Screenshot of the main menu: $shot"
    if [ "${1:-}" = virtual ]; then
        kill "$menu" 2>/dev/null || true
    else
        echo "The menu runs until you press Exit."
        wait "$menu" || true
    fi
}

if [ "${1:-}" = --on-virtual-display ]; then
    show_menu virtual
    exit 0
fi

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" --target DiscMenu -j"$(nproc)"

# A disc as it is shipped: the menu beside the documents, drivers, design files and firmware.
rm -rf "$disc"
mkdir -p "$disc"
cp "$build/app/DiscMenu.exe" "$disc/"
for file in \
    Documentation/VizuzozUvirQuickStartGuide/VizuzozUvirQuickStartGuide_MSP430.pdf \
    Documentation/VizuzozUvirQuickStartGuide/VizuzozUvirQuickStartGuide_STELLARIS.pdf \
    Documentation/VizuzozUvirRegulatoryGuide/VizuzozUvirRegulatoryGuide.pdf \
    Documentation/VizuzozUvirUsersManual/VizuzozUvirUsersManual.pdf \
    "Documentation/ZYRModuleUsersManual/K4471T09j UsersManual.pdf" \
    "Documentation/ZYRModuleUsersManual/K4471S09j UsersManual.pdf" \
    Documentation/SoftwareLicenseAgreement.pdf \
    Documentation/ReleaseNotes.txt \
    Drivers/MSP430ApplicationUART/DPInst.exe \
    Drivers/MSP430ApplicationUART/DPInst64.exe \
    Drivers/StellarisICDI/DPInst.exe \
    Drivers/StellarisICDI/DPInst64.exe \
    PCBDesignFiles/README.txt \
    Firmware/README.txt; do
    mkdir -p "$disc/$(dirname "$file")"
    echo "Placeholder for $(basename "$file")" >"$disc/$file"
done
echo "Sample disc: $disc"

if [ -n "${DISPLAY:-}" ]; then
    show_menu
else
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" --on-virtual-display
fi
