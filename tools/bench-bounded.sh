#!/usr/bin/env bash
# cfm under hostile input and at folder sizes, called by tools/bench.sh with
# its build folder:
#
#   1. cfm check of 16 MB files of every shape (lone CRs, lone LFs, random
#      bytes, one huge value, unknown lines, junk lines), against cat of the
#      same file: seconds, and the peak memory above a check of a tiny file
#      per byte of the file (the larger of the text and JSON reports and the
#      JSON export).
#      The same for cfm check --spelling of 16 MB of distinct made-up words.
#   2. The word list of 100,000 words, read (BM_WordListLoad in cfm_bench).
#   3. cfm export --format=json of 10,000 and 100,000 program files against
#      cfm check of the same folder: time and peak memory.
#
# BOUNDED_FOLDERS ("10000 100000") sets the folder sizes.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build-bench}
cmake --build "$BUILD" --target cfm cfm_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. tools/bench-goals.sh

./tools/install-deps.sh time hyperfine jq coreutils

echo "== Bounded input: cfm check of 16 MB files against cat, and folder exports"
cfm="$BUILD/src/cfm"
hostile="$work/hostile"
mkdir -p "$hostile"
size=$((16 * 1024 * 1024))
head -c "$size" /dev/zero | tr '\0' '\r' >"$hostile/CR.qmb"
head -c "$size" /dev/zero | tr '\0' '\n' >"$hostile/LF.qmb"
head -c "$size" /dev/urandom >"$hostile/RANDOM.qmb"
{ printf '"LONG1","'; head -c $((size - 20)) /dev/zero | tr '\0' 'x'; printf '"\r\n'; } \
    >"$hostile/HUGE.qmb"
{ yes '"NOSUCH","x"' || true; } | head -c "$size" >"$hostile/UNKNOWN.qmb"
{ yes 'junk line' || true; } | head -c "$size" >"$hostile/JUNK.qmb"
printf '"PROGRAM","TINY"\r\n' >"$hostile/TINY.qmb"

# Peak resident memory of a command, in KiB.
# A check that finds problems exits 3, which is no failure here.
peak() { { /usr/bin/time -f %M "$@" 2>&1 >/dev/null || true; } | tail -1; }
tiny=$(peak "$cfm" check "$hostile/TINY.qmb")
worst_time=0
worst_ratio=0
worst_bytes=0
for shape in CR LF RANDOM HUGE UNKNOWN JUNK; do
    file="$hostile/$shape.qmb"
    env -u DISPLAY -u QT_QPA_PLATFORM hyperfine -N -i --warmup 1 --min-runs 5 \
        --export-json "$work/bounded-$shape.json" "cat $file" "$cfm check $file" >/dev/null
    cat_s=$(jq -r '.results[0].median' "$work/bounded-$shape.json")
    check_s=$(jq -r '.results[1].median' "$work/bounded-$shape.json")
    text_kib=$(peak "$cfm" check "$file")
    json_kib=$(peak "$cfm" check --format=json "$file")
    export_kib=$(peak "$cfm" export --format=json -o /dev/null "$file")
    lines=$({ "$cfm" check "$file" || true; } | wc -l)
    most=$(printf '%s\n' "$text_kib" "$json_kib" "$export_kib" | sort -n | tail -1)
    per_byte=$(awk -v m="$most" -v t="$tiny" -v s="$size" 'BEGIN { print (m - t) * 1024 / s }')
    printf '%-8s check %.2f s, cat %.4f s, ratio %.0f; report %d lines; peak above a tiny file per byte: text %.2f, json %.2f, export %.2f\n' \
        "$shape" "$check_s" "$cat_s" "$(awk -v a="$check_s" -v b="$cat_s" 'BEGIN { print a / b }')" \
        "$lines" \
        "$(awk -v m="$text_kib" -v t="$tiny" -v s="$size" 'BEGIN { print (m - t) * 1024 / s }')" \
        "$(awk -v m="$json_kib" -v t="$tiny" -v s="$size" 'BEGIN { print (m - t) * 1024 / s }')" \
        "$(awk -v m="$export_kib" -v t="$tiny" -v s="$size" 'BEGIN { print (m - t) * 1024 / s }')"
    worst_time=$(awk -v a="$worst_time" -v b="$check_s" 'BEGIN { print (b > a) ? b : a }')
    worst_ratio=$(awk -v a="$worst_ratio" -v b="$check_s" -v c="$cat_s" \
        'BEGIN { r = b / c; print (r > a) ? r : a }')
    worst_bytes=$(awk -v a="$worst_bytes" -v b="$per_byte" 'BEGIN { print (b > a) ? b : a }')
done
printf 'Worst 16 MB case: %.2f s (%.0f times cat of the file); %.2f bytes of memory per file byte\n' \
    "$worst_time" "$worst_ratio" "$worst_bytes"

