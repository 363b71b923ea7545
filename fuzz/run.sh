#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of
# seconds (default 60), starting from the corpus kept in fuzz/corpus. New
# inputs go to a scratch copy, so the repository corpus stays small.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  targets=($(ls fuzz/corpus))
fi

# System libraries keep some allocations for the life of the process.
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKAVENDA_FUZZ=ON -DBUILD_TESTING=OFF -DKAVENDA_BUILD_BENCHMARKS=OFF
for target in "${targets[@]}"; do
  cmake --build build-fuzz --target "fuzz_$target"
done

for target in "${targets[@]}"; do
  scratch=$(mktemp -d)
  cp -r "fuzz/corpus/$target/." "$scratch/"
  echo "== fuzz_$target for ${seconds}s"
  # The help viewer is fuzzed with manuals up to 1 MB.
  extra=()
  if [ "$target" = rtf_reader ]; then
    extra=(-max_len=1048576)
  fi
  build-fuzz/bin/"fuzz_$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 "${extra[@]}" "$scratch"
  rm -rf "$scratch"
done
