#!/usr/bin/env bash
# `make bench`: builds the benchmarks in build-bench (Release, tests off),
# runs them beside their peers and prints the ratios. Never part of
# `make test`. Figures and what they mean: bench/README.md.
#
#   1. cfm_bench (Google Benchmark, no display): line reading, loading and
#      saving the largest program description file, joining and wrapping.
#   2. GNU fold -s -w 70 on the same text that WrapLines cuts.
#   3. Start-up under xvfb-run, timed by cfm_startwait from the X server:
#      cfm until its window "cfm1" is first painted, in an empty home,
#      against a minimal Qt program until its window "minimal" is (one label
#      of text, and for comparison an empty window); peak memory up to then.
#   4. cfm check over a folder of CHECK_FILES (10,000) program files, against
#      cat of the same files.
#
# BENCH_REPETITIONS (10) and STARTUP_RUNS (30) set how often each is measured.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh cmake ninja-build g++ qt6-base-dev libhunspell-dev libicu-dev hunspell-en-us pkgconf libbenchmark-dev \
    hyperfine libxcb1-dev libxcb-damage0-dev xvfb xauth jq coreutils

BUILD=build-bench
REPS=${BENCH_REPETITIONS:-10}
SCREEN_REPS=${SCREEN_REPETITIONS:-5}
RUNS=${STARTUP_RUNS:-30}
CHECK_FILES=${CHECK_FILES:-10000}

cmake -S . -B "$BUILD" -G Ninja -DCFM_BENCH=ON -DCMAKE_BUILD_TYPE=Release -DCFM_WERROR=ON \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target cfm_bench cfm_screenbench cfm_bench_gui cfm_minimal cfm_startwait
# The library benchmarks do not need the program; without it only the
# start-up goes unmeasured.
have_cfm=1
cmake --build "$BUILD" --target cfm || have_cfm=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Library benchmarks (median of $REPS)"
# The repetitions of all benchmarks are run in random order, so that a busy
# spell of the machine does not fall on one text size alone.
QT_QPA_PLATFORM=offscreen "$BUILD/bench/cfm_bench" \
    --benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/bench.json" --benchmark_out_format=json

echo
echo "== Screens through real widgets and keys, offscreen (median of $SCREEN_REPS)"
# Each figure beside its floor, the repetitions of all of them interleaved.
"$BUILD/bench/cfm_screenbench" \
    --benchmark_repetitions="$SCREEN_REPS" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.05 \
    --benchmark_out="$work/screens.json" --benchmark_out_format=json 2>/dev/null

echo
echo "== Keystrokes in a full 5,000-character box, spelling on and off (median of $REPS)"
"$BUILD/bench/cfm_bench_gui" \
    --benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/keys.json" --benchmark_out_format=json

echo
echo "== Peer: GNU fold -s -w 70 on the 1 MB text that BM_WrapLines/1048576 cuts"
text="$work/wrap-1m.txt"
"$BUILD/bench/cfm_bench" --write-wrap-text "$text" 1048576
: >"$work/empty.txt"
hyperfine -N --warmup 5 --min-runs 30 --export-json "$work/fold.json" \
    "fold -s -w 70 $work/empty.txt" "fold -s -w 70 $text"

echo
if [[ $have_cfm == 1 ]]; then
    echo "== Start-up under xvfb-run: $RUNS rounds, the three programs interleaved"
    XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    # A server number away from the 99 where every xvfb-run -a starts looking,
    # so that this run does not race test runs on the same machine for a display.
    # cfm_startwait watches the server for each program's first mapped window.
    env -u QT_QPA_PLATFORM xvfb-run -a -n $((200 + RANDOM % 700)) \
        -s "-screen 0 1280x1024x24 -noreset" \
        "$BUILD/bench/cfm_startwait" --runs "$RUNS" --json "$work/startup.json" \
        "empty=minimal=$PWD/$BUILD/bench/cfm_minimal" \
        "label=minimal=$PWD/$BUILD/bench/cfm_minimal,label" \
        "cfm=cfm1=$PWD/$BUILD/src/cfm"
