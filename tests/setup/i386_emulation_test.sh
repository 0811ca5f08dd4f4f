#!/usr/bin/env bash
# The set-up's decision about user-mode emulation of 32-bit programs, on a stand-in machine:
# the probes, the binfmt_misc entry, mounting and apt are replaced by a small model whose
# state lives in files (the decision runs parts of itself in subshells). Each row gives the
# machine before, and what must hold after: exit status, the binfmt_misc entry, which way a
# 32-bit program then runs, how many installs were tried, and the one line printed.
source "$(dirname "$0")/../../scripts/i386-emulation.sh"
set +e   # each row runs with errexit in a subshell of its own; the table goes on after a failure

machine=$(mktemp -d)
trap 'rm -rf "$machine"' EXIT
qemu=$machine/bin/qemu-i386       # the installed interpreter, as the set-up registers it
gone=$machine/gone/qemu-i386      # an interpreter that was uninstalled
mkdir -p "$machine/bin" "$machine/state"

get() { cat "$machine/state/$1"; }
put() { echo "$2" >"$machine/state/$1"; }
# The kernel opens the interpreter when the entry is registered (flag F): the entry keeps
# running that program, whatever becomes of the file later.
entry_kind() { get entry | cut -d' ' -f3; }

runs_natively() { [ "$(get kernel)" = native ]; }
runs_32bit() {
    [ "$(get other)" != broken ] || return 1
    if [ "$(get entry)" != absent ]; then [ "$(entry_kind)" = good ]; else runs_natively; fi
}
qemu_works() { [ "$(get qemu)" = good ]; }
can_be_root() { [ "$(get root)" = yes ]; }
binfmt_mounted() { [ "$(get binfmt)" = mounted ]; }
mount_binfmt() { [ "$(get binfmt)" = mountable ] && put binfmt mounted; }
entry_text() {
    local state interpreter
    read -r state interpreter _ <<<"$(get entry)"
    [ "$state" != absent ] && printf '%s\ninterpreter %s\nflags: F\n' "$state" "$interpreter"
}
register_entry() {
    binfmt_mounted && [ "$(get entry)" = absent ] && put entry "enabled $qemu $(get qemu)"
}
remove_entry() { put entry absent; }
install_qemu() {
    put installs $(($(get installs) + 1))
    [ "$(get apt)" = available ] || { echo "qemu-user not found in bookworm-backports"; return 1; }
    put qemu good
    touch "$qemu"
    echo "installed qemu-user from bookworm-backports"
}

# machine KERNEL FORCED ENTRY QEMU [root=no] [binfmt=mountable|unmountable] [apt=unavailable]
#   [other=broken]
#   ENTRY: absent, gone (its interpreter uninstalled), old (an interpreter that fails Wine's
#   needs, as qemu 7.2 does), working.  QEMU: what is installed: none, old, good.
#   other=broken: another binfmt_misc entry, tried first, claims 32-bit programs and fails them.
machine() {
    local kernel=$1 forced=$2 entry=$3 installed=$4 setting
    put kernel "$kernel"
    put qemu "$installed"
    rm -f "$qemu"
    [ "$installed" = none ] || touch "$qemu"
    case $entry in
        absent)  put entry absent ;;
        gone)    put entry "enabled $gone good" ;;
        old)     put entry "enabled $qemu old" ;;
        working) put entry "enabled $qemu good" ;;
    esac
    put root yes
    put binfmt mounted
    put apt available
    put installs 0
    put other none
    for setting in "${@:5}"; do put "${setting%%=*}" "${setting#*=}"; done
    if [ "$forced" = 1 ]; then export DISCMENU_FORCE_EMULATION=1; else unset DISCMENU_FORCE_EMULATION; fi
}

# How a 32-bit program runs now: native, emulated or fails.
path() {
    if [ "$(get other)" = broken ]; then echo fails
    elif [ "$(get entry)" != absent ]; then
        [ "$(entry_kind)" = good ] && echo emulated || echo fails
    elif runs_natively; then echo native
    else echo fails
    fi
}
entry_after() {
    case $(get entry) in
        absent) echo absent ;;
        "enabled $qemu good") echo working ;;
        *) echo "other ($(get entry))" ;;
    esac
}

