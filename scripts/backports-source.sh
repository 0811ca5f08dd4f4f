#!/usr/bin/env bash
# Prints an apt source (deb822) for the backports suite of this Debian release, made from the
# machine's own source of the release: the same URIs and Signed-By, suite CODENAME-backports,
# component main.
#   backports-source.sh CODENAME [APT_DIR]        (APT_DIR: /etc/apt)
# Reads deb822 files (sources.list.d/*.sources) first, then one-line ones (sources.list,
# sources.list.d/*.list). Prints nothing and fails when no source serves suite CODENAME.
set -euo pipefail

codename=$1
apt=${2:-/etc/apt}

shopt -s nullglob
deb822=("$apt"/sources.list.d/*.sources)
oneline=()
[ -f "$apt/sources.list" ] && oneline+=("$apt/sources.list")
oneline+=("$apt"/sources.list.d/*.list)

from_deb822() {
    [ ${#deb822[@]} -gt 0 ] || return 1
    # Stanzas are separated by blank lines; a line that starts with white space continues the
    # field before it (a key written into Signed-By).
    for f in "${deb822[@]}"; do cat "$f"; echo; done | awk -v suite="$codename" '
        function has(list, word,    n, i, w) {
            n = split(list, w, /[ \t]+/)
            for (i = 1; i <= n; i++) if (w[i] == word) return 1
            return 0
        }
        function stanza_end() {
            if (!found && has(types, "deb") && has(suites, suite) && tolower(enabled) != "no") {
                found = 1
                out = "URIs: " uris
                if (signed != "") out = out "\nSigned-By:" (signed ~ /^\n/ ? "" : " ") signed
            }
            types = uris = suites = signed = enabled = key = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { stanza_end(); next }
        /^[ \t]/   { if (key == "signed-by") signed = signed "\n" $0; next }
        {
            key = tolower(substr($0, 1, index($0, ":") - 1))
            value = substr($0, index($0, ":") + 1)
            gsub(/^[ \t]+|[ \t]+$/, "", value)
            if (key == "types") types = value
            else if (key == "uris") uris = value
            else if (key == "suites") suites = value
            else if (key == "signed-by") signed = value
            else if (key == "enabled") enabled = value
        }
        END { stanza_end(); if (!found) exit 1; print out }'
}

from_oneline() {
    [ ${#oneline[@]} -gt 0 ] || return 1
    # deb [option=value ...] URI SUITE COMPONENT...
    awk -v suite="$codename" '
        /^[ \t]*deb[ \t]/ {
            line = $0
            sub(/^[ \t]*deb[ \t]+/, "", line)
            options = ""
            if (substr(line, 1, 1) == "[") {
                options = substr(line, 2, index(line, "]") - 2)
                line = substr(line, index(line, "]") + 1)
            }
            split(line, field, " ")
            if (field[2] != suite) next
            found = 1
            print "URIs: " field[1]
            n = split(options, option, " ")
            for (i = 1; i <= n; i++)
                if (tolower(option[i]) ~ /^signed-by=/) print "Signed-By: " substr(option[i], 11)
            exit
        }
        END { if (!found) exit 1 }' "${oneline[@]}"
}

source=$(from_deb822 || from_oneline) || exit 1
printf 'Types: deb\n%s\nSuites: %s-backports\nComponents: main\n' "$source" "$codename"