else
    echo "== Start-up not measured: cfm does not build"
    echo '{"empty": {"median": "nan", "rss_kib": "nan"}, "label": {"median": "nan", "rss_kib": "nan"},
           "cfm": {"median": "nan", "rss_kib": "nan"}}' >"$work/startup.json"
fi

echo
checkdir="$work/check"
"$BUILD/bench/cfm_bench" --write-check-folder "$checkdir" "$CHECK_FILES"
if [[ $have_cfm == 1 ]]; then
    echo "== cfm check over $CHECK_FILES program files, against cat of the same files"
    # No display at all: the check runs as it would over ssh or in CI. The
    # names reach cat through find, in as few runs of cat as the argument
    # list allows, so that the floor works at 100,000 files too, where one
    # expanded list of names would be too long to start cat with.
    env -u DISPLAY -u QT_QPA_PLATFORM \
        hyperfine --warmup 2 --min-runs 10 --export-json "$work/check.json" \
        "find $checkdir -maxdepth 1 -name '*.qmb' -exec cat {} +" "$BUILD/src/cfm check $checkdir"
else
    echo "== cfm check not measured: cfm does not build"
    echo '{"results": [{"median": "nan"}, {"median": "nan"}]}' >"$work/check.json"
fi

# The median of a benchmark, in the unit it reports (all are microseconds),
# or one of its counters. A benchmark run a set number of times carries that
# number in its name ("BM_X/iterations:3"), so the name is matched with and
# without it.
median() { jq -r --arg n "$1" --arg f "${2:-real_time}" \
    '.benchmarks[] | select(.aggregate_name == "median"
        and (.run_name == $n or (.run_name | startswith($n + "/iterations:")))) | .[$f]' \
    "$work/bench.json"; }
# The median of hyperfine command number $2 (0-based) in file $1, in seconds.
hmedian() { jq -r ".results[$2].median" "$1"; }
# The median time of a screen benchmark, in its own unit.
smedian() { jq -r --arg n "$1_median" '.benchmarks[] | select(.name == $n) | .real_time' \
    "$work/screens.json"; }
# The keys of each box and of its plain peer are timed turn about in one
# benchmark, BM_Key/<box>/manual_time; its counter `ratio` is the box's time
# over the peer's in each repetition, and the median of those is the figure.
# The largest, with the box it was measured in.
worst_key() {
    jq -r '[.benchmarks[] | select(.aggregate_name == "median" and (.run_name | startswith("BM_Key/")))
            | {box: (.run_name | ltrimstr("BM_Key/") | rtrimstr("/manual_time")), ratio}]
        | max_by(.ratio) | "\(.ratio) \(.box)"' "$work/screens.json"
}
# How many boxes take a key within $1 times their plain peer.
keys_within() {
    jq -r --argjson limit "$1" '[.benchmarks[] | select(.aggregate_name == "median"
            and (.run_name | startswith("BM_Key/")) and .ratio <= $limit)] | length' \
        "$work/screens.json"
}
# A start-up figure ($2: median in seconds to the first paint, map_median to
# the map, rss_kib) of program $1.
startup() { jq -r ".$1.$2" "$work/startup.json"; }

