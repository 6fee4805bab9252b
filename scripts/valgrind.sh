#!/usr/bin/env bash
# Runs test programs of an existing build under valgrind memcheck, without
# suppressions; any memory error or leak fails the script.
#
#   scripts/valgrind.sh [--build DIR] [PROGRAM[=GTEST_FILTER]]...
#
# DIR defaults to build/ (a plain build: a sanitizer build cannot run under
# valgrind). PROGRAM is a test program name such as test_wall; with no
# program, every tests/test_* of the build runs whole. A filter limits the
# program to some cases, e.g. 'test_run=ReferenceRuns/*:Examples/*'.
#
# Programs that the tests start themselves (the command-line host, gfortran)
# run natively, outside memcheck; processes the tests fork stay under it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = "--build" ]; then
  build="$(cd "$2" && pwd)"
  shift 2
fi

if grep -q '^KELDAN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "valgrind.sh: $build is a sanitizer build; use a plain one" >&2
  exit 2
fi
command -v valgrind >/dev/null || { echo "valgrind.sh: valgrind is not installed" >&2; exit 2; }

selections=("$@")
if [ "${#selections[@]}" -eq 0 ]; then
  for program in "$build"/tests/test_*; do
    [ -x "$program" ] && selections+=("$(basename "$program")")
  done
fi
[ "${#selections[@]}" -gt 0 ] || { echo "valgrind.sh: no test programs in $build/tests" >&2; exit 2; }

logs="$build/valgrind"
mkdir -p "$logs"
failures=0
for selection in "${selections[@]}"; do
  program="${selection%%=*}"
  arguments=()
  if [ "$selection" != "$program" ]; then arguments+=("--gtest_filter=${selection#*=}"); fi
  log="$logs/$program.log"
  start=$SECONDS
  status=0
  # The test programs find their inputs through absolute paths, but run from
  # the build's tests directory as CTest does.
  (cd "$build/tests" && valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
     --errors-for-leak-kinds=definite,indirect,possible --log-file="$log.%p" \
     "./$program" "${arguments[@]}" >"$log" 2>&1) || status=$?
  cat "$log".* >>"$log" 2>/dev/null && rm -f "$log".*
  elapsed=$((SECONDS - start))
  summary="$(grep -E '^\[  PASSED  \]|^\[  FAILED  \]' "$log" | head -2 | tr '\n' ' ')"
  if [ "$status" -eq 0 ]; then
    echo "valgrind: $selection passed in ${elapsed}s: $summary"
  else
    echo "valgrind: $selection FAILED (status $status) in ${elapsed}s: $summary; see $log" >&2
    grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost' "$log" | sort | uniq -c >&2 || true
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ]
