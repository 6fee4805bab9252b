#!/usr/bin/env bash
# Times `keldan batch` over many copies of the bundled examples, once with a
# single worker and once with one worker per core, and prints both wall times
# and the speed-up.
#   scripts/batch-timing.sh [COPIES] [JOBS]
# COPIES defaults to 1000 (spread round-robin over examples/*.dat), JOBS to
# the number of cores. The Release host of build-rel/ is built first; the
# copies and the outputs live in a temporary directory removed at the end.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
copies="${1:-1000}"
jobs="${2:-$(nproc)}"

cmake -S "$root" -B "$root/build-rel" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-rel" -j "$(nproc)" --target keldan_cli >/dev/null
keldan="$root/build-rel/app/keldan"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/inputs"
examples=("$root"/examples/*.dat)
for ((i = 0; i < copies; i++)); do
  example="${examples[$((i % ${#examples[@]}))]}"
  cp "$example" "$work/inputs/$(printf '%04d' "$i")-$(basename "$example")"
done

# Wall time of one batch in seconds; the batch's own table goes to a file.
timed_batch() {
  local workers="$1" out="$work/out-$1"
  local start end status=0
  start=$(date +%s.%N)
  "$keldan" batch "$work/inputs" -j "$workers" --out-dir "$out" >"$work/table-$workers.txt" 2>/dev/null || status=$?
  end=$(date +%s.%N)
  if [ "$status" -ne 0 ]; then
    echo "batch -j $workers failed with status $status" >&2
    exit 1
  fi
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

one=$(timed_batch 1)
many=$(timed_batch "$jobs")
printf 'inputs:        %d copies of %d bundled examples\n' "$copies" "${#examples[@]}"
printf 'batch -j 1:    %8.2f s\n' "$one"
printf 'batch -j %-4s %8.2f s\n' "$jobs:" "$many"
printf 'speed-up:      %.2f (on %d cores)\n' "$(awk -v a="$one" -v b="$many" 'BEGIN { print a / b }')" "$(nproc)"