chars=$(stat -c %s "$text")
load=$(median BM_LoadProgram)
save=$(median BM_SaveBytes)
format=$(median BM_FormatBox)
wrap=$(median BM_WrapLines/1048576 per_char)
fold_empty=$(hmedian "$work/fold.json" 0)
fold_text=$(hmedian "$work/fold.json" 1)
fold_net=$(awk -v a="$fold_empty" -v b="$fold_text" -v c="$chars" 'BEGIN { print (b - a) / c }')
wrap_vs_fold=$(awk -v w="$wrap" -v f="$fold_net" 'BEGIN { print w / f }')
minimal=$(startup empty median)
cfm=$(startup cfm median)
labelled=$(startup label median)
startup_ratio=$(awk -v a="$labelled" -v b="$cfm" 'BEGIN { print b / a }')
rss_ratio=$(awk -v a="$(startup label rss_kib)" -v b="$(startup cfm rss_kib)" 'BEGIN { print b / a }')
cat_all=$(hmedian "$work/check.json" 0)
check_all=$(hmedian "$work/check.json" 1)
check_per_thousand=$(awk -v t="$check_all" -v n="$CHECK_FILES" 'BEGIN { print t / n * 1000 }')

echo
echo "== Figures and ratios (medians)"
awk -v wrap="$wrap" -v fold_net="$fold_net" -v fold_text="$fold_text" -v chars="$chars" \
    -v load="$load" -v read="$(median BM_PeerReadBytes)" \
    -v save="$save" -v build="$(median BM_PeerBuildBytes)" \
    -v minimal="$minimal" -v cfm="$cfm" -v labelled="$labelled" -v cfm_map="$(startup cfm map_median)" \
    -v cfm_rss="$(startup cfm rss_kib)" -v label_rss="$(startup label rss_kib)" \
    -v files="$CHECK_FILES" -v check_all="$check_all" -v cat_all="$cat_all" \
    'BEGIN {
        printf "WrapLines, 1 MB:    %.2f ns/char; fold -s %.2f ns/char net of its own start (%.2f with it)\n",
            wrap * 1e9, fold_net * 1e9, fold_text / chars * 1e9
        printf "  WrapLines / fold: %.2f\n", wrap / fold_net
        printf "Load largest file:  %.0f us; plain read of its bytes %.1f us; ratio %.0f\n",
            load, read, load / read
        printf "Bytes for saving:   %.0f us; the same bytes built in memory %.0f us; ratio %.1f\n",
            save, build, save / build
        printf "Start-up to the first paint: cfm %.1f ms, Qt window with one label %.1f ms; ratio %.2f\n",
            cfm * 1e3, labelled * 1e3, cfm / labelled
        printf "  empty Qt window %.1f ms; cfm / that %.2f; cfm mapped at %.1f ms\n",
            minimal * 1e3, cfm / minimal, cfm_map * 1e3
        printf "  peak RSS to the first paint: cfm %.1f MiB, one label %.1f MiB\n",
            cfm_rss / 1024, label_rss / 1024
        printf "cfm check, %d files: %.0f ms (%.0f ms per thousand); cat of them %.0f ms; ratio %.1f\n",
            files, check_all * 1e3, check_all / files * 1e6, cat_all * 1e3, check_all / cat_all
    }'

# The largest time per character over the four text sizes, divided by the
# smallest.
spread() {
    for size in 5000 10240 102400 1048576; do median "$1/$size" per_char; done |
        awk 'NR == 1 || $1 < lo { lo = $1 } NR == 1 || $1 > hi { hi = $1 }
             END { printf "%.3f\n", hi / lo }'
}
for bm in BM_JoinParagraphs BM_WrapLines; do
    printf '%-19s %s\n' "$bm:" "$(for size in 5000 10240 102400 1048576; do
        median "$bm/$size" per_char; done |
        awk '{ printf "%.2f ", $1 * 1e9 } END { printf "ns/char (5,000 chars to 1 MB)" }')"
done
# The same four sizes timed turn about in one benchmark: the median over the
# repetitions of each size's time per char, and of each repetition's largest
# over its smallest. The goals use the latter; the spread of the separate
# medians above, each taken in spells of its own, is printed beside it.
turn_spread() { median "$1/manual_time" spread; }
for bm in BM_JoinTurnAbout BM_WrapTurnAbout; do
    printf '%-19s %s; spread %.2f (of the separate medians %.2f)\n' "$bm:" "$(for size in 5000 10240 102400 1048576; do
        median "$bm/manual_time" "per_char_$size"; done |
        awk '{ printf "%.2f ", $1 * 1e9 } END { printf "ns/char" }')" "$(turn_spread "$bm")" \
        "$(spread "$([[ $bm == BM_Join* ]] && echo BM_JoinParagraphs || echo BM_WrapLines)")"
