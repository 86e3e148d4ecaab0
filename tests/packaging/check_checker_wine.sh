#!/bin/bash
# Runs the players' Fenmarrow-check.exe (and fenmarrow-sim.exe check) under Wine on an INI given by a relative name.
# Usage: check_checker_wine.sh NATIVE_SIM WINDOWS_DIR WORK_DIR [NATIVE_UNIT]
#
# The file is ./mine.ini in the current folder: both programs must read that file
# (not one of the Windows folder), report its wrong key code and its value out of
# range each with its line number, exit 1, and say the same words as the native
# check. The checker must import only system DLLs, and with no argument check the
# Fenmarrow.ini beside it. Exit 77 (skipped) when the Windows build is not there.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
sim=$(realpath "$1")
windir=$(realpath -m "$2")
work=$(realpath -m "$3")

checker=$windir/Fenmarrow-check.exe
if [[ ! -f "$checker" || ! -f "$windir/fenmarrow-sim.exe" ]]; then
  if [[ -n "${FENMARROW_REQUIRE_WINDOWS:-}" ]]; then
    echo "check_checker_wine: the Windows build in $windir is incomplete" >&2
    exit 1
  fi
  echo "check_checker_wine: no Windows build in $windir; skipped"
  exit 77
fi
source "$root/scripts/wine-prefix.sh"
use_wine_prefix "$(dirname "$work")/wine-prefix" check_checker_wine

failed=0
fail() {
  echo "check_checker_wine: $*" >&2
  failed=1
}

"$here/check_program_imports.sh" "$checker" || fail "Fenmarrow-check.exe is not a program of system DLLs only"
# Nothing of the simulator: no script coroutines (fibers) among its imports.
if x86_64-w64-mingw32-objdump -p "$checker" | grep -q 'Fiber'; then
  fail "Fenmarrow-check.exe imports fiber functions, so it links the simulator"
fi
"$here/check_version_resource.py" "$checker" || fail "Fenmarrow-check.exe has no version resource of VERSION"

rm -rf "$work"
mkdir -p "$work/folder" "$work/beside"
printf '[General]\r\nConfigVersion=15\r\n[ToggleKey]\r\nHold=0\r\n\r\nPress=F9\r\n[Wolf]\r\nMaxHunger=5\r\n' \
  >"$work/folder/mine.ini"
expected_lines=(
  "line 6, [ToggleKey] Press=F9: not a key code, read as 0, so the toggle key is off. F9 is 120."
  "line 8, [Wolf] MaxHunger=5: below the lowest allowed value 10, so the plug-in uses 10 (full hunger meter, in points)."
)

# Runs one program in the folder with the relative name; checks its words and exit code.
check_program() {
  local label=$1
  shift
  local out status
  out=$(cd "$work/folder" && timeout 120 "$@" mine.ini </dev/null 2>"$work/$label.stderr")
  status=$?
  printf '%s\n' "$out" >"$work/$label.out"
  echo "== $label (exit $status)"
  printf '%s\n' "$out"
  [[ $status -eq 1 ]] || fail "$label: exit code $status, expected 1"
  [[ $(grep -c '^line ' <<<"$out") -eq 2 ]] || fail "$label: not two findings"
  local line
  for line in "${expected_lines[@]}"; do
    grep -qxF "$line" <(tr -d '\r' <<<"$out") || fail "$label: no line \"$line\""
  done
}
check_program native "$sim" check
check_program checker wine "$checker"
check_program sim-exe wine "$windir/fenmarrow-sim.exe" check
# The checker first names the file it reads: ./mine.ini, not a file of the Windows folder.
first=$(head -n 1 "$work/checker.out" | tr -d '\r')
[[ "$first" == 'Fenmarrow-check: Z:'*'\folder\mine.ini' ]] || fail "the checker read another file: $first"
if ! diff "$work/native.out" <(tail -n +2 "$work/checker.out" | tr -d '\r'); then
  fail "Fenmarrow-check.exe and the native check say different words"
fi

# No argument: the Fenmarrow.ini beside the program.
cp "$checker" "$work/beside/"
printf '[General]\r\nConfigVersion=15\r\n' >"$work/beside/Fenmarrow.ini"
out=$(cd "$work" && timeout 120 wine "$work/beside/Fenmarrow-check.exe" </dev/null 2>/dev/null)
status=$?
out=$(tr -d '\r' <<<"$out")
echo "== no argument: $out"
[[ "$out" == *'\beside\Fenmarrow.ini: nothing to report.' && $status -eq 0 ]] ||
  fail "with no argument: $out"

# A folder whose name is outside every Windows code page, and generated files of the
# differential test: the same words as the native check, file for file.
unit=${4:-$(dirname "$sim")/fenmarrow-unit}
folder="$work/Волк 狼"
mkdir -p "$folder" "$work/sample"
printf '[General]\r\nConfigVersion=15\r\n[FeedKey]\r\nPress=70\r\n' >"$folder/Fenmarrow.ini"
if [[ -x "$unit" ]]; then
  FENMARROW_CHECKER_SAMPLE_DIR="$work/sample" "$unit" --gtest_filter='Files/CheckerDifferential.*/0' >/dev/null 2>&1 ||
    fail "the differential test failed while writing the sample"
fi
compared=0
for file in "$folder/Fenmarrow.ini" "$work"/sample/*.ini; do
  name=${file#"$work/"}
  native=$(cd "$work" && "$sim" check "$name" 2>&1)
  native_status=$?
  windows=$(cd "$work" && timeout 120 wine "$checker" "$name" </dev/null 2>/dev/null | tr -d '\r' | tail -n +2)
  windows_status=${PIPESTATUS[0]}
  # The native check names /path/NAME, the checker Z:\path\NAME: compare the words after it.
  native=$(sed "s|^$work/||" <<<"$native")
  windows=$(sed 's|^Z:.*\\\(case[0-9]*\.ini\)|sample/\1|; s|^Z:.*\\\(Fenmarrow\.ini\)|Волк 狼/\1|' <<<"$windows")
  if [[ "$native" != "$windows" ]]; then
    fail "$name: Fenmarrow-check.exe says other words than the native check"
    diff <(echo "$native") <(echo "$windows") | head -n 10 >&2
  fi
  compared=$((compared + 1))
done
echo "== $compared files compared with the native check, the first in \"$folder\":"
(cd "$work" && timeout 120 wine "$checker" "$folder/Fenmarrow.ini" </dev/null 2>/dev/null | tr -d '\r')
exit $failed
