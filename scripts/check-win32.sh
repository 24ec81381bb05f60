#!/usr/bin/env bash
# The Windows field PCs build the *_win32.cpp files we cannot run here: prove they compile
# with the MinGW-w64 cross compiler (syntax and types only).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=${1:-x86_64-w64-mingw32-g++-posix}
status=0
while IFS= read -r f; do
  if ! "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -I"$root/src" "$f"; then
    echo "FAILED: $f"; status=1
  fi
done < <(find "$root/src" -name '*_win32.cpp' | sort)
exit $status
