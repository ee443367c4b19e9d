#!/usr/bin/env bash
# The Programs window against cfm check, called by tools/bench.sh with its
# build folder: a folder of LIST_FILES (10,000) program files read by the
# window (offscreen, its own process) and checked by `cfm check`, the rounds
# interleaved; LIST_RUNS (10) rounds. Targets: the first rows within twice
# the check's time, the whole folder within 1.2 times, the peak memory
# within twice the check's. `taskset -c A,B tools/bench-programlist.sh
# build-bench` measures both on two processors only, as a machine with two
# runs them (the window then reads with two threads).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build-bench}
FILES=${LIST_FILES:-10000}
RUNS=${LIST_RUNS:-10}

cmake --build "$BUILD" --target cfm cfm_bench cfm_listbench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BUILD/bench/cfm_bench" --write-check-folder "$work/folder" "$FILES"

echo "== Programs window over $FILES program files against cfm check of them ($RUNS rounds)"
XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
"$BUILD/bench/cfm_listbench" --runs "$RUNS" --json "$work/list.json" \
    "$PWD/$BUILD/src/cfm" "$work/folder" 2>/dev/null

figure() { jq -r ".$1" "$work/list.json"; }
check_s=$(figure check.median)
first_s=$(figure window.first)
complete_s=$(figure window.complete)
check_rss=$(figure check.rss_kib)
window_rss=$(figure window.rss_kib)
printf 'cfm check:          %.0f ms, peak %.1f MiB\n' \
    "$(awk -v t="$check_s" 'BEGIN { print t * 1e3 }')" \
    "$(awk -v k="$check_rss" 'BEGIN { print k / 1024 }')"
printf 'Programs window:    first rows %.0f ms, complete %.0f ms, peak %.1f MiB\n' \
    "$(awk -v t="$first_s" 'BEGIN { print t * 1e3 }')" \
    "$(awk -v t="$complete_s" 'BEGIN { print t * 1e3 }')" \
    "$(awk -v k="$window_rss" 'BEGIN { print k / 1024 }')"

. tools/bench-goals.sh
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a < 0 || b <= 0) print "none"; else print a / b }'; }
check "Programs window, first rows / cfm check" "$(ratio "$first_s" "$check_s")" 2
check "Programs window, complete / cfm check" "$(ratio "$complete_s" "$check_s")" 1.2
check "Programs window, peak memory / cfm check" "$(ratio "$window_rss" "$check_rss")" 2
exit $status
