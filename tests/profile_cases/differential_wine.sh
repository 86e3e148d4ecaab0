#!/usr/bin/env bash
# The differential test of the portable profile functions against Wine's kernel32: the fixed
# case tables (cases.txt, differed_cases.txt) and a seeded random table of odd files and
# calls, run once through Wine's functions and once natively, each in one process, compared
# case by case.
#
#   differential_wine.sh SOURCE_DIR WORK_DIR [SEED [COUNT]]
#
# The seed defaults to the one kept below, so every run draws the same cases; another seed
# explores further. A case that differs is printed with its directives and collected in
# WORK_DIR/differing-cases.txt: keep it in differed_cases.txt (with Wine's results in
# differed_expected_wine.txt), or as a named case in cases.txt. Exit 0 when all agree, 1
# when a case differs, 77 (skipped) when Wine or the cross compiler is missing, unless
# FENMARROW_REQUIRE_WINDOWS is set. The cases of unsteady_cases.txt, whose results under Wine
# depend on memory outside the file, are checked natively only (profile_cases_test.cpp).
set -uo pipefail
src=$(cd "${1:?source folder}" && pwd)
work=${2:?work folder}
seed=${3:-20261218}
count=${4:-1500}
here="$src/tests/profile_cases"

skip() {
  echo "profile differential: $1"
  if [[ -n "${FENMARROW_REQUIRE_WINDOWS:-}" ]]; then exit 1; fi
  exit 77
}
command -v wine >/dev/null || skip "wine is not installed"
command -v x86_64-w64-mingw32-g++-posix >/dev/null || skip "the mingw cross compiler is not installed"

mkdir -p "$work"
work=$(cd "$work" && pwd)
rm -rf "$work/native-files" "$work/wine-files"
mkdir -p "$work/native-files" "$work/wine-files"

cxx=${CXX:-c++}
"$cxx" -std=c++20 -O1 -o "$work/generate_cases" "$here/generate_cases.cpp" || exit 1
"$cxx" -std=c++20 -O1 -I"$src" -I"$here" -o "$work/profile_probe" "$here/profile_probe.cpp" \
  "$src"/platform/profile_posix*.cpp -lpthread || exit 1
x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -I"$here" -o "$work/profile_probe.exe" \
  "$here/profile_probe.cpp" || exit 1

"$work/generate_cases" "$seed" "$count" >"$work/generated.txt" || exit 1
cat "$here/cases.txt" "$here/differed_cases.txt" "$work/generated.txt" >"$work/all-cases.txt"

source "$src/scripts/wine-prefix.sh"
use_wine_prefix "$(dirname "$work")/wine-prefix" "profile differential"
# A server that outlives the run must not hold the test's output open.
wineserver -p3 </dev/null >/dev/null 2>&1 || true
wcases=$(winepath -w "$work/all-cases.txt" 2>/dev/null)
wfiles=$(winepath -w "$work/wine-files" 2>/dev/null)
# One Wine process runs every case.
wine "$work/profile_probe.exe" "$wcases" "$wfiles" </dev/null >"$work/wine.txt" \
  2>"$work/wine.err" || { echo "the Windows probe failed:"; cat "$work/wine.err"; exit 1; }
"$work/profile_probe" "$work/all-cases.txt" "$work/native-files" >"$work/native.txt" || exit 1

fixed=$(cat "$here/cases.txt" "$here/differed_cases.txt" | grep -c '^case ')
generated=$(grep -c '^case ' "$work/generated.txt")
# Splits a report or a table into one block per case and lists the names of differing ones.
awk -v wine="$work/wine.txt" -v native="$work/native.txt" '
  function load(file, blocks, order,   line, name, n) {
    n = 0
    while ((getline line < file) > 0) {
      if (line ~ /^case /) { name = substr(line, 6); order[++n] = name; blocks[name] = "" }
      else blocks[name] = blocks[name] line "\n"
    }
    return n
  }
  BEGIN {
    n = load(wine, w, order); load(native, v, order2)
    for (i = 1; i <= n; ++i) if (w[order[i]] != v[order[i]]) print order[i]
  }' >"$work/differing-names.txt"
: >"$work/differing-cases.txt"
while read -r name; do
  awk -v name="$name" '$0 == "case " name {p = 1} p {print} p && $0 == "end" {exit}' \
    "$work/all-cases.txt" >>"$work/differing-cases.txt"
  echo >>"$work/differing-cases.txt"
done <"$work/differing-names.txt"

differing=$(wc -l <"$work/differing-names.txt")
echo "profile differential: seed $seed, $fixed fixed and $generated generated cases, $differing differ"
if [[ $differing -gt 0 ]]; then
  while read -r name; do
    echo "== case $name: Wine, then native"
    awk -v name="$name" '$0 == "case " name {p = 1; next} p && /^case / {exit} p' "$work/wine.txt" | head -20
    echo "--"
    awk -v name="$name" '$0 == "case " name {p = 1; next} p && /^case / {exit} p' "$work/native.txt" | head -20
  done < <(head -n 10 "$work/differing-names.txt")
  echo "the differing cases: $work/differing-cases.txt"
  exit 1
fi
# The recorded results of the fixed cases are Wine's.
cat "$here/expected_wine.txt" "$here/differed_expected_wine.txt" >"$work/expected.txt"
head -c "$(wc -c <"$work/expected.txt")" "$work/wine.txt" | cmp -s - "$work/expected.txt" || {
  echo "Wine's results for the fixed cases differ from expected_wine.txt or differed_expected_wine.txt"
  exit 1
}
exit 0
