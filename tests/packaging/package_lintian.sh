#!/usr/bin/env bash
# Builds the .deb with CPack into a scratch folder, makes sure it depends on
# the library spelling needs and recommends a dictionary, and runs Debian's package checker on it as a packager
# would: any error or warning fails; info tags are shown, not failed.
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
# Spelling at run time: Hunspell's library, found by the shared-library
# dependencies, and a dictionary, which the program opens by file name. The
# program runs without a dictionary (spelling is off), so one is recommended,
# not required.
depends=$(dpkg-deb -f "${debs[0]}" Depends)
recommends=$(dpkg-deb -f "${debs[0]}" Recommends)
[[ $depends == *libhunspell-* ]] || { echo "the package does not depend on libhunspell: $depends"; exit 1; }
[[ $depends != *hunspell-dictionary* && $depends != *hunspell-en-us* ]] ||
    { echo "the package depends on a dictionary: $depends"; exit 1; }
[[ $recommends == *'hunspell-en-us | hunspell-dictionary'* ]] ||
    { echo "the package does not recommend a dictionary: $recommends"; exit 1; }
"$lintian" --fail-on error,warning --display-info "${debs[0]}" >"$out/lintian.log" 2>&1
status=$?
grep -v '^running with root privileges is not recommended!$' "$out/lintian.log"
echo "lintian exits with $status"
exit $status
