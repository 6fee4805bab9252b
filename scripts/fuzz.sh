#!/usr/bin/env bash
# Builds a fuzz target with clang (AddressSanitizer, UBSan, libFuzzer) in
# build-fuzz/ and runs it for a bounded time.
#   scripts/fuzz.sh [--target NAME] [SECONDS] [extra libFuzzer options...]
# NAME is fuzz_input (default: the input data file through the problem loop)
# or fuzz_control_file (NAMES.dat and the input data file through the real
# entry); SECONDS defaults to 60.
# Seeds of fuzz_input: examples/, the reference runs' inputs,
# tests/fuzz/corpus/ and tests/fuzz/regressions/. Seeds of fuzz_control_file:
# the same inputs, each behind a few control files (a control file, a 0x00,
# then the input), and tests/fuzz/control_corpus/.
# The growing corpus stays in build-fuzz/corpus/ (build-fuzz/corpus-NAME/
# for other targets), findings in build-fuzz/findings/; a finding worth
# keeping goes into tests/fuzz/regressions/ or tests/fuzz/control_regressions/
# (replayed by test_input and test_run).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target=fuzz_input
if [ "${1:-}" = "--target" ]; then
  target="${2:?--target needs a name}"
  shift 2
fi
case "$target" in
  fuzz_input | fuzz_control_file) ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
seconds="${1:-60}"
shift || true
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
  -DKELDAN_FUZZ=ON -DKELDAN_SANITIZE=ON -DKELDAN_TESTS=ON -DKELDAN_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION" >/dev/null
cmake --build "$build" -j "$(nproc)" --target "$target"

# libFuzzer may write into any corpus directory it is given (a reduced seed
# among them), so the seeds are copies in the build tree: the source tree is
# never handed to it.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$build/findings" "$seeds"
# The reference runs' inputs reach the generators and every soil model.
copy_seeds() {  # DIRECTORY PATTERN: its matching files, named after it
  local directory="$root/$1" file
  [ -d "$directory" ] || return 0
  for file in "$directory"/$2; do
    [ -f "$file" ] && cp "$file" "$seeds/$(basename "$1")-$(basename "$file")"
  done
  return 0
}
copy_seeds tests/run/golden '*.dat'
copy_seeds examples '*.dat'
copy_seeds tests/fuzz/corpus '*'
copy_seeds tests/fuzz/regressions '*'
inputs=("$seeds")

# Every execution writes the hand-off files (and, for the control-file target,
# every file of a run) and truncates them for the next: on a disk file system
# that is a flush to the device per execution, which halves the rate of a
# campaign. They go to memory (/dev/shm) where the machine has it, into a
# directory of this fuzzing run alone (runs side by side must not clear each
# other's files), removed when the run ends.
scratch_parent="$build"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_parent=/dev/shm; fi
TMPDIR="$(mktemp -d "$scratch_parent/keldan-fuzz-$target-XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

if [ "$target" = fuzz_input ]; then
  mkdir -p "$build/corpus"
  cd "$build"
  "$build/tests/fuzz/fuzz_input" -max_total_time="$seconds" -timeout=30 -max_len=4096 \
    -artifact_prefix="$build/findings/" "$@" "$build/corpus" "${inputs[@]}"
  exit 0
fi

# Each input behind control files that a host could write: the usual one,
# one with CR LF line ends and one whose report lies in a missing directory.
pairs="$build/control-seeds"
rm -rf "$pairs"
mkdir -p "$pairs" "$build/corpus-$target"
files='input.dat\nreport.rpt\nplot.plt\nmonitor.mon\npy.tmp\npressure.tmp\n'
controls=(
  "TEST 1.0    \n\n\n0\n$files"
  "$(printf '%s' "TEST 1.0    \n\n\n0\n$files" | sed 's/\\n/\\r\\n/g')"
  "TEST 1.0    \n\n\n0\ninput.dat\nmissing/report.rpt\nplot.plt\nmonitor.mon\npy.tmp\npressure.tmp\n"
)
for directory in "${inputs[@]}"; do
  for file in "$directory"/*; do
    for index in "${!controls[@]}"; do
      { printf "${controls[$index]}"; printf '\0'; cat "$file"; } \
        >"$pairs/$(basename "$file" .dat)-$index"
    done
  done
done
for directory in tests/fuzz/control_corpus tests/fuzz/control_regressions; do
  if [ -d "$root/$directory" ]; then cp "$root/$directory"/* "$pairs/"; fi
done

# The target's scratch directory (the run's current directory) lies under
# TMPDIR (see above).
# The engine writes its console lines and fatal messages to the standard
# streams on every run; libFuzzer keeps its own reports and the sanitizers'
# on a stream of its own when both are closed.
cd "$build"
"$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=30 -max_len=4096 -close_fd_mask=3 \
  -artifact_prefix="$build/findings/" "$@" "$build/corpus-$target" "$pairs"
