#!/usr/bin/env bash
# Times the plug-in's settings read on a 20 MiB INI natively and under Wine's kernel32, side
# by side in one run (large_ini_cases.txt): a file just written, read again at every call,
# and a settled one, parsed once. Prints one line per side and case, in milliseconds.
#
#   benchmarks/large_ini.sh [WORK_DIR]   (default build/bench-large-ini)
#
# Needs wine and x86_64-w64-mingw32-g++-posix. The cases run through the profile case runner
# of the differential test (tests/profile_cases/profile_probe.cpp), so both sides must also
# give the same results; only the elapsed lines may differ.
set -uo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$src/build/bench-large-ini}
probe="$src/tests/profile_cases"
cases="$src/benchmarks/large_ini_cases.txt"
mkdir -p "$work/native-files" "$work/wine-files"
work=$(cd "$work" && pwd)
cxx=${CXX:-c++}
"$cxx" -std=c++20 -O2 -I"$src" -I"$probe" -o "$work/profile_probe" "$probe/profile_probe.cpp" \
  "$src"/platform/profile_posix*.cpp -lpthread || exit 1
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -static -I"$probe" -o "$work/profile_probe.exe" \
  "$probe/profile_probe.cpp" || exit 1
source "$src/scripts/wine-prefix.sh"
use_wine_prefix "$(dirname "$work")/wine-prefix" "large file benchmark"
wineserver -p3 </dev/null >/dev/null 2>&1 || true
wine "$work/profile_probe.exe" "$(winepath -w "$cases")" \
  "$(winepath -w "$work/wine-files")" </dev/null >"$work/wine.txt" 2>"$work/wine.err" || exit 1
"$work/profile_probe" "$cases" "$work/native-files" >"$work/native.txt" || exit 1
# The results must agree; only the elapsed lines may differ.
if ! cmp -s <(grep -v '^elapsed' "$work/wine.txt") <(grep -v '^elapsed' "$work/native.txt"); then
  echo "the results differ natively and under Wine"
  exit 1
fi
for side in wine native; do
  awk -v side="$side" '/^case /{c=$2} /^elapsed/{n[c]++; if (n[c]==2) printf "%-7s %-14s %6d ms\n", side, c, $3}' \
    "$work/$side.txt"
done
