#!/usr/bin/env bash
# time-to-window.sh PROGRAM TITLE [ARG...]: starts PROGRAM (with the ARGs) in
# an empty directory of its own and returns as soon as a window titled
# exactly TITLE is mapped, then ends the program. Needs an X server (DISPLAY); tools/bench.sh runs it under
# xvfb-run through hyperfine, which times the whole script.
#
# `xdotool search --sync` looks again only every half second, far too coarse
# for a start-up of some tens of milliseconds, so this polls by itself.
set -euo pipefail
program=$(realpath "$1")
title=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$program" "$@" >/dev/null 2>&1 &
pid=$!
until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$program ended before a window \"$title\" was mapped" >&2
        exit 1
    fi
    sleep 0.001
done
kill "$pid"
wait "$pid" 2>/dev/null || true
