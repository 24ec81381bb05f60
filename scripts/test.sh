#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a normal build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer (the window program included), each
# in its own build tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# --- --tsan: the threaded code under ThreadSanitizer, on its own ---------------------------
# Opt-in (not part of the default run), in its own tree (build-tsan): the core programs
# whose code runs on several threads (port lock, link, state polling, log reads) fail on
# any report; the window classes that run workers (viewer load, state polls, archive
# search, device pages) fail on a report in which an access of our own code races.
# Reports made inside Qt alone (Debian's Qt is not built with ThreadSanitizer) are counted
# by scripts/tsan-reports.py; tests/tsan/suppressions.txt says what else is suppressed.
if [ "${1:-}" = "--tsan" ]; then
  "$root/scripts/deps.sh"
  tsan="$root/build-tsan"
  LUMO_TARGETS="test_link test_state test_app test_acquire test_gui" "$root/scripts/build.sh" "$tsan" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMO_SANITIZE=thread -DLUMO_BENCH=OFF -DLUMO_GUI=ON
  options="second_deadlock_stack=1 suppressions=$root/tests/tsan/suppressions.txt"
  for t in test_link test_state test_app test_acquire; do TSAN_OPTIONS="$options" "$tsan/tests/$t"; done
  rm -f "$tsan"/tsan-gui.*
  status=0
  (cd "$tsan" && QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="$options exitcode=0 log_path=$tsan/tsan-gui" \
    ctest --output-on-failure -j 4 -R '^gui\.(ViewerWindow|StateWindow|ArchivePanel|DeviceWindow|MainWindow)Test$') \
    || status=$?
  shopt -s nullglob
  python3 "$root/scripts/tsan-reports.py" "$tsan"/tsan-gui.* || status=1
  exit "$status"
fi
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
export LSAN_OPTIONS="suppressions=$root/tests/lsan/suppressions.txt"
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

# --- The fuzz harnesses ------------------------------------------------------------------
# A short run of every harness (30 s each, as many at once as there are processors) in the
# fuzz tree of scripts/fuzz.sh; any crash fails the test run and names its reproducer.
# LUMO_FUZZ_SECONDS sets the time of each; 0 leaves the run out, and says so.
fuzz_seconds=${LUMO_FUZZ_SECONDS:-30}
if [ "$fuzz_seconds" -gt 0 ]; then
  "$root/scripts/fuzz.sh" "$fuzz_seconds"
else
  echo "Fuzz harnesses: not run (LUMO_FUZZ_SECONDS=0)"
fi
# --- end of the fuzz harnesses -----------------------------------------------------------