# cfm check --spelling of 16 MB of distinct made-up words, every one of
# them misspelt: each asks the dictionary, and the verdicts kept must not
# grow with the file. Its own settings, so that spelling is on with the
# default dictionary; the floor is the same check of the one-line file.
spelling=(env XDG_CONFIG_HOME="$work/spelling-config" XDG_DATA_HOME="$work/spelling-data")
awk -v size="$size" 'BEGIN {
    split("b c d f g h j k l m n p r s t v w x y z", letter, " ")
    while (written < size - 200) {
        line = sprintf("\"LONG%d\",\"", lines++ % 150 + 1)
        for (w = 0; w < 10; ++w) {
            word = "qu"
            for (n = count++; n > 0; n = int(n / 20)) word = word letter[n % 20 + 1] "o"
            line = line (w ? " " : "") word
        }
        line = line "\"\r"
        print line
        written += length(line) + 1
    }
}' >"$hostile/WORDS.qmb"
spelling_tiny=$(peak "${spelling[@]}" "$cfm" check --spelling "$hostile/TINY.qmb")
spelling_text=$(peak "${spelling[@]}" "$cfm" check --spelling "$hostile/WORDS.qmb")
spelling_json=$(peak "${spelling[@]}" "$cfm" check --spelling --format=json "$hostile/WORDS.qmb")
spelling_most=$(printf '%s\n' "$spelling_text" "$spelling_json" | sort -n | tail -1)
spelling_bytes=$(awk -v m="$spelling_most" -v t="$spelling_tiny" -v s="$(stat -c %s "$hostile/WORDS.qmb")" \
    'BEGIN { print (m - t) * 1024 / s }')
printf 'check --spelling of 16 MB of distinct words: peak above a tiny file per byte: text %.2f, json %.2f\n' \
    "$(awk -v m="$spelling_text" -v t="$spelling_tiny" -v s="$size" 'BEGIN { print (m - t) * 1024 / s }')" \
    "$(awk -v m="$spelling_json" -v t="$spelling_tiny" -v s="$size" 'BEGIN { print (m - t) * 1024 / s }')"

"$BUILD/bench/cfm_bench" --benchmark_filter=BM_WordListLoad --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$work/words.json" \
    --benchmark_out_format=json >/dev/null
median() { jq -r --arg n "$1" '.benchmarks[] | select(.aggregate_name == "median"
    and .run_name == $n) | .real_time' "$work/words.json"; }
words=$(median BM_WordListLoad/100000)
printf 'Word list of 100,000 words read in %.1f ms (20,000: %.1f ms)\n' "$words" \
    "$(median BM_WordListLoad/20000)"

folders=${BOUNDED_FOLDERS:-10000 100000}
declare -A export_ratio export_memory
for count in $folders; do
    dir="$work/export-$count"
    "$BUILD/bench/cfm_bench" --write-check-folder "$dir" "$count"
    env -u DISPLAY -u QT_QPA_PLATFORM hyperfine -N -i --warmup 1 --min-runs 5 \
        --export-json "$work/export-$count.json" \
        "$cfm check $dir" "$cfm export --format=json -o /dev/null $dir" >/dev/null
    check_s=$(jq -r '.results[0].median' "$work/export-$count.json")
    export_s=$(jq -r '.results[1].median' "$work/export-$count.json")
    check_kib=$(peak "$cfm" check "$dir")
    export_kib=$(peak "$cfm" export --format=json -o /dev/null "$dir")
    export_ratio[$count]=$(awk -v a="$export_s" -v b="$check_s" 'BEGIN { print a / b }')
    export_memory[$count]=$(awk -v a="$export_kib" -v b="$check_kib" 'BEGIN { print a / b }')
    printf 'JSON export of %d files: %.2f s, %.0f MB at the peak; cfm check %.2f s, %.0f MB; ratios %.2f and %.2f\n' \
        "$count" "$export_s" "$(awk -v k="$export_kib" 'BEGIN { print k / 1024 }')" "$check_s" \
        "$(awk -v k="$check_kib" 'BEGIN { print k / 1024 }')" "${export_ratio[$count]}" \
        "${export_memory[$count]}"
    rm -rf "$dir"
done

echo
echo "== Targets of bounded input"
check "cfm check of the slowest 16 MB file, s" "$worst_time" 2
check "peak memory of a check or export per byte of a 16 MB file" "$worst_bytes" 8
check "peak memory of a check --spelling per byte of 16 MB of distinct words" "$spelling_bytes" 8
check "word list of 100,000 words, ms" "$words" 100
for count in $folders; do
    check "JSON export of $count files / cfm check of them, time" "${export_ratio[$count]}" 3
    # Within the check's memory: the same to within a tenth.
    check "JSON export of $count files / cfm check of them, peak memory" "${export_memory[$count]}" 1.1
done
exit $status