rows=(
# kernel forced entry  qemu [settings]     | status entry   path     installs  line printed (regex)
"native  0 absent  none                    | 0      absent  native   0 ^$"
"native  0 gone    good                    | 0      absent  native   0 ^setup: took away the binfmt_misc entry qemu-i386: this machine runs 32-bit programs natively$"
"native  0 old     old                     | 0      absent  native   0 ^setup: took away the binfmt_misc entry qemu-i386: "
"native  0 working good                    | 0      absent  native   0 ^setup: took away the binfmt_misc entry qemu-i386: "
"native  1 absent  none                    | 0      working emulated 1 ^setup: installed qemu-user from bookworm-backports; registered the binfmt_misc entry qemu-i386 for .*: DISCMENU_FORCE_EMULATION=1 asks for it$"
"native  1 gone    good                    | 0      working emulated 0 ^setup: replaced the binfmt_misc entry qemu-i386 \(its interpreter .*/gone/qemu-i386 is gone\) with one for .*: DISCMENU_FORCE_EMULATION=1 asks for it$"
"native  1 old     old                     | 0      working emulated 1 ^setup: installed qemu-user from bookworm-backports; replaced the binfmt_misc entry qemu-i386 \(32-bit programs fail through .*\) with one for "
"native  1 working good                    | 0      working emulated 0 ^setup: 32-bit programs run through user-mode emulation \(binfmt_misc entry qemu-i386, kept\): DISCMENU_FORCE_EMULATION=1 asks for it$"
"refused 0 absent  none                    | 0      working emulated 1 ^setup: installed qemu-user from bookworm-backports; registered the binfmt_misc entry qemu-i386 for .*: this machine's kernel does not run 32-bit programs$"
"refused 0 absent  good                    | 0      working emulated 0 ^setup: registered the binfmt_misc entry qemu-i386 for .*: this machine's kernel does not run 32-bit programs$"
"refused 0 absent  good binfmt=mountable   | 0      working emulated 0 ^setup: registered the binfmt_misc entry qemu-i386 for "
"refused 0 gone    good                    | 0      working emulated 0 ^setup: replaced the binfmt_misc entry qemu-i386 \(its interpreter .* is gone\) "
"refused 0 old     old                     | 0      working emulated 1 ^setup: installed qemu-user from bookworm-backports; replaced the binfmt_misc entry qemu-i386 \(32-bit programs fail through "
"refused 0 working good                    | 0      working emulated 0 ^setup: 32-bit programs run through user-mode emulation \(binfmt_misc entry qemu-i386, kept\): this machine's kernel does not run 32-bit programs$"
"refused 1 working good                    | 0      working emulated 0 \(binfmt_misc entry qemu-i386, kept\)"
"refused 0 absent  none root=no            | 1      absent  fails    0 ^setup: 32-bit programs need user-mode emulation \(this machine's kernel does not run 32-bit programs\), and bringing it needs root or sudo$"
"refused 0 absent  none binfmt=unmountable | 1      absent  fails    0 ^setup: 32-bit programs need user-mode emulation \(.*\), but binfmt_misc is not mounted at /proc/sys/fs/binfmt_misc and cannot be$"
"refused 0 absent  none apt=unavailable    | 1      absent  fails    1 ^setup: 32-bit programs need user-mode emulation \(.*\), but qemu-user cannot be had: qemu-user not found in bookworm-backports$"
"refused 0 old     old  apt=unavailable    | 1      other.* fails    1 qemu-user cannot be had"
"native  0 working good root=no            | 1      working emulated 0 ^setup: cannot take away the binfmt_misc entry qemu-i386 .*needs root or sudo$"
"refused 0 absent  good other=broken     | 1      working fails    0 ^setup: 32-bit programs still do not run with the binfmt_misc entry qemu-i386 for .*/bin/qemu-i386$"
)

failures=0
for row in "${rows[@]}"; do
    given=${row%%|*}
    read -r want_status want_entry want_path want_installs want_line <<<"${row#*|}"
    # shellcheck disable=SC2086
    machine $given
    ( set -e; main ) >"$machine/out" 2>&1
    status=$?
    got="status=$status entry=$(entry_after) path=$(path) installs=$(get installs) lines=$(grep -c '' "$machine/out")"
    want_lines=1
    [ "$want_line" = '^$' ] && want_lines=0
    if [[ ! $got =~ ^"status=$want_status entry="$want_entry" path=$want_path installs=$want_installs lines=$want_lines"$ ]] ||
       ! grep -Eq -- "$want_line" <<<"$(cat "$machine/out")"; then
        echo "FAILED: $given"
        echo "  want: status=$want_status entry=$want_entry path=$want_path installs=$want_installs, one line like: $want_line"
        echo "  got:  $got"
        sed 's/^/  printed: /' "$machine/out"
        failures=$((failures + 1))
    fi
done
echo "${#rows[@]} cases, $failures failed"
[ "$failures" -eq 0 ]
