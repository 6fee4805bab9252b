#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-rel/), runs every pair BM_X[/arg]
# against its baseline BM_X_Baseline[/arg] side by side in one process and
# prints their ratio against its limit; then measures how the run time grows
# with the number of problems in one input file (1000, 3000, 10000) and with
# the number of stations of the wall (50 to 409) and prints the fitted
# exponents. Exits non-zero when a ratio is over its limit.
#
#   scripts/bench.sh               # build, measure, check the limits
#   scripts/bench.sh --no-limits   # only print
#
# Times are the medians of 5 repetitions (3 for the scaling runs) of the CPU
# time of the measuring thread: the wall time of a run that truncates and
# rewrites files is mostly the file system's writeback, the same for a run
# and its baseline, and on a shared machine it is noisier still. The ratio
# of the wall times is printed beside, without a limit, and so is the split
# of each whole run's CPU time into user and system time.
set -euo pipefail

check_limits=1
for argument in "$@"; do
  case "$argument" in
    --no-limits) check_limits=0 ;;
    *) echo "usage: scripts/bench.sh [--no-limits]" >&2; exit 2 ;;
  esac
done

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DKELDAN_TESTS=OFF >/dev/null
cmake --build build-rel -j4 --target keldan_bench >/dev/null
bench=build-rel/bench/keldan_bench
results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT

# Every benchmark but the scaling runs, by the names before their arguments.
pairs_filter="$("$bench" --benchmark_list_tests | grep -Ev '^BM_(ManyProblems|Stations)(/|$)' |
  sed 's|/.*||' | sort -u | paste -sd '|')"
"$bench" --benchmark_filter="^(${pairs_filter})(/|$)" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$results/pairs.json"
"$bench" --benchmark_filter='^BM_(ManyProblems|Stations)/' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$results/scaling.json"

python3 - "$results/pairs.json" "$results/scaling.json" "$check_limits" <<'EOF'
import json
import math
import sys

LIMITS = {"BM_SolutionPass": 0.5, "BM_Run": 1.5}


def medians(path, clock="cpu_time"):
    with open(path) as f:
        report = json.load(f)
    return {b["run_name"]: b[clock] * {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
            for b in report["benchmarks"] if b.get("aggregate_name") == "median"}


def baseline_of(name):
    family, slash, rest = name.partition("/")
    return family + "_Baseline" + slash + rest


pairs = medians(sys.argv[1])
# The wall-clock ratio is shown beside, for information: it adds the time
# both spend waiting on the file system, the same for both, and no limit
# applies to it.
wall = medians(sys.argv[1], "real_time")
check = sys.argv[3] == "1"
over = []
print(f"{'pair':<62} {'engine us':>11} {'baseline us':>12} {'ratio':>7} {'limit':>6} {'':4} {'wall ratio':>10}")
for name, engine in sorted(pairs.items()):
    family = name.partition("/")[0]
    if family.endswith("_Baseline") or baseline_of(name) not in pairs:
        continue
    baseline = pairs[baseline_of(name)]
    ratio = engine / baseline
    limit = LIMITS.get(family)
    verdict = "" if limit is None else ("ok" if ratio <= limit else "over")
    if verdict == "over":
        over.append(name)
    shown_limit = "-" if limit is None else f"{limit:.1f}"
    wall_ratio = wall[name] / wall[baseline_of(name)]
    print(f"{name:<62} {engine:>11.1f} {baseline:>12.1f} {ratio:>7.2f} {shown_limit:>6} {verdict:4} {wall_ratio:>10.2f}")


# Where the processor time of a whole run goes: in the program (user) or in
# the kernel (system), beside the baseline's. For information, no limit.
def counters(path):
    with open(path) as f:
        report = json.load(f)
    return {b["run_name"]: (b["user_us"], b["system_us"]) for b in report["benchmarks"]
            if b.get("aggregate_name") == "median" and "user_us" in b}


split = counters(sys.argv[1])
print()
print(f"{'whole run, CPU time split (us)':<62} {'run user':>9} {'run system':>11} {'baseline user':>14} {'baseline system':>16}")
for name, (user, system) in sorted(split.items()):
    if name.partition("/")[0] != "BM_Run" or baseline_of(name) not in split:
        continue
    base_user, base_system = split[baseline_of(name)]
    print(f"{name:<62} {user:>9.1f} {system:>11.1f} {base_user:>14.1f} {base_system:>16.1f}")


def exponent(points):
    # Least squares slope of log(time) against log(size).
    xs = [math.log(x) for x, _ in points]
    ys = [math.log(y) for _, y in points]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)


scaling = medians(sys.argv[2])
print()
for family, what in (("BM_ManyProblems", "problems in one input file"), ("BM_Stations", "stations N")):
    points = sorted((int(name.split("/")[1]), t) for name, t in scaling.items() if name.startswith(family + "/"))
    shown = ", ".join(f"{size}: {t / 1000:.1f} ms" for size, t in points)
    print(f"run time against {what}: exponent {exponent(points):.2f} ({shown})")

if over:
    print("\nover the limit: " + ", ".join(over))
    sys.exit(1 if check else 0)
EOF