done

keys=$(worst_key)
key_ratio=${keys%% *}
get_ratio=$(awk -v a="$(smedian BM_GetProgram)" -v b="$(smedian BM_PeerGetProgram)" 'BEGIN { print a / b }')
# A counter of a screen benchmark's median.
scounter() { jq -r --arg n "$1_median" --arg f "$2" '.benchmarks[] | select(.name == $n) | .[$f]' \
    "$work/screens.json"; }
# The largest stall over the repetitions of Get Program, not their median.
get_stall=$(jq -r '[.benchmarks[] | select(.run_name == "BM_GetProgram" and .aggregate_name == "max")
    | .stall_ms] | max' "$work/screens.json")
maint_ratio() { awk -v a="$(smedian "BM_ProgramMaint/$1")" -v b="$(smedian "BM_PeerList/$1")" 'BEGIN { print a / b }'; }
list_ratio=$(maint_ratio 100000)
get100k_ratio=$(awk -v a="$(smedian BM_GetInFolder/100000)" -v b="$(smedian BM_PeerList/100000)" \
    'BEGIN { print a / b }')
per_file_spread=$(awk -v a="$(smedian BM_ProgramMaint/1000)" -v b="$(smedian BM_ProgramMaint/100000)" \
    'BEGIN { print (b / 100000) / (a / 1000) }')
echo "Key in a box:       worst ratio to a plain editor $key_ratio, in ${keys#* };" \
    "$(keys_within 1.3) of $(jq '[.benchmarks[] | select(.aggregate_name == "median"
        and (.run_name | startswith("BM_Key/")))] | length' "$work/screens.json") boxes within 1.3x"
# A benchmark that stopped with an error (a key the box refused) has no
# figure, so it would drop out of the ratios unseen; each one is a miss.
screen_errors=$(jq '[.benchmarks[] | select(.error_occurred == true)] | length' "$work/screens.json")
jq -r '.benchmarks[] | select(.error_occurred == true) | "  \(.name): \(.error_message)"' \
    "$work/screens.json"
echo "Get Program, cold:  $(smedian BM_GetProgram) ms until its spelling work is done" \
    "(screen shown after $(scounter BM_GetProgram shown_ms) ms, longest stall $get_stall ms);" \
    "LoadProgram + seven plain boxes $(smedian BM_PeerGetProgram) ms"
for n in 1000 10000 100000; do
    echo "Program Maintenance, $n files: $(smedian BM_ProgramMaint/$n) ms; Get Program there" \
        "$(smedian BM_GetInFolder/$n) ms; readdir + QComboBox::addItems $(smedian BM_PeerList/$n) ms"
done

