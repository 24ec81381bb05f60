#!/usr/bin/env bash
# Installs everything building, running and testing lumo needs on Debian 12, skipping what
# is there. The configure step checks the same list and names the package of anything
# missing, so a machine set up by hand cannot hide a missing step.
set -euo pipefail
pkgs=(
  # the build
  cmake ninja-build g++ ccache pkg-config
  libxlsxwriter-dev zlib1g-dev
  # the window program: Qt 6 Widgets, Network, PrintSupport, Charts (whose CMake package
  # needs Qt OpenGL's development files), the SVG icon engine, a font for the offscreen tests
  # and lrelease, which compiles the Russian texts of Qt's standard dialogs
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libqt6svg6 fonts-dejavu-core
  qt6-l10n-tools
  # the tests and benchmarks, with the independent readers and peers they check against
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-xlrd python3-openpyxl python3-pymodbus mbpoll poppler-utils strace locales
  clang-format
  # the fuzz harnesses (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the Win32 compile check, and the Debian package (cpack -G DEB)
  g++-mingw-w64-x86-64-posix dpkg-dev file
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Run as root, or: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
