#!/usr/bin/env bash
# The bash completion, loaded by bash-completion as an interactive shell would,
# completes commands, options, option values and the files each command takes.
# Usage: completion_completes.sh cfm.bash-completion
set -uo pipefail
completion=$1
source /usr/share/bash-completion/bash_completion || exit 1
source "$completion" || exit 1
# Outside a real Tab press bash refuses compopt; the display hints it sets
# (no blank after "--format=", slashes after folders) are not under test.
compopt() { :; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
mkdir sub
touch a.qmb B.QMB notes.txt x.json

# Completes LINE as bash would after the user typed it and pressed Tab: the
# words split where bash splits them (blanks, and '=' on its own) and the
# cursor at the end. Prints the candidates sorted, one blank apart.
complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    local split=${COMP_LINE//=/ = }
    read -r -a COMP_WORDS <<<"$split"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _cfm cfm "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}

status=0
while IFS='|' read -r line expected; do
    actual=$(complete_line "$line")
    if [[ $actual != "$expected" ]]; then
        echo "'$line<Tab>' completes to '$actual', expected '$expected'"
        status=1
    fi
done <<'CASES'
cfm |check export import list sub
cfm l|list
cfm ex|export
cfm --l|--last-folder
cfm -|--help --help-all --last-folder --version
cfm sub |
cfm check |B.QMB a.qmb sub
cfm check a.qmb |B.QMB a.qmb sub
cfm check --f|--for= --format=
cfm check --fo|--for= --format=
cfm check --for=|diz pad publisher
cfm check --format=|json text
cfm check --format=j|json
cfm check --s|--spelling --strict
cfm export --format=|diz json pad
cfm export --format |diz json pad
cfm export --encoding=c|cp437
cfm export -o |B.QMB a.qmb notes.txt sub x.json
cfm export --output=|B.QMB a.qmb notes.txt sub x.json
cfm export --format=diz |B.QMB a.qmb sub
cfm export -|--encoding= --force --format= --help --output= --transliterate -o
cfm import |sub x.json
cfm import --|--format= --help --yes
cfm import --format=|json pad
cfm list |sub
cfm list -|--format= --help
cfm list --format=|json text
CASES
exit $status
