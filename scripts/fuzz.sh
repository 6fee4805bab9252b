#!/usr/bin/env bash
# Builds the input fuzz target with clang (AddressSanitizer, UBSan, libFuzzer)
# in build-fuzz/ and runs it for a bounded time.
#   scripts/fuzz.sh [SECONDS] [extra libFuzzer options...]    default 60 s
# Seeds: examples/, the reference runs' inputs, tests/fuzz/corpus/ and
# tests/fuzz/regressions/. The
# growing corpus stays in build-fuzz/corpus/, findings in build-fuzz/findings/;
# a finding worth keeping goes into tests/fuzz/regressions/ (replayed by
# test_input).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
  -DKELDAN_FUZZ=ON -DKELDAN_SANITIZE=ON -DKELDAN_TESTS=ON -DKELDAN_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_input

mkdir -p "$build/corpus" "$build/findings" "$build/reference-seeds"
# The reference runs' inputs reach the generators and every soil model.
cp "$root"/tests/run/golden/*.dat "$build/reference-seeds/"
seeds=("$build/reference-seeds")
for directory in examples tests/fuzz/corpus tests/fuzz/regressions; do
  if [ -d "$root/$directory" ]; then seeds+=("$root/$directory"); fi
done

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
"$build/tests/fuzz/fuzz_input" -max_total_time="$seconds" -timeout=30 -max_len=4096 \
  -artifact_prefix="$build/findings/" "$@" "$build/corpus" "${seeds[@]}"
