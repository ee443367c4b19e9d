#!/usr/bin/env bash
# Builds everything in build-asan with AddressSanitizer and
# UndefinedBehaviorSanitizer (-DCFM_SANITIZE=ON) and runs the whole test
# suite, the GUI tests included, offscreen. Any report of either sanitizer,
# a leak included, ends the test that caused it, so the run fails.
# tools/lsan.supp lists the only leaks forgiven: those of system libraries.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/install-deps.sh cmake ninja-build g++ qt6-base-dev libhunspell-dev libicu-dev hunspell-en-us pkgconf

build=build-asan
# Line tables (-g1) are all a sanitizer's report needs; full debug info
# would make this build the largest on the disk by far.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCFM_WERROR=ON -DCFM_SANITIZE=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)"
