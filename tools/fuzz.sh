#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for SECONDS seconds (60 unless
# told) on a copy of its seed corpus, one after the other. Exits non-zero when
# a target crashes, hangs, leaks or breaks one of its invariants; the input
# that did it is kept under build-fuzz/fuzz-runs/<target>/.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] ||
    targets=(fuzz_namevalue fuzz_authorload fuzz_programload fuzz_paragraphs)

./tools/install-deps.sh clang libclang-rt-14-dev cmake ninja-build qt6-base-dev libhunspell-dev hunspell-en-us pkgconf

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCFM_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_targets

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

failed=()
for target in "${targets[@]}"; do
    work="$build/fuzz-runs/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus"
    cp tests/fuzz/corpus/"$target"/* "$work/corpus/"
    echo "== $target: ${seconds} s"
    if "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -dict="tests/fuzz/$target.dict" -artifact_prefix="$work/" -print_final_stats=1 \
        "$work/corpus" >"$work/log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units)' "$work/log" || true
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
