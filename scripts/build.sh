#!/usr/bin/env bash
# Configures (once) and builds a tree. Usage: build.sh BUILD_DIR [cmake options...]
# LUMO_TARGETS="a b" builds only those targets (the run command builds just the programs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
# Let ccache share results between checkouts in different folders (CI clones afresh).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@"
fi
targets=()
for t in ${LUMO_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
