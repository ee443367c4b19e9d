#!/usr/bin/env bash
# Builds the .deb with CPack into a scratch folder and runs Debian's package
# checker on it as a packager would: any error or warning fails; info tags are
# shown, not failed.
# Usage: package_lintian.sh BUILD_DIR LINTIAN
set -uo pipefail
build=$1 lintian=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    echo "cpack fails:"
    cat "$out/cpack.log"
    exit 1
fi
debs=("$out"/cfm_*.deb)
[[ -f ${debs[0]} ]] || { echo "cpack made no cfm_*.deb"; cat "$out/cpack.log"; exit 1; }
"$lintian" --fail-on error,warning --display-info "${debs[0]}" >"$out/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges is not recommended!$' "$out/lintian.log"
echo "lintian exits with $status"
exit $status
