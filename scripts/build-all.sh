#!/bin/bash
# Configures and builds every preset at once, then (with --test) runs their tests at once.
# Each build and test run writes build/logs/<step>-<preset>.log; the logs are printed
# whole, in a fixed order, once all have finished.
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
    echo "make: $step failed for: ${failed[*]}"
    return 1
  fi
}

build_one() {
  cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"
}

test_one() {
  case "$1" in
    windows) echo "(the Windows build is tested from the native build: windows/imports, windows/wine-compare)" ;;
    *) FENMARROW_REQUIRE_WINDOWS=1 ctest --preset "$1" -j "$jobs" ;;
  esac
}

run_each build build_one || exit 1
if [[ $run_tests -eq 1 ]]; then
  run_each test test_one || exit 1
  echo "make test: all tests passed"
fi
