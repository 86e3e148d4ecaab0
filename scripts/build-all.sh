#!/bin/bash
# Configures and builds every preset at once, then (with --test) runs their tests at once.
# Each build and test run writes build/logs/<step>-<preset>.log; the logs are printed
# whole, in a fixed order, once all have finished. The last lines name what failed: each
# failed build with its log, each failed test with its own log (build/logs/tests-<preset>/).
set -uo pipefail
cd "$(dirname "$0")/.."

run_tests=0
presets=()
for arg in "$@"; do
  case "$arg" in
    --test) run_tests=1 ;;
    *) presets+=("$arg") ;;
  esac
done
if [[ ${#presets[@]} -eq 0 ]]; then presets=(native windows native-asan native-tsan); fi
jobs=${JOBS:-$(nproc)}
logs=build/logs
mkdir -p "$logs"

# Runs "$@" for each preset in the background; prints the logs; fails if one failed.
# $1: the step's name, used for the log files; the command gets the preset as $1.
run_each() {
  local step=$1
  shift
  local pids=() p failed=()
  for p in "${presets[@]}"; do
    "$@" "$p" >"$logs/$step-$p.log" 2>&1 &
    pids+=($!)
  done
  local i
  for i in "${!presets[@]}"; do
    if ! wait "${pids[$i]}"; then failed+=("${presets[$i]}"); fi
  done
  for p in "${presets[@]}"; do
    if [[ $step == build && ! " ${failed[*]} " =~ " $p " ]]; then
      echo "== $step $p: ok"
    else
      echo "== $step $p ($logs/$step-$p.log)"
      cat "$logs/$step-$p.log"
    fi
  done
  if [[ ${#failed[@]} -gt 0 ]]; then
    echo
    for p in "${failed[@]}"; do
      if [[ $step == test ]]; then
        failed_tests "$p"
      else
        echo "FAILED build $p: $logs/$step-$p.log"
      fi
    done
    echo "make: $step failed for: ${failed[*]}"
    return 1
  fi
}

# Prints one line per failed test of a preset, with the test's own output cut from
# ctest's log into build/logs/tests-<preset>/<name>.log.
failed_tests() {
  local p=$1 dir="build/$1/Testing/Temporary" name file count=0
  local out="$logs/tests-$p"
  if [[ -f "$dir/LastTestsFailed.log" ]]; then
    while IFS= read -r name; do
      name=${name#*:}
      file="$out/${name//[^A-Za-z0-9._-]/_}.log"
      mkdir -p "$out"
      awk -v name="$name" '
        /^[0-9]+\/[0-9]+ Testing: / { keep = (substr($0, index($0, ": ") + 2) == name) }
        keep' "$dir/LastTest.log" >"$file"
      echo "FAILED test $p: $name: $file"
      count=$((count + 1))
    done <"$dir/LastTestsFailed.log"
  fi
  if [[ $count -eq 0 ]]; then echo "FAILED test $p: $logs/test-$p.log"; fi
}

build_one() {
  cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"
}

test_one() {
  case "$1" in
    windows) echo "(the Windows build is tested from the native build: windows/imports, windows/wine-compare)" ;;
    *)
      rm -f "build/$1/Testing/Temporary/LastTestsFailed.log"
      rm -rf "$logs/tests-$1"
      FENMARROW_REQUIRE_WINDOWS=1 ctest --preset "$1" -j "$jobs"
      ;;
  esac
}

run_each build build_one || exit 1
if [[ $run_tests -eq 1 ]]; then
  run_each test test_one || exit 1
  echo "make test: all tests passed"
fi
