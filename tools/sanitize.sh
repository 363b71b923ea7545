#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite under them. Any finding fails the run. The suite
# includes the command-line tests, some of which run kavenda-calc itself from
# a shell (pipes, devices, a full disk), and the GUI monkey's short run; for
# a long monkey run give it seconds per window:
#   tools/sanitize.sh
#   KAVENDA_MONKEY_SECONDS=60 tools/sanitize.sh
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DKAVENDA_BUILD_BENCHMARKS=OFF -DKAVENDA_WERROR="${KAVENDA_WERROR:-OFF}"
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
