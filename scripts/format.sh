#!/bin/bash
# Formats the project's C++ sources with clang-format; --check only reports (exit 1 on a difference).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
  'host/*.cpp' 'host/*.h' 'config/*.cpp' 'config/*.h' 'survival/*.cpp' 'survival/*.h' \
  'world/*.cpp' 'world/*.h' 'present/*.cpp' 'present/*.h' 'platform/*.cpp' 'platform/*.h' \
  'sim/*.cpp' 'sim/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' \
  'tests/**/*.cpp' 'tests/**/*.h' 'benchmarks/*.cpp' 'benchmarks/*.h' 'fuzz/*.cpp' 'fuzz/*.h' \
  | sort -u)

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
