#!/usr/bin/env bash
# Installs the tools and libraries the build and the tests need, on a Debian
# machine. Packages already present are skipped; sudo is used only when not root.
set -euo pipefail

# liblapack-dev: the banded solver the benchmarks measure the engine's against;
# chromium: the headless browser of the chart-page test; parallel: the guide's
# tested example of spreading a batch over machines.
packages=(cmake g++ make libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev gfortran clang libclang-rt-14-dev
  liblapack-dev chromium parallel)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
