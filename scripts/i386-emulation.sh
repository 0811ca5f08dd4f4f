#!/usr/bin/env bash
# Makes 32-bit Linux programs run, which Wine needs for every program it starts.
#
# Where the kernel runs them (found by running one), nothing is needed. Where it refuses them,
# or DISCMENU_FORCE_EMULATION=1 asks for it, they run through user-mode emulation: qemu-user
# from the backports suite of the machine's own Debian release, registered in binfmt_misc for
# i386 ELF executables (entry qemu-i386, flag F). A binfmt_misc entry is tried before the
# kernel's own ELF loader, so it takes over on any machine. It lasts until reboot; the next run
# puts it back. An entry that does not work is replaced, one that works is kept. Where the kernel
# runs 32-bit programs and emulation is not asked for, a qemu-i386 entry is taken away.
#
# Prints one line when it emulates or takes an entry away, and says why. Stops with one
# message when it cannot do what is needed.
# The tests source this file and replace the functions that touch the machine.
set -euo pipefail

binfmt=/proc/sys/fs/binfmt_misc
entry=qemu-i386
qemu=/usr/bin/qemu-i386
# i386 ELF executables and shared objects (e_type 2 or 3, e_machine 3).
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

say() { echo "setup: $*"; }
die() { echo "setup: $*" >&2; exit 1; }

# --- What touches the machine -------------------------------------------------------------

# The probe program (i386-probe.s), twice: "probe" as any 32-bit program is started, and
# "native" with one byte of its ELF header padding set, which the kernel's loader ignores but
# which no i386 binfmt_misc entry (mask above) matches, so only the kernel itself can run it.
probes=
build_probes() {
    probes=$(mktemp -d)
    trap 'rm -rf "$probes"' EXIT
    as --32 "$here/i386-probe.s" -o "$probes/probe.o"
    ld -m elf_i386 "$probes/probe.o" -o "$probes/probe"
    cp "$probes/probe" "$probes/native"
    printf '\001' | dd of="$probes/native" bs=1 seek=15 conv=notrunc status=none
}
exits_42() { local status=0; timeout 30 "$@" >/dev/null 2>&1 </dev/null || status=$?; [ "$status" -eq 42 ]; }
runs_natively() { exits_42 "$probes/native"; }
runs_32bit() { exits_42 "$probes/probe"; }
qemu_works() { [ -x "$qemu" ] && exits_42 "$qemu" "$probes/probe"; }

can_be_root() { [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

binfmt_mounted() { [ -e "$binfmt/register" ]; }
# The module makes its mount point; it may not be loaded yet.
mount_binfmt() {
    as_root modprobe -q binfmt_misc 2>/dev/null || true
    as_root mount -t binfmt_misc binfmt_misc "$binfmt" >/dev/null 2>&1
}
# The entry as the kernel shows it ("enabled", "interpreter PATH", "flags: F", ...).
entry_text() { cat "$binfmt/$entry" 2>/dev/null; }
register_entry() {
    printf ':%s:M::%s:%s:%s:F\n' "$entry" "$magic" "$mask" "$qemu" | as_root tee "$binfmt/register" >/dev/null
}
remove_entry() { echo -1 | as_root tee "$binfmt/$entry" >/dev/null; }

# qemu-user from CODENAME-backports, that package alone; the suite's source is added first when
# the machine's apt sources lack it. Prints what went wrong on failure.
install_qemu() {
    local codename suite source log
    codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
    [ -n "$codename" ] || { echo "this is no Debian release with a backports suite"; return 1; }
    suite=$codename-backports
    if ! grep -qsE "^[^#]*[[:space:]]$suite([[:space:]]|$)" /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
        source=$(bash "$here/backports-source.sh" "$codename") ||
            { echo "no apt source of $codename to take $suite from"; return 1; }
        echo "$source" | as_root tee "/etc/apt/sources.list.d/$suite.sources" >/dev/null
    fi
    log=$(mktemp)
    if ! { as_root apt-get update -qq &&
           as_root env DEBIAN_FRONTEND=noninteractive \
               apt-get install -y -qq --no-install-recommends "qemu-user/$suite"; } >"$log" 2>&1 </dev/null; then
        echo "apt-get cannot install qemu-user from $suite: $(grep -m1 '^E:' "$log" || tail -n 1 "$log")"
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    echo "installed qemu-user from $suite"
}

# --- The decision ---------------------------------------------------------------------------

# absent, working, or "stale: WHY".
entry_state() {
    local text interpreter
    text=$(entry_text) || { echo absent; return; }
    interpreter=$(sed -n 's/^interpreter //p' <<<"$text")
    if ! grep -qx enabled <<<"$text"; then echo "stale: disabled"
    elif [ ! -e "$interpreter" ]; then echo "stale: its interpreter $interpreter is gone"
    elif ! runs_32bit; then echo "stale: 32-bit programs fail through $interpreter"
    else echo working
    fi
}

main() {
    local why state done=() installed
    runs_natively && why= || why="this machine's kernel does not run 32-bit programs"
    [ -n "$why" ] || [ "${DISCMENU_FORCE_EMULATION:-}" != 1 ] || why="DISCMENU_FORCE_EMULATION=1 asks for it"
    state=$(entry_state)

    if [ -z "$why" ]; then
        [ "$state" != absent ] || return 0
        can_be_root || die "cannot take away the binfmt_misc entry $entry that runs 32-bit programs through emulation: that needs root or sudo"
        remove_entry || die "cannot take away the binfmt_misc entry $entry"
        say "took away the binfmt_misc entry $entry: this machine runs 32-bit programs natively"
        return 0
    fi

    if [ "$state" = working ]; then
        say "32-bit programs run through user-mode emulation (binfmt_misc entry $entry, kept): $why"
        return 0
    fi
    can_be_root || die "32-bit programs need user-mode emulation ($why), and bringing it needs root or sudo"
    binfmt_mounted || mount_binfmt || die "32-bit programs need user-mode emulation ($why), but binfmt_misc is not mounted at $binfmt and cannot be"
    if ! qemu_works; then
        installed=$(install_qemu) || die "32-bit programs need user-mode emulation ($why), but qemu-user cannot be had: $installed"
        qemu_works || die "32-bit programs need user-mode emulation ($why), but $qemu does not run them as Wine needs"
        done+=("$installed")
    fi
    if [ "$state" = absent ]; then
        done+=("registered the binfmt_misc entry $entry for $qemu")
    else
        remove_entry || die "cannot take away the binfmt_misc entry $entry (${state#stale: })"
        done+=("replaced the binfmt_misc entry $entry (${state#stale: }) with one for $qemu")
    fi
    register_entry || die "cannot register the binfmt_misc entry $entry"
    runs_32bit || die "32-bit programs still do not run with the binfmt_misc entry $entry for $qemu"
    local what
    what=$(printf "%s; " "${done[@]}")
    say "${what%; }: $why"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    build_probes
    main
fi
