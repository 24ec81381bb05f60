#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a normal build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer (the window program included), each
# in its own build tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
# A window program whose tests were not run is not a tested window program.
if [ -x "$root/build/src/gui/lumo" ]; then
  gui_tests=$(cd "$root/build" && ctest -N -R '^gui\.' | grep -c '^ *Test *#' || true)
  if [ "$gui_tests" -eq 0 ]; then
    echo "The window program was built but none of its tests ran" >&2
    exit 1
  fi
  echo "Window program tests run: $gui_tests"
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The window program is built here too, so the core is compiled once for both: its tests look
# for use after free and undefined behaviour where windows tear down, run workers and hold
# item models. They run without leak checking (set per test in tests/CMakeLists.txt: Qt keeps
# process-lifetime allocations it never frees); every other test keeps it.
asan="$root/build-asan"
if [ -f "$asan/CMakeCache.txt" ] && grep -q '^LUMO_GUI:BOOL=OFF' "$asan/CMakeCache.txt"; then
  cmake -S "$root" -B "$asan" -DLUMO_GUI=ON  # a tree made before the window program was in it
fi
"$root/scripts/build.sh" "$asan" -DCMAKE_BUILD_TYPE=Debug \
  -DLUMO_SANITIZE=address,undefined -DLUMO_BENCH=OFF -DLUMO_GUI=ON
(cd "$asan" && ctest --output-on-failure -j "$jobs")
if [ -x "$asan/src/gui/lumo" ]; then
  gui_tests=$(cd "$asan" && ctest -N -R '^gui\.' | grep -c '^ *Test *#' || true)
  if [ "$gui_tests" -eq 0 ]; then
    echo "The window program was built under the sanitizers but none of its tests ran" >&2
    exit 1
  fi
  echo "Window program tests run under ASan+UBSan: $gui_tests"
fi