echo
echo "== Targets"
. tools/bench-goals.sh
check "load of the largest file, us" "$load" 1000
check "bytes for saving it, us" "$save" 1000
check "Format press on a full box, us" "$format" 1000
check "WrapLines per char / fold -s per char" "$wrap_vs_fold" 1
check "JoinParagraphs time per char, largest / smallest, sizes turn about" "$(turn_spread BM_JoinTurnAbout)" 2
check "WrapLines time per char, largest / smallest, sizes turn about" "$(turn_spread BM_WrapTurnAbout)" 2
check "one key in the slowest box / plain editor" "$key_ratio" 1.3
check "screen benchmarks stopped by an error (a key refused or not painted)" "$screen_errors" 0
check "Get Program of a new file, until its spelling is done / LoadProgram + seven plain boxes" "$get_ratio" 2
check "longest stall after Get Program, ms" "$get_stall" 16
check "Program Maintenance, 1,000 files / readdir + addItems" "$(maint_ratio 1000)" 2
check "Program Maintenance, 10,000 files / readdir + addItems" "$(maint_ratio 10000)" 2
check "Program Maintenance, 100,000 files / readdir + addItems" "$list_ratio" 2
check "Get Program among 100,000 files / readdir + addItems" "$get100k_ratio" 2
check "Program Maintenance time per file, 100,000 / 1,000 files" "$per_file_spread" 1.5
check "start-up to the menu's first paint, cfm / one-label window" "$startup_ratio" 1.1
check "peak RSS to the first paint, cfm / one-label window" "$rss_ratio" 1.2
check "cfm check per thousand program files, s" "$check_per_thousand" 0.5
check "cfm check over the folder / cat of its files" "$(awk -v a="$check_all" -v b="$cat_all" 'BEGIN { print a / b }')" 5
# Memory for a file at the 16 MiB read limit: the peak the load adds, per
# byte of the file (its peer, the bytes alone, is about 1).
printf 'Load at the limit:  %.2f bytes per file byte at the peak; bytes alone %.2f\n' \
    "$(median BM_LoadAtLimitMemory peak_per_byte)" "$(median BM_PeerReadAtLimitMemory peak_per_byte)"
check "peak memory of a load at the read limit, per file byte" \
    "$(median BM_LoadAtLimitMemory peak_per_byte)" 4
# A keystroke: the median per key in microseconds, of BM_Keystroke with
# spelling S, one paragraph P, painted D.
key() { jq -r --arg n "BM_Keystroke/spelling:$1/paragraph:$2/painted:$3/real_time_median" \
    '.benchmarks[] | select(.name == $n) | .per_key * 1e6' "$work/keys.json"; }
echo
printf 'Keystroke, typed lines:  spelling on %.0f us, off %.0f us; painted: on %.0f us, off %.0f us\n' \
    "$(key 1 0 0)" "$(key 0 0 0)" "$(key 1 0 1)" "$(key 0 0 1)"
printf 'Keystroke, one paragraph: spelling on %.0f us, off %.0f us; painted: on %.0f us, off %.0f us\n' \
    "$(key 1 1 0)" "$(key 0 1 0)" "$(key 1 1 1)" "$(key 0 1 1)"
check "keystroke with spelling in a full box of typed lines, us" "$(key 1 0 0)" 2000
check "the same with the paint it causes, us" "$(key 1 0 1)" 2000
check "keystroke with spelling, one 5,000-character paragraph, us" "$(key 1 1 0)" 2000
# Spelling on against off in one paragraph: the two boxes timed turn about
# in one benchmark (BM_ParagraphTurnAbout), the median of each repetition's
# ratio; the ratio of the two separate medians above is printed beside it.
turn() { jq -r --arg n "BM_ParagraphTurnAbout/painted:$1/manual_time_median" \
    '.benchmarks[] | select(.name == $n) | .ratio' "$work/keys.json"; }
printf 'One paragraph, turn about: spelling on / off %.2f, painted %.2f (of the separate medians %.2f, %.2f)\n' \
    "$(turn 0)" "$(turn 1)" \
    "$(awk -v a="$(key 1 1 0)" -v b="$(key 0 1 0)" 'BEGIN { print a / b }')" \
    "$(awk -v a="$(key 1 1 1)" -v b="$(key 0 1 1)" 'BEGIN { print a / b }')"
check "keystroke in one 5,000-character paragraph, spelling on / off, turn about" "$(turn 0)" 1.3
check "the same with the paint it causes, spelling on / off, turn about" "$(turn 1)" 1.3

# ---- The Programs window against cfm check: a section of its own ----------
echo
./tools/bench-programlist.sh "$BUILD" || status=1

# ---- Hostile input and folder exports: a section of its own ---------------
echo
./tools/bench-bounded.sh "$BUILD" || status=1
exit $status
