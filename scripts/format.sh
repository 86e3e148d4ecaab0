#!/bin/bash
# Formats the project's C++ sources with clang-format; --check only reports (exit 1 on a difference).
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(host game config survival world present checker platform sim tools tests benchmarks fuzz)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  patterns=()
  for d in "${folders[@]}"; do patterns+=("$d/*.cpp" "$d/*.h"); done
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- "${patterns[@]}" | sort -u)
else
  mapfile -t files < <(find "${folders[@]}" -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
fi

existing=()
for f in "${files[@]}"; do [[ -f "$f" ]] && existing+=("$f"); done
if [[ ${#existing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ "${1:-}" == "--check" ]]; then
  clang-format --dry-run -Werror "${existing[@]}"
else
  clang-format -i "${existing[@]}"
fi
