#!/usr/bin/env bash
# Installs the Debian packages that building and testing DiscMenu need, once (no apt-get at all
# when everything is already there), then makes sure that 32-bit Linux programs, which Wine
# needs, run on this machine (i386-emulation.sh).
set -euo pipefail

packages=(g++-mingw-w64-i686 wine wine64 wine32:i386 xvfb xdotool imagemagick icoutils googletest cmake fonts-liberation binutils)

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }

missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)

    echo "setup: installing ${missing[*]}"
    if [ "$(dpkg --print-architecture)" = amd64 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${sudo[@]}" dpkg --add-architecture i386
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq "${missing[@]}" </dev/null
fi

bash "$(dirname "${BASH_SOURCE[0]}")/i386-emulation.sh"
