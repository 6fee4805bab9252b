#!/usr/bin/env bash
# A long fuzzing campaign of one target over parallel libFuzzer jobs, then a
# summary of what it did: executions of every job, their sum, the edge
# coverage ("cov") and features ("ft") reached, the corpus size, and any
# finding left in build-fuzz/findings/.
#   scripts/fuzz-campaign.sh [--target NAME] [TOTAL_RUNS] [JOBS]
# TOTAL_RUNS defaults to 10000000, split evenly over JOBS jobs (default: the
# number of cores). The jobs run at the lowest scheduling priority, so the
# machine stays usable. Each job's log is build-fuzz/campaign-NAME/fuzz-K.log.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target=fuzz_input
if [ "${1:-}" = "--target" ]; then
  target="${2:?--target needs a name}"
  shift 2
fi
total="${1:-10000000}"
jobs="${2:-$(nproc)}"
per_job=$(( (total + jobs - 1) / jobs ))
logs="$root/build-fuzz/campaign-$target"
rm -rf "$logs"
mkdir -p "$logs"

# fuzz.sh builds the target and starts libFuzzer in build-fuzz/; the jobs'
# logs are written to the current directory of that process, so move them.
start=$(date +%s)
status=0
nice -n 19 "$root/scripts/fuzz.sh" --target "$target" 1000000 \
  -jobs="$jobs" -workers="$jobs" -runs="$per_job" >"$logs/driver.log" 2>&1 || status=$?
end=$(date +%s)
mv "$root"/build-fuzz/fuzz-*.log "$logs/" 2>/dev/null || true

executions=0
for log in "$logs"/fuzz-*.log; do
  # A job that ran to its end says "Done N runs"; one that was stopped
  # counts up to its last status line.
  runs=$(grep -Eo '^Done [0-9]+ runs' "$log" | awk '{print $2}' | tail -1)
  if [ -z "$runs" ]; then runs=$(grep -Eo '^#[0-9]+' "$log" | tr -d '#' | tail -1); fi
  executions=$(( executions + ${runs:-0} ))
done
last_status=$(grep -hE '^#[0-9]+' "$logs"/fuzz-*.log | grep -Eo 'cov: [0-9]+ ft: [0-9]+' |
  sort -t' ' -k2,2n | tail -1)
echo "target:      $target"
echo "jobs:        $jobs x $per_job runs"
echo "executions:  $executions in $(( end - start )) s"
echo "coverage:    ${last_status:-unknown} (libFuzzer edges and features, largest of the jobs)"
echo "findings:    $(find "$root/build-fuzz/findings" -type f | wc -l) file(s) in build-fuzz/findings/"
echo "exit status: $status"
exit "$status"
