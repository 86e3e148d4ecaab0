#!/bin/bash
# Builds and runs the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer).
#
#   fuzz.sh build DIR              configure and build the fuzz project in DIR
#   fuzz.sh smoke DIR TARGET       run TARGET over its corpus and its fixed crash cases, then
#                                  fuzz it for a few seconds (what `make test` runs)
#   fuzz.sh run DIR [SECONDS]      fuzz every target for SECONDS each (default 60), all at
#                                  once; new inputs collect in DIR/corpus-new/TARGET
#
# The corpus in the repository (fuzz/corpus/TARGET) is only read; a crash leaves its input
# in DIR/artifacts/TARGET/ and the run fails.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=${1:-}
dir=${2:-}
if [[ -z "$mode" || -z "$dir" ]]; then
  sed -n '3,10p' "$0" >&2
  exit 2
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
smoke_seconds=${FUZZ_SMOKE_SECONDS:-5}

build() {
  local cxx
  cxx=$(command -v clang++ || command -v clang++-14) || {
    echo "fuzz: clang++ is not installed" >&2
    return 1
  }
  cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir/configure.log" 2>&1 || {
    cat "$dir/configure.log"
    return 1
  }
  cmake --build "$dir" -j "${JOBS:-$(nproc)}"
}

targets() {
  local f
  for f in "$here"/*_fuzz.cpp; do
    f=$(basename "$f" .cpp)
    echo "${f%_fuzz}"
  done
}

# Runs one target over its corpus and crash cases, then fuzzes for $2 seconds.
fuzz_one() {
  local target=$1 seconds=$2 work=$3
  local exe="$dir/fuzz-$target"
  [[ -x "$exe" ]] || { echo "fuzz: $exe is not built" >&2; return 1; }
  local corpus="$here/corpus/$target" fixed="$here/crashes/$target"
  mkdir -p "$work" "$dir/artifacts/$target"
  if [[ -d "$fixed" ]] && compgen -G "$fixed/*" >/dev/null; then
    # Inputs that once crashed a target: each must now run clean, each in a fresh process
    # (some faults show only in a process that has run nothing before).
    local case
    for case in "$fixed"/*; do
      "$exe" -artifact_prefix="$dir/artifacts/$target/" "$case" >"$work/fixed.log" 2>&1 || {
        cat "$work/fixed.log"
        echo "fuzz: $target fails on its fixed case $case" >&2
        return 1
      }
    done
  fi
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target/" "$work" "$corpus"
}

case "$mode" in
  build) build ;;
  smoke)
    target=${3:?target}
    work=$(mktemp -d "$dir/smoke-$target.XXXXXX")
    fuzz_one "$target" "$smoke_seconds" "$work"
    status=$?
    rm -rf "$work"
    exit $status
    ;;
  run)
    seconds=${3:-60}
    build || exit 1
    pids=() names=()
    for t in $(targets); do
      fuzz_one "$t" "$seconds" "$dir/corpus-new/$t" >"$dir/fuzz-$t.log" 2>&1 &
      pids+=($!) names+=("$t")
    done
    failed=0
    for i in "${!pids[@]}"; do
      if wait "${pids[$i]}"; then
        echo "fuzz ${names[$i]}: no finding in ${seconds}s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/fuzz-${names[$i]}.log" | grep -o '[0-9]*$') runs)"
      else
        echo "fuzz ${names[$i]}: FINDING, see $dir/fuzz-${names[$i]}.log and $dir/artifacts/${names[$i]}/"
        tail -n 40 "$dir/fuzz-${names[$i]}.log"
        failed=1
      fi
    done
    exit $failed
    ;;
  *) echo "fuzz: unknown mode $mode" >&2; exit 2 ;;
esac
