#!/usr/bin/env bash
# Formats every C++ file of the tree with .clang-format, or with --check only says which
# files differ (exit 1). The format belongs to clang-format 14, Debian 12's: other versions
# break some lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = --check ]; then check=1; shift; fi
tool=${1:-$(command -v clang-format-14 || command -v clang-format || true)}
if [ -z "$tool" ]; then
  echo "clang-format is not installed: apt-get install clang-format" >&2
  exit 1
fi
# The files git tracks; without git (a bare source tree, a minimal machine) every C++ file of
# the source folders.
if command -v git >/dev/null 2>&1 && git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
if ((${#files[@]} == 0)); then
  echo "No C++ files found under $(pwd)" >&2
  exit 1
fi
if ((check)); then
  bad=()
  for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    "$tool" --style=file "$f" | cmp -s - "$f" || bad+=("$f")
  done
  if ((${#bad[@]})); then
    printf 'Not in the tree'"'"'s format (run scripts/format.sh):\n' >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "${#files[@]} files in format"
else
  "$tool" -i --style=file "${files[@]}"
  # clang-format 14 packs some brace lists differently on a second pass; a third changes nothing.
  "$tool" -i --style=file "${files[@]}"
fi
