#!/usr/bin/env bash
# Installs what building, running and testing lumo needs on Debian 12, skipping what is there.
set -euo pipefail
pkgs=(cmake ninja-build g++ ccache pkg-config
      libgtest-dev libgmock-dev libbenchmark-dev
      qt6-base-dev qt6-charts-dev libgl-dev
      mbpoll python3 python3-pymodbus python3-xlrd
      g++-mingw-w64-x86-64-posix)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
