#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang, ASan and UBSan in their own tree and
# runs each for SECONDS (default 60), as many at once as there are processors (FUZZ_JOBS
# overrides). Each run starts from the seed corpus fuzz/corpus/<harness> and keeps what it
# finds in build-fuzz/corpus/<harness>; the seeds in the repository are never changed.
# Exits non-zero when any harness crashes, naming the harness and its reproducer:
#   build-fuzz/fuzz/fuzz_<harness> <reproducer>      runs it again
# Figures of each run (executions, coverage) are in build-fuzz/runs/<harness>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
tree="$root/build-fuzz"
harnesses=(fls_document ust_file ini_file description_csv answer_checks device_exchange hand_over port_name)

"$root/scripts/deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
if [ ! -f "$tree/build.ninja" ]; then
  cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DLUMO_FUZZ=ON -DLUMO_GUI=OFF -DLUMO_TESTS=OFF -DLUMO_BENCH=OFF
fi
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$tree" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
runs="$tree/runs"
mkdir -p "$runs"

# One harness: its own corpus and artefact folders, one process, the given time.
run_one() {
  local h=$1 corpus="$tree/corpus/$1" found="$runs/$1"
  rm -rf "$found"
  mkdir -p "$corpus" "$found"
  # The seeds are copied in: libFuzzer is handed only the working corpus, which it writes to.
  cp -n "$root/fuzz/corpus/$h"/* "$corpus"/
  local extra=()
  # A harness's dictionary (fuzz/<harness>.dict) gives it the values worth trying.
  [ -f "$root/fuzz/$h.dict" ] && extra+=(-dict="$root/fuzz/$h.dict")
  # A setpoints file is slow to take in: its edit lists start at full length at once.
  [ "$h" = ust_file ] && extra+=(-len_control=0 -max_len=256)
  if "$tree/fuzz/fuzz_$h" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=10 \
      "${extra[@]}" -artifact_prefix="$found/" "$corpus" >"$runs/$h.log" 2>&1; then
    echo ok >"$found/status"
  else
    echo failed >"$found/status"
  fi
}

echo "Fuzzing ${#harnesses[@]} harnesses for ${seconds} s each, $jobs at a time"
active=0
for h in "${harnesses[@]}"; do
  run_one "$h" &
  active=$((active + 1))
  if [ "$active" -ge "$jobs" ]; then
    wait -n || true
    active=$((active - 1))
  fi
done
wait

failed=0
for h in "${harnesses[@]}"; do
  log="$runs/$h.log"
  # A run that crashed early has neither line: the figures are then left empty.
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
  cov=$(grep -E '^#[0-9]+.*(DONE|cov:)' "$log" | tail -1 | sed -n 's/.*\(cov: [0-9]* ft: [0-9]*\).*/\1/p' || true)
  if [ "$(cat "$runs/$h/status" 2>/dev/null)" = ok ]; then
    printf '%-16s ok      %10s runs  %s\n' "$h" "${execs:-?}" "$cov"
  else
    failed=1
    reproducer=$(ls "$runs/$h"/crash-* "$runs/$h"/leak-* "$runs/$h"/timeout-* "$runs/$h"/oom-* 2>/dev/null | head -1 || true)
    printf '%-16s FAILED  %10s runs  %s\n' "$h" "${execs:-?}" "$cov"
    echo "  reproducer: ${reproducer:-none written (see $log)}"
    echo "  again:      $tree/fuzz/fuzz_$h ${reproducer:-<reproducer>}"
    grep -m1 -E 'ERROR: |runtime error:' "$log" | sed 's/^/  /' || true
  fi
done
exit "$failed"
