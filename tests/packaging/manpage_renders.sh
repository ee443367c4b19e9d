#!/usr/bin/env bash
# The installed manual page renders without a single warning from man or groff,
# with its options spelt with real minus signs (so that they work when pasted
# into a shell), and no rendered line is wider than the 80 columns asked for.
# Usage: manpage_renders.sh cfm.1.gz
set -euo pipefail
export LC_ALL=C.UTF-8
page=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/warnings.txt"
status=0
if [[ -s $work/warnings.txt ]]; then
    echo "man --warnings -l $page warns:"
    cat "$work/warnings.txt"
    status=1
fi
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS FILES EXAMPLES 'SEE ALSO'; do
    grep -qx "$heading" "$work/page.txt" || { echo "no $heading section"; status=1; }
done
# A plain '-' in the source is a hyphen, which groff may draw as U+2010 and
# no shell takes for the start of an option; options are written '\-'.
if zcat -f "$page" | grep -v '^\.\\"' | grep -nP '(^|[\s\[(|"])-+[A-Za-z]'; then
    echo "these source lines write an option with '-' instead of '\\-'"
    status=1
fi
number=0
while IFS= read -r line; do
    number=$((number + 1))
    if ((${#line} > 80)); then
        echo "line $number is ${#line} columns wide: $line"
        status=1
    fi
done <"$work/page.txt"
exit $status
