#!/usr/bin/env bash
# The layers of src/: a folder may include from its own folder and from the
# folders listed before it in src/CMakeLists.txt, never from one listed after
# it. An include that has to run back up is marked by a comment on the line
# before it that starts with "// Up a layer:" and says why; none does now.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t order < <(grep -oE '^\s+[a-z]+/' src/CMakeLists.txt | tr -d ' /' | awk '!seen[$0]++')
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

status=0
marked=0
for file in $(git ls-files 'src/*.h' 'src/*.cpp'); do
    folder=${file#src/}
    folder=${folder%%/*}
    if [[ -z ${rank[$folder]+x} ]]; then
        echo "error: $file: src/$folder/ is not listed in src/CMakeLists.txt" >&2
        status=1
        continue
    fi
    previous=""
    while IFS= read -r line; do
        if [[ $line =~ ^#include\ \"([a-z]+)/ ]]; then
            target=${BASH_REMATCH[1]}
            if [[ -n ${rank[$target]+x} ]] && ((rank[$target] > rank[$folder])); then
                if [[ $previous == "// Up a layer:"* ]]; then
                    marked=$((marked + 1))
                else
                    echo "error: $file includes $target/, a layer above $folder/: $line" >&2
                    status=1
                fi
            fi
        fi
        previous=$line
    done <"$file"
done
allowed=0
if ((marked > allowed)); then
    echo "error: $marked includes run back up a layer; at most $allowed may" >&2
    status=1
fi
exit $status
