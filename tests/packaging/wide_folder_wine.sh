#!/bin/bash
# Plays scenarios with the plug-in's folder named in letters outside the ANSI code page
# (Cyrillic and CJK), natively and under Wine, and compares the exit codes and the files left
# there, byte for byte. Under Wine the plug-in must read its INI in that folder and write its
# INI, log and state file there, as it does natively. The scenarios play in order, each in a
# program of its own on the same folder, as the game is started again.
# Usage: wide_folder_wine.sh NATIVE_SIM WINDOWS_DIR WORK_DIR SCENARIO...
#
# The folder reaches the simulator as the current folder and the plug-in's folder as a path
# relative to it, so no argument holds the letters (a program's arguments arrive in the
# ANSI code page). Wine runs with the locale C.UTF-8, whose ANSI code page is 1252.
# The Wine prefix lives in WORK_DIR's parent (the build folder), shared with the other tests.
set -uo pipefail

sim=$(realpath "$1")
windir=$(realpath -m "$2")
work=$(realpath -m "$3")
shift 3
scenarios=()
for s in "$@"; do scenarios+=("$(realpath "$s")"); done

if [[ ! -f "$windir/fenmarrow-sim.exe" || ! -f "$windir/ScriptHookRDR2.dll" ||
      ! -f "$windir/Fenmarrow.asi" ]]; then
  if [[ -n "${FENMARROW_REQUIRE_WINDOWS:-}" ]]; then
    echo "wide_folder: the Windows build in $windir is incomplete" >&2
    exit 1
  fi
  echo "wide_folder: no Windows build in $windir; skipped"
  exit 77
fi
if ! command -v wine >/dev/null; then
  echo "wide_folder: wine is not installed" >&2
  exit 1
fi

source "$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-prefix.sh"
use_wine_prefix "$(dirname "$work")/wine-prefix" wide_folder
wineserver -p3 </dev/null >/dev/null 2>&1 || true

folder="$work/Волк 狼"
rm -rf "$work"
mkdir -p "$folder"
cd "$folder" || exit 1

failed=0
# Plays one scenario under Wine into the folder wine; returns its exit code.
playWine() {
  LC_ALL=C.UTF-8 timeout 300 wine "$windir/fenmarrow-sim.exe" run "$1" --out wine \
    </dev/null >wine.stdout 2>wine.stderr
}
# Plays one scenario in both folders; its exit codes must be 0.
playOne() {
  local scenario=$1 name nativeStatus wineStatus
  name=$(basename "$scenario")
  timeout 300 "$sim" run "$scenario" --out native >native.stdout 2>&1
  nativeStatus=$?
  # The Wine folder as the scenario finds it, so that a run Wine itself broke can be played
  # again from the same files.
  rm -rf wine.before
  if [[ -d wine ]]; then cp -a wine wine.before; fi
  playWine "$scenario"
  wineStatus=$?
  # Wine now and then fails on a loaded machine where the program did not: it fails to start
  # it (exit 1 and not a word), or its loader stops at the program's exit (exit 127 and
  # ld.so's "Inconsistency detected" as the only message). Exactly those failures are played
  # once more, from the folder as it was before.
  if [[ ($wineStatus -eq 1 && ! -s wine.stdout && ! -s wine.stderr) ||
        ($wineStatus -eq 127 && ! -s wine.stdout &&
         $(grep -cv '^Inconsistency detected by ld.so: ' wine.stderr) -eq 0) ]]; then
    echo "wide_folder: $name: Wine failed around the program (exit $wineStatus:" \
      "$(head -c 120 wine.stderr)); played again from the same files"
    rm -rf wine
    if [[ -d wine.before ]]; then cp -a wine.before wine; fi
    playWine "$scenario"
    wineStatus=$?
  fi
  rm -rf wine.before
  if [[ $nativeStatus -ne 0 || $wineStatus -ne 0 ]]; then
    echo "wide_folder: $name: exit codes: native $nativeStatus, wine $wineStatus, expected 0"
    tail -n 20 native.stdout wine.stdout wine.stderr 2>/dev/null
    failed=1
  else
    echo "wide_folder: $name: passed natively and under Wine"
  fi
}
# The files of both folders after a scenario, byte for byte; under Wine each must be there.
compareFiles() {
  local name=$1 f
  for f in transcript.txt Fenmarrow.ini Fenmarrow.log Fenmarrow.save; do
    if [[ ! -s "wine/$f" ]]; then
      echo "wide_folder: $name: the Wine run left no $f in $folder/wine"
      failed=1
    elif ! cmp -s "native/$f" "wine/$f"; then
      echo "wide_folder: $name: $f differs (native vs wine):"
      diff -u --label "native/$f" --label "wine/$f" "native/$f" "wine/$f" | head -n 40
      failed=1
    else
      echo "wide_folder: $name: $f identical natively and under Wine ($(wc -c <"wine/$f") bytes)"
    fi
  done
}
for scenario in "${scenarios[@]}"; do
  playOne "$scenario"
  compareFiles "$(basename "$scenario")"
done
if [[ $failed -ne 0 ]]; then
  echo "wide_folder: FAIL in $folder"
  exit 1
fi
echo "wide_folder: the plug-in in $folder read and wrote its files there"
exit 0
