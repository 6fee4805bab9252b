#!/usr/bin/env bash
# Builds the engine and its command-line host (Release, in build/) and runs the
# bundled example; the outputs go to out/.
set -euo pipefail

example="examples/tied_back_sheet_pile_english.dat"

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target keldan_cli

build/app/keldan run "$example" --out-dir out/

stem="$(basename "${example%.*}")"
echo
echo "Report: $root/out/$stem.rpt"
