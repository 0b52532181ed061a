#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs each
# for SECONDS (default 600), all at once, one core each. What they learn stays in
# build/fuzz-corpus/<target> for the next run; an input that breaks a reader is left in
# build/fuzz-crashes/ and the script ends with a failure.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
scripts/deps.sh
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF \
      -DBUILD_DESKTOP=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
targets=()  # one a source file in fuzz/, as the build makes them
for src in fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  [ "$name" = one_input ] || targets+=("$name")
done
cmake --build "$build" -j4 --target supermarket "${targets[@]/#/fuzz_}" >&2
cmake -DSOURCE_DIR="$PWD" -DGAME="$build/supermarket" -DSEEDS="$build/fuzz-seeds" -DRUNS="$build/fuzz-runs" \
      -P fuzz/seed_corpus.cmake
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build/fuzz-crashes
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz-corpus/$t"
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="build/fuzz-crashes/$t-" "build/fuzz-corpus/$t" "$build/fuzz-seeds/$t" \
    >"build/fuzz-crashes/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: $(grep -E '^stat::number_of_executed_units' "build/fuzz-crashes/${targets[$i]}.log" | awk '{print $2}') inputs, nothing broke" >&2
  else
    echo "${targets[$i]}: broke, see build/fuzz-crashes/${targets[$i]}.log" >&2
    failed=1
  fi
done
exit "$failed"
