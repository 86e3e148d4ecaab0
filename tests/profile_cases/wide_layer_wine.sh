#!/usr/bin/env bash
# The plug-in's Windows profile layer, which calls the wide (...W) functions, against
# kernel32's ...A functions, both under Wine: the fixed case tables and a seeded random
# table, each run once through either, must give the same results and leave the same bytes
# in every file (new files, ANSI files, files with a UTF-8 or UTF-16 mark, 8-bit values).
#
#   wide_layer_wine.sh SOURCE_DIR WORK_DIR [SEED [COUNT]]
#
# Exit 0 when both agree, 1 when a case differs (the first ones are printed), 77 (skipped)
# when Wine or the cross compiler is missing, unless FENMARROW_REQUIRE_WINDOWS is set. The
# cases of unsteady_cases.txt, whose results under Wine depend on memory outside the file,
# are left out.
set -uo pipefail
src=$(cd "${1:?source folder}" && pwd)
work=${2:?work folder}
seed=${3:-20261218}
count=${4:-1500}
here="$src/tests/profile_cases"

skip() {
  echo "wide profile layer: $1"
  if [[ -n "${FENMARROW_REQUIRE_WINDOWS:-}" ]]; then exit 1; fi
  exit 77
}
command -v wine >/dev/null || skip "wine is not installed"
command -v x86_64-w64-mingw32-g++-posix >/dev/null || skip "the mingw cross compiler is not installed"

mkdir -p "$work"
work=$(cd "$work" && pwd)
rm -rf "$work/ansi-files" "$work/wide-files"
mkdir -p "$work/ansi-files" "$work/wide-files"

cxx=${CXX:-c++}
mingw=x86_64-w64-mingw32-g++-posix
"$cxx" -std=c++20 -O1 -o "$work/generate_cases" "$here/generate_cases.cpp" || exit 1
"$mingw" -std=c++20 -O1 -static -I"$here" -o "$work/probe_ansi.exe" "$here/profile_probe.cpp" ||
  exit 1
"$mingw" -std=c++20 -O1 -static -DPROFILE_PROBE_PLATFORM_LAYER -I"$src" -I"$here" \
  -o "$work/probe_wide.exe" "$here/profile_probe.cpp" "$src/platform/platform_windows.cpp" ||
  exit 1

"$work/generate_cases" "$seed" "$count" >"$work/generated.txt" || exit 1
cat "$here/cases.txt" "$here/differed_cases.txt" "$work/generated.txt" >"$work/all-cases.txt"

source "$src/scripts/wine-prefix.sh"
use_wine_prefix "$(dirname "$work")/wine-prefix" "wide profile layer"
# A server that outlives the run must not hold the test's output open.
wineserver -p3 </dev/null >/dev/null 2>&1 || true
wcases=$(winepath -w "$work/all-cases.txt" 2>/dev/null)
for side in ansi wide; do
  wfiles=$(winepath -w "$work/$side-files" 2>/dev/null)
  wine "$work/probe_$side.exe" "$wcases" "$wfiles" </dev/null >"$work/$side.txt" \
    2>"$work/$side.err" || { echo "the $side probe failed:"; cat "$work/$side.err"; exit 1; }
done

cases=$(grep -c '^case ' "$work/all-cases.txt")
if cmp -s "$work/ansi.txt" "$work/wide.txt"; then
  echo "wide profile layer: seed $seed, $cases cases, the same results and file bytes as the ...A functions"
  exit 0
fi
echo "wide profile layer: seed $seed, $cases cases, results differ from the ...A functions':"
diff --label ansi --label wide -u "$work/ansi.txt" "$work/wide.txt" | head -n 40
exit 1
