#!/usr/bin/env bash
# Builds the command-line host twice, optimised (build-release/) and not
# (build-debug/), runs it on every bundled example and reference-run input
# with a fixed SOURCE_DATE_EPOCH, and compares the two sets of outputs byte
# for byte. An optimisation that changes a digit, or a value read before it is
# written, shows up here as a difference. Exits non-zero on any difference or
# failed run, naming the file.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

jobs="${KELDAN_JOBS:-4}"
out="${KELDAN_DETERMINISM_OUT:-$root/out/determinism}"
export SOURCE_DATE_EPOCH=0

build_host() {  # build type, build directory
  cmake -S . -B "$2" -DCMAKE_BUILD_TYPE="$1" -DKELDAN_TESTS=OFF -DKELDAN_BENCH=OFF >/dev/null
  cmake --build "$2" -j "$jobs" --target keldan_cli >/dev/null
}

# Runs every input through the host of build directory $1 into directory $2.
# A run that ends early still writes its outputs; its status goes into a file
# of its own so that Release and Debug must also agree on it. The console text
# names the output directory, which differs between the two: it is written as
# OUT.
run_all() {
  rm -rf "$2"
  mkdir -p "$2"
  for input in examples/*.dat tests/run/golden/*.dat; do
    local stem
    stem="$(basename "${input%.dat}")"
    local status=0
    "$1/app/keldan" run "$input" --out-dir "$2" >"$2/$stem.console" 2>"$2/$stem.stderr" || status=$?
    sed -i "s|$2|OUT|g" "$2/$stem.console" "$2/$stem.stderr"
    echo "$status" >"$2/$stem.status"
  done
}

build_host Release build-release
build_host Debug build-debug
run_all build-release "$out/release"
run_all build-debug "$out/debug"

differences=0
compared=0
for file in "$out/release"/*; do
  name="$(basename "$file")"
  compared=$((compared + 1))
  if [ ! -f "$out/debug/$name" ]; then
    echo "determinism: $name missing from the Debug run" >&2
    differences=$((differences + 1))
  elif ! cmp "$file" "$out/debug/$name"; then
    differences=$((differences + 1))
  fi
done
for file in "$out/debug"/*; do
  name="$(basename "$file")"
  if [ ! -f "$out/release/$name" ]; then
    echo "determinism: $name missing from the Release run" >&2
    differences=$((differences + 1))
  fi
done

echo "determinism: $compared files compared, $differences differ ($out)"
[ "$differences" -eq 0 ]
