#!/bin/bash
# Plays every scenario natively and under Wine and compares exit codes and the files left, byte for byte.
# Usage: compare_wine.sh NATIVE_SIM WINDOWS_DIR SCENARIO_DIR WORK_DIR
#
# The Wine prefix lives in WORK_DIR's parent (the build folder) and is made once.
# Scenarios run in parallel; a mismatch prints a diff.
set -uo pipefail

sim=$(realpath "$1")
windir=$(realpath -m "$2")
scenarios=$(realpath "$3")
work=$(realpath -m "$4")

if [[ ! -f "$windir/fenmarrow-sim.exe" || ! -f "$windir/ScriptHookRDR2.dll" ||
      ! -f "$windir/Fenmarrow.asi" ]]; then
  if [[ -n "${FENMARROW_REQUIRE_WINDOWS:-}" ]]; then
    echo "compare_wine: the Windows build in $windir is incomplete" >&2
    exit 1
  fi
  echo "compare_wine: no Windows build in $windir; skipped"
  exit 77
fi
if ! command -v wine >/dev/null; then
  echo "compare_wine: wine is not installed" >&2
  exit 1
fi

# Makes the prefix once (about 5 seconds) and starts its server; later runs find both.
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-prefix.sh"
use_wine_prefix "$(dirname "$work")/wine-prefix" compare_wine
# A Wine run that fails without a word is played once more with Wine's error channel
# on; its log stays here.
debuglogs="$root/build/logs/wine-debug"

rm -rf "$work"
mkdir -p "$work/results"

# Compares one scenario; writes "ok" or "FAIL" lines to the result file.
compare_one() {
  local file=$1
  local rel=${file#"$scenarios"/}
  local name=${rel%.txt}
  local expected=0
  local first
  first=$(head -n 1 "$file")
  if [[ "$first" =~ ^#[[:space:]]*exit:[[:space:]]*([0-9]+) ]]; then
    expected=${BASH_REMATCH[1]}
  fi
  local nativeOut="$work/native/$name" wineOut="$work/wine/$name"
  local result="$work/results/${name//\//__}.txt"
  mkdir -p "$(dirname "$nativeOut")" "$(dirname "$wineOut")"

  timeout 300 "$sim" run "$file" --out "$nativeOut" >"$nativeOut.stdout" 2>&1
  local nativeStatus=$?
  timeout 300 wine "$windir/fenmarrow-sim.exe" run "$file" --out "$wineOut" \
    </dev/null >"$wineOut.stdout" 2>"$wineOut.stderr"
  local wineStatus=$?

  local problems="" notes=""
  # Wine itself now and then fails to start a program on a loaded machine: exit 1,
  # not a word on either stream, and not one file written, so the simulator never
  # ran. Exactly that failure is played once more, with Wine's error channel on (its
  # log kept), and the second run is the one compared; the test's output says so.
  if [[ $wineStatus -eq 1 && $expected -ne 1 && ! -s "$wineOut.stdout" && ! -s "$wineOut.stderr" &&
        -z "$(ls -A "$wineOut" 2>/dev/null)" ]]; then
    local log="$debuglogs/${name//\//__}.log"
    mkdir -p "$debuglogs"
    rm -rf "$wineOut"
    WINEDEBUG=err+all timeout 300 wine "$windir/fenmarrow-sim.exe" run "$file" --out "$wineOut" \
      </dev/null >"$wineOut.stdout" 2>"$log"
    wineStatus=$?
    notes="note $name: Wine failed to start the program (exit 1, no output, no files);"
    notes+=" played again with WINEDEBUG=err+all: exit $wineStatus; log: $log"
  fi
  # Wine's loader also stops now and then at the program's exit: exit 127 with ld.so's
  # "Inconsistency detected" as the only message. The scenario is played once more into a
  # fresh folder, and the second run is the one compared.
  if [[ $wineStatus -eq 127 && $expected -ne 127 && -s "$wineOut.stderr" &&
        $(grep -cv '^Inconsistency detected by ld.so: ' "$wineOut.stderr") -eq 0 ]]; then
    rm -rf "$wineOut"
    timeout 300 wine "$windir/fenmarrow-sim.exe" run "$file" --out "$wineOut" \
      </dev/null >"$wineOut.stdout" 2>"$wineOut.stderr"
    wineStatus=$?
    notes="note $name: Wine's loader stopped at the program's exit (exit 127, ld.so);"
    notes+=" played again: exit $wineStatus"
  fi
  if [[ $nativeStatus -ne $expected || $wineStatus -ne $expected ]]; then
    problems+="exit codes: native $nativeStatus, wine $wineStatus, expected $expected"$'\n'
    if [[ $wineStatus -ne $expected ]]; then
      problems+="--- wine output:"$'\n'"$(tail -n 20 "$wineOut.stdout" "$wineOut.stderr" 2>/dev/null)"$'\n'
    fi
  fi
  local f
  for f in transcript.txt Fenmarrow.ini Fenmarrow.log Fenmarrow.save hud.png; do
    local a="$nativeOut/$f" b="$wineOut/$f"
    if [[ ! -e "$a" && ! -e "$b" ]]; then continue; fi
    if [[ ! -e "$a" ]]; then problems+="$f: only the Wine run wrote it"$'\n'; continue; fi
    if [[ ! -e "$b" ]]; then problems+="$f: only the native run wrote it"$'\n'; continue; fi
    if ! cmp -s "$a" "$b"; then
      if [[ $f == hud.png ]]; then
        problems+="$f: differs ($(cmp "$a" "$b" 2>&1 | head -n 1))"$'\n'
      else
        problems+="$f differs (native vs wine):"$'\n'"$(diff -u --label native/$f --label wine/$f "$a" "$b" | head -n 60)"$'\n'
      fi
    fi
  done
  if [[ -z "$problems" ]]; then
    { echo "ok   $name"; [[ -z "$notes" ]] || echo "$notes"; } >"$result"
  else
    { echo "FAIL $name"; [[ -z "$notes" ]] || echo "$notes"; echo "$problems"; } >"$result"
  fi
}
export -f compare_one
export sim windir scenarios work debuglogs

mapfile -t files < <(find "$scenarios" -name '*.txt' -type f | sort)
if [[ ${#files[@]} -eq 0 ]]; then
  echo "compare_wine: no scenario files"
  exit 0
fi

printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I{} bash -c 'compare_one "$1"' _ {}

failed=0
for r in "$work"/results/*.txt; do
  if grep -q '^FAIL' "$r"; then
    cat "$r"
    failed=1
  else
    grep '^note ' "$r"
  fi
done
passed=$(grep -l '^ok' "$work"/results/*.txt 2>/dev/null | wc -l)
echo "compare_wine: ${#files[@]} scenarios, $passed identical natively and under Wine"
exit $failed
