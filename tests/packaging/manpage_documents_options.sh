#!/usr/bin/env bash
# Every option the built program's --help prints, for cfm itself and for each
# of its commands, is described in the manual page (in the part for that
# command) and offered by the bash completion, which offers nothing else. A command that the program does
# not have yet answers --help with cfm's own help and is left out.
# Usage: manpage_documents_options.sh CFM cfm.1.gz cfm.bash-completion
set -uo pipefail
export LC_ALL=C.UTF-8
cfm=$(realpath "$1") page=$(realpath "$2") completion=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

MANWIDTH=200 man -l "$page" >page.txt 2>/dev/null || { echo "man -l $page fails"; exit 1; }

# Prints the help of `cfm ARGS... --help`; a program that opens its window
# instead of printing help is stopped after a while (exit status 124).
help_of() {
    QT_QPA_PLATFORM=offscreen timeout -k 5 10 "$cfm" "$@" --help </dev/null 2>&1
}

# The options in the option list of a help text: the lines "  -x, --long <v>"
# or "  --long=a|b" up to the column where their description starts, each
# option without its value.
options_in() {
    sed -n 's/^  \(-[^ ].*\)$/\1/p' "$1" | sed 's/  .*//; s/, /\n/g' | sed 's/[ =].*//'
}

# The rendered lines of the part of the page that documents COMMAND: the
# OPTIONS section, which holds the options every command takes (--help), and
# for a command its "cfm COMMAND" subsection.
section_for() {
    sed -n '/^OPTIONS$/,/^[A-Z]/p' page.txt
    if [[ $1 != cfm ]]; then
        sed -n "/^   cfm $1\$/,/^ \{0,3\}[^ ]/{/^   cfm $1\$/p; /^ \{0,3\}[^ ]/!p}" page.txt
    fi
}

# The options the completion offers for COMMAND.
completion_for() {
    local pattern=$1
    [[ $1 == cfm ]] && pattern='\*'
    sed -n "s/^ *$pattern) options='\([^']*\)'.*/\1/p" "$completion" | tr ' ' '\n' | sed 's/=$//'
}

status=0
checked_any=false
for command in cfm check export import list; do
    args=() label=cfm
    [[ $command == cfm ]] || args=("$command") label="cfm $command"
    help_of "${args[@]}" >help.txt
    help_status=$?
    if ((help_status == 124 || help_status == 137)); then
        echo "$label --help opens the window: no such command line yet, left out"
        continue
    fi
    if [[ $command == cfm ]]; then
        cp help.txt main-help.txt
    elif [[ -f main-help.txt ]] && cmp -s help.txt main-help.txt; then
        echo "$label: not a command of this build, left out"
        continue
    fi
    if ((help_status != 0)) || ! grep -q '^Usage:' help.txt; then
        echo "$label --help exits with $help_status and prints:"
        cat help.txt
        status=1
        continue
    fi
    checked_any=true
    section_for "$command" >section.txt
    if [[ $command != cfm ]] && ! grep -qx "   cfm $command" section.txt; then
        echo "the manual page has no part for $command"
        status=1
        continue
    fi
    completion_for "$command" >offered.txt
    checked=()
    while IFS= read -r option; do
        [[ -n $option ]] || continue
        checked+=("$option")
        if ! grep -qE -- "(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|\$)" section.txt; then
            echo "$command: $option is in --help but not in the manual page's part for it"
            status=1
        fi
        if [[ $option == --* ]] && ! grep -qxF -- "$option" offered.txt; then
            echo "$command: $option is in --help but the bash completion does not offer it"
            status=1
        fi
    done < <(options_in help.txt)
    # And the other way: the completion offers only what the command takes.
    options_in help.txt >listed.txt
    while IFS= read -r option; do
        [[ -n $option ]] || continue
        if ! grep -qxF -- "$option" listed.txt; then
            echo "$command: the bash completion offers $option, which --help does not list"
            status=1
        fi
    done <offered.txt
    if ((${#checked[@]} == 0)); then
        echo "$command: no options found in its --help:"
        cat help.txt
        status=1
    fi
    echo "$command: ${checked[*]}"
done
if [[ $status == 0 && $checked_any == false ]]; then
    echo "no command line to compare with yet"
    exit 77
fi
exit $status
