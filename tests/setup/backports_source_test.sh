#!/usr/bin/env bash
# The apt source that the set-up adds for the backports suite, derived from the machine's own
# source of its Debian release. Each case lays out an apt folder (FILE=CONTENT, with \n and \t
# escapes) and gives the source expected for bookworm-backports, or FAIL.
script=$(dirname "$0")/../../scripts/backports-source.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

key='/usr/share/keyrings/debian-archive-keyring.gpg'
mirror='http://deb.example.org/debian'
stanza_security="Types: deb\nURIs: http://security.example.org/debian-security\nSuites: bookworm-security\nComponents: main\nSigned-By: $key\n"
stanza_release="Types: deb deb-src\n# the release and its updates\nURIs: $mirror\nSuites: bookworm bookworm-updates\nComponents: main contrib\nSigned-By: $key\n"
expected="Types: deb\nURIs: $mirror\nSigned-By: $key\nSuites: bookworm-backports\nComponents: main"

cases=(
"the release's stanza after another one
|sources.list.d/debian.sources=$stanza_security\n$stanza_release
|$expected"
"a key written into Signed-By
|sources.list.d/debian.sources=Types: deb\nURIs: $mirror\nSuites: bookworm\nSigned-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mDMEY\n -----END PGP PUBLIC KEY BLOCK-----\n
|Types: deb\nURIs: $mirror\nSigned-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mDMEY\n -----END PGP PUBLIC KEY BLOCK-----\nSuites: bookworm-backports\nComponents: main"
"a disabled stanza; the one-line source is used
|sources.list.d/debian.sources=Types: deb\nEnabled: no\nURIs: http://disabled.example.org/debian\nSuites: bookworm\n
|sources.list=# deb http://old.example.org/debian bookworm main\ndeb [arch=amd64 signed-by=$key] $mirror bookworm main\n
|$expected"
"a one-line source without options, in a .list file
|sources.list.d/mirror.list=deb\t$mirror  bookworm  main contrib\n
|Types: deb\nURIs: $mirror\nSuites: bookworm-backports\nComponents: main"
"only sources of other suites, or of source packages
|sources.list.d/debian.sources=$stanza_security\nTypes: deb-src\nURIs: $mirror\nSuites: bookworm\n
|sources.list=deb-src $mirror bookworm main\ndeb $mirror bookworm-updates main\n
|FAIL"
"the release's source only in a file that apt does not read
|sources.list.d/debian.list.disabled=deb $mirror bookworm main\n
|FAIL"
"no sources at all
|FAIL"
)

failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r -d '' -a part <<<"$case"
    name=${part[0]%$'\n'}
    want=${part[${#part[@]} - 1]%$'\n'}
    rm -rf "$tmp/apt"
    mkdir -p "$tmp/apt/sources.list.d"
    for file in "${part[@]:1:${#part[@]}-2}"; do
        file=${file%$'\n'}
        printf '%b' "${file#*=}" >"$tmp/apt/${file%%=*}"
    done
    if got=$(bash "$script" bookworm "$tmp/apt"); then :; else got=FAIL; fi
    want=$(printf '%b' "$want")
    if [ "$got" != "$want" ]; then
        echo "FAILED: $name"
        diff <(echo "$want") <(echo "$got") | sed 's/^/  /'
        failures=$((failures + 1))
    fi
done
echo "${#cases[@]} cases, $failures failed"
[ "$failures" -eq 0 ]
