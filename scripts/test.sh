#!/usr/bin/env bash
# Builds the engine and runs the whole test suite through CTest.
#   scripts/test.sh              RelWithDebInfo build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
#                                (also when KELDAN_SANITIZE=1)
set -euo pipefail

sanitize="${KELDAN_SANITIZE:-0}"
for argument in "$@"; do
  case "$argument" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
  esac
done

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh

jobs="$(nproc)"
if [ "$sanitize" = "1" ]; then
  build_dir=build-asan
  options=(-DKELDAN_SANITIZE=ON -DKELDAN_BENCH=OFF)
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
else
  build_dir=build
  options=()
fi

cmake -S . -B "$build_dir" "${options[@]}"
cmake --build "$build_dir" -j "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
