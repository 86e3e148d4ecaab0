#!/bin/bash
# Builds and runs the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer).
#
#   fuzz.sh build DIR                   configure and build the fuzz project in DIR
#   fuzz.sh smoke DIR TARGET            run TARGET over its corpus and its fixed crash cases,
#                                       then fuzz it for a few seconds (what `make test` runs)
#   fuzz.sh run DIR [SECONDS]           fuzz every target for SECONDS each (default 60), all
#                                       at once; new inputs collect in DIR/corpus-new/TARGET
#   fuzz.sh long DIR [INPUTS [PROCS]]   fuzz every target until it has run INPUTS inputs
#                                       (default 10000000), on PROCS processes at a time
#                                       (default: one per core); see DIR/long/
#
# The targets are the fuzz-* programs that the fuzz project builds, so every target that
# fuzz/CMakeLists.txt registers takes part. The corpus in the repository
# (fuzz/corpus/TARGET) is only read; a crash leaves its input in DIR/artifacts/TARGET/
# (DIR/long/artifacts/TARGET/ in the long mode) and the run fails.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=${1:-}
dir=${2:-}
if [[ -z "$mode" || -z "$dir" ]]; then
  sed -n '3,16p' "$0" >&2
  exit 2
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
smoke_seconds=${FUZZ_SMOKE_SECONDS:-5}
fuzz_options=(-timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1)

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

# The targets built in $dir, one name a line.
targets() {
  local exe
  for exe in "$dir"/fuzz-*; do
    [[ -f "$exe" && -x "$exe" ]] || continue
    exe=$(basename "$exe")
    echo "${exe#fuzz-}"
  done
}

