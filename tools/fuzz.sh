#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them side by side, each for SECONDS
# seconds (60 unless told), starting from its corpus in
# tests/fuzz/corpus/<target>/, which a run only reads: what it finds stays
# under build-fuzz/fuzz-runs/<target>/found/. With FUZZ_MERGE=1 (make
# fuzz-merge) the kept corpus is minimized together with those finds after a
# clean run and replaced, so that the next run starts where this one ended.
# Exits non-zero when a target crashes, hangs,
# leaks or breaks one of its invariants; the input that did it is kept
# under build-fuzz/fuzz-runs/<target>/.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] ||
    targets=(fuzz_namevalue fuzz_authorload fuzz_programload fuzz_paragraphs fuzz_padfile
        fuzz_jsonimport fuzz_checks fuzz_exports)

./tools/install-deps.sh clang libclang-rt-14-dev cmake ninja-build qt6-base-dev libhunspell-dev libicu-dev hunspell-en-us pkgconf

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCFM_WERROR=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCFM_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_targets

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# The program loader does work in proportion to the file for every input;
# inputs of up to 2 KB reach every kind of line and every section's last
# line, and run several times faster than the 20 KB of the largest seed.
declare -A max_len=([fuzz_programload]=2048 [fuzz_checks]=4096 [fuzz_exports]=4096)

# One target: fuzz into a fresh directory, reading the kept corpus as well.
run() {
    local target=$1 work="$build/fuzz-runs/$1"
    rm -rf "$work"
    mkdir -p "$work/found" "tests/fuzz/corpus/$target"
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -max_len="${max_len[$target]:-0}" \
        -dict="tests/fuzz/$target.dict" -artifact_prefix="$work/" -print_final_stats=1 \
        "$work/found" "tests/fuzz/corpus/$target" >"$work/log" 2>&1
}

# The kept corpus and the new finds, minimized to the inputs that each add
# coverage, replace the kept corpus.
keep() {
    local target=$1 work="$build/fuzz-runs/$1"
    mkdir -p "$work/merged"
    if "$build/tests/fuzz/$target" -merge=1 -rss_limit_mb=2048 "$work/merged" \
        "tests/fuzz/corpus/$target" "$work/found" >"$work/merge.log" 2>&1; then
        rm -rf "tests/fuzz/corpus/$target"
        mv "$work/merged" "tests/fuzz/corpus/$target"
    else
        echo "$target: the corpus could not be minimized; kept as it was"
    fi
}

echo "== ${targets[*]}: ${seconds} s side by side"
declare -A pids
for target in "${targets[@]}"; do
    run "$target" &
    pids[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
    work="$build/fuzz-runs/$target"
    if wait "${pids[$target]}"; then
        echo "-- $target"
        grep -E '^(Done|stat::number_of_executed_units)' "$work/log" || true
        if [[ ${FUZZ_MERGE:-0} == 1 ]]; then
            keep "$target"
            echo "   corpus: $(ls "tests/fuzz/corpus/$target" | wc -l) inputs"
        else
            echo "   found: $(ls "$work/found" | wc -l) new inputs (make fuzz-merge keeps them)"
        fi
    else
        echo "$target FAILED; the log and the input are in $work/"
        grep -E 'ERROR|invariant broken|SUMMARY|Test unit written' "$work/log" || tail -20 "$work/log"
        failed+=("$target")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "Fuzzing found faults in: ${failed[*]}"
    exit 1
fi
echo "Every fuzz target ran clean."