# Inputs that once crashed a target: each must now run clean, each in a fresh process
# (some faults show only in a process that has run nothing before).
replay_fixed() {
  local target=$1 work=$2 artifacts=$3
  local fixed="$here/crashes/$target" case
  [[ -d "$fixed" ]] && compgen -G "$fixed/*" >/dev/null || return 0
  for case in "$fixed"/*; do
    "$dir/fuzz-$target" -artifact_prefix="$artifacts/" "$case" >"$work/fixed.log" 2>&1 || {
      cat "$work/fixed.log"
      echo "fuzz: $target fails on its fixed case $case" >&2
      return 1
    }
  done
}

# Runs one target over its corpus and crash cases, then fuzzes for $2 seconds.
fuzz_one() {
  local target=$1 seconds=$2 work=$3
  local exe="$dir/fuzz-$target"
  [[ -x "$exe" ]] || { echo "fuzz: $exe is not built" >&2; return 1; }
  mkdir -p "$work" "$dir/artifacts/$target"
  replay_fixed "$target" "$work" "$dir/artifacts/$target" || return 1
  local seeds
  set_seeds "$target"
  "$exe" -max_total_time="$seconds" "${fuzz_options[@]}" \
    -artifact_prefix="$dir/artifacts/$target/" "$work" "${seeds[@]}"
}

# seeds: the repository's corpus folder of target $1, when it has one.
set_seeds() {
  seeds=()
  if [[ -d "$here/corpus/$1" ]]; then seeds=("$here/corpus/$1"); fi
}

# The inputs a libFuzzer log says were run.
executed() {
  grep -o 'stat::number_of_executed_units: *[0-9]*' "$1" | grep -o '[0-9]*$' || echo 0
}

# One piece of the long mode: TARGET's piece N of RUNS inputs, then its line in
# pieces.tsv (appends of one short line do not interleave).
long_piece() {
  local target=$1 n=$2 runs=$3 long="$dir/long"
  local log="$long/logs/$target-$n.log" start end status seeds
  set_seeds "$target"
  start=$(date +%s.%N)
  "$dir/fuzz-$target" -runs="$runs" "${fuzz_options[@]}" \
    -artifact_prefix="$long/artifacts/$target/" "$long/corpus/$target" \
    "${seeds[@]}" >"$log" 2>&1
  status=$?
  end=$(date +%s.%N)
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$target" "$n" "$start" "$end" "$(executed "$log")" \
    "$status" "$(cut -d' ' -f1 /proc/loadavg)" >>"$long/pieces.tsv"
}

# The long mode. Each target's inputs are split into ten pieces; a piece is one libFuzzer
# process with -runs set to its share, and PROCS pieces run at a time, the targets'
# pieces taken in turn. A target's pieces share its corpus folder (libFuzzer reloads it
# every second), so each piece goes on from what the others found. A piece that finds a
# fault ends early with the input under long/artifacts/TARGET/; the others go on, and a
# target left short of its inputs then gets further pieces for the rest (ten at most).
# Every piece adds a line to long/pieces.tsv (target, piece, start and end in seconds
# since 1970, inputs run, exit status, load average at the end); the summary is made
# from it.
long_run() {
  local inputs=$1 procs=$2
  local long="$dir/long"
  rm -rf "$long"
  mkdir -p "$long/logs"
  local names=() t
  for t in $(targets); do names+=("$t"); done
  ((${#names[@]} > 0)) || { echo "fuzz: no target is built in $dir" >&2; return 1; }
  for t in "${names[@]}"; do
    mkdir -p "$long/corpus/$t" "$long/artifacts/$t"
    replay_fixed "$t" "$long" "$long/artifacts/$t" || return 1
  done
  local pieces=10
  local share=$(((inputs + pieces - 1) / pieces))
  printf 'target\tpiece\tstart\tend\tinputs\tstatus\tload\n' >"$long/pieces.tsv"
  echo "fuzz long: ${#names[@]} targets (${names[*]}), $inputs inputs each in $pieces pieces," \
    "$procs processes at a time; started $(date -u '+%F %T') UTC, load $(cut -d' ' -f1-3 /proc/loadavg)"

  local running=0 n i done_pid
  for ((n = 1; n <= pieces; ++n)); do
    for t in "${names[@]}"; do
      if ((running >= procs)); then
        wait -n -p done_pid
        running=$((running - 1))
      fi
      long_piece "$t" "$n" "$share" &
      running=$((running + 1))
    done
  done
  for ((i = 0; i < running; ++i)); do wait -n -p done_pid; done
  # Further pieces for the targets that a finding left short, one per target at a time.
  local extra short
  for ((extra = 1; extra <= pieces; ++extra)); do
    running=0
    for t in "${names[@]}"; do
      short=$(awk -F'\t' -v t="$t" -v want="$inputs" \
        '$1 == t {done += $5} END {print (want > done ? want - done : 0)}' "$long/pieces.tsv")
      if ((short > 0)); then
        if ((running >= procs)); then
          wait -n -p done_pid
          running=$((running - 1))
        fi
        long_piece "$t" "extra$extra" "$short" &
        running=$((running + 1))
      fi
    done
    ((running > 0)) || break
    wait
  done

  echo "fuzz long: ended $(date -u '+%F %T') UTC, load $(cut -d' ' -f1-3 /proc/loadavg)"
  local failed=0 findings
  for t in "${names[@]}"; do
    findings=$(find "$long/artifacts/$t" -type f | wc -l)
    awk -F'\t' -v t="$t" -v findings="$findings" '
      $1 == t {
        inputs += $5; busy += $4 - $3; load += $7; ++count
        if (first == "" || $3 < first) first = $3
        if ($4 > last) last = $4
        if ($6 != 0) ++failed
      }
      END {
        format = "fuzz long %s: %d inputs in %d s (%d process-seconds, %d a second on one"
        format = format " process), %d findings, %d pieces failed, mean load %.1f\n"
        printf format, t, inputs, last - first, busy, (busy > 0 ? inputs / busy : 0), findings,
               failed, (count > 0 ? load / count : 0)
      }' "$long/pieces.tsv"
    if ((findings > 0)) || awk -F'\t' -v t="$t" '$1 == t && $6 != 0 {bad = 1} END {exit !bad}' \
      "$long/pieces.tsv"; then
      echo "fuzz long $t: FINDING, see $long/artifacts/$t/ and $long/logs/$t-*.log"
      failed=1
    fi
  done
  return $failed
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
    mkdir -p "$dir/logs"
    pids=() names=()
    for t in $(targets); do
      fuzz_one "$t" "$seconds" "$dir/corpus-new/$t" >"$dir/logs/$t.log" 2>&1 &
      pids+=($!) names+=("$t")
    done
    failed=0
    for i in "${!pids[@]}"; do
      log="$dir/logs/${names[$i]}.log"
      if wait "${pids[$i]}"; then
        echo "fuzz ${names[$i]}: no finding in ${seconds}s ($(executed "$log") runs)"
      else
        echo "fuzz ${names[$i]}: FINDING, see $log and $dir/artifacts/${names[$i]}/"
        tail -n 40 "$log"
        failed=1
      fi
    done
    exit $failed
    ;;
  long)
    inputs=${3:-10000000}
    procs=${4:-$(nproc)}
    build || exit 1
    long_run "$inputs" "$procs"
    exit $?
    ;;
  *) echo "fuzz: unknown mode $mode" >&2; exit 2 ;;
esac
