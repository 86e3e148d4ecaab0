#!/bin/bash
# Measures one frame of wolf mode in five worlds: Google Benchmark times, then callgrind counts.
#
#   benchmarks/run.sh BUILD [NAME...]   (BUILD: the native build folder, e.g. build/native;
#                                        NAME: benchmarks to count, default all five)
#
# Prints the table of docs/PERFORMANCE.md: per tick (one iteration of the plug-in's main loop),
# the natives the plug-in called, the instructions of the plug-in's own code, and their share of
# a 60-frames-a-second budget. Only the functions that the plug-in's libraries define are
# counted (benchmarks/plugin_cost.py), compiled as the shipped DLL is; the simulator answering
# the natives, the benchmark's driver and the C library are left out.
#
# BENCH_SKIP_TIMES=1 skips the Google Benchmark times; BENCH_IPS sets the budget's core speed.
#
# The other benchmark of this folder, benchmarks/large_ini.sh, times the settings read of a
# 20 MiB INI natively and under Wine (docs/PERFORMANCE.md, "Reading a large INI").
set -uo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:-build/native}")
shift || true
bench="$build/fenmarrow-bench"
[[ -x "$bench" ]] || { echo "bench: $bench is not built (needs libbenchmark-dev)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "bench: valgrind is not installed" >&2; exit 1; }
out="$build/bench"
mkdir -p "$out"
# The frame budget in instructions: 60 frames a second on a core retiring
# BENCH_IPS instructions a second (default 3e9: 3 GHz at one instruction a cycle).
ips=${BENCH_IPS:-3000000000}

# The plug-in's own functions: every function its two libraries define.
symbols="$out/plugin-symbols.txt"
nm --defined-only "$build/lib/libfenmarrow_core.a" "$build/lib/libfenmarrow_platform.a" 2>/dev/null |
  awk 'NF == 3 && $2 ~ /^[TtWw]$/ {print $3}' | sort -u >"$symbols"
[[ -s "$symbols" ]] || { echo "bench: no symbols in $build/lib/libfenmarrow_*.a" >&2; exit 1; }

if [[ -z "${BENCH_SKIP_TIMES:-}" ]]; then
  echo "== Google Benchmark: wall time of the whole tick, the plug-in's code and the simulator"
  echo "   answering its natives; natives_per_tick counts the plug-in's native calls"
  "$bench" --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" | tee "$out/benchmark.txt"
  echo
fi

names=("$@")
[[ ${#names[@]} -gt 0 ]] || names=(BM_TickIdleWithPanel BM_TickFeedAmong512 BM_TickFearScanAmong512
  BM_TickBiteSearchAmong512 BM_TickAllAtOnce)
echo "== callgrind, per tick, the plug-in's own code only (budget: $ips instructions/s / 60 = $((ips / 60)) per frame)"
printf '| %-26s | %9s | %12s | %8s |\n' world natives "plug-in Ir" "% frame"
printf '|%s|%s|%s|%s|\n' "----------------------------" "----------:" "-------------:" "---------:"
status=0
for name in "${names[@]}"; do
  cg="$out/callgrind.$name.out"
  FENMARROW_BENCH_TICKS=1 valgrind --tool=callgrind --demangle=no --callgrind-out-file="$cg" \
    "--toggle-collect=*MeasuredTick*" \
    "$bench" --benchmark_filter="^$name\$" --benchmark_min_time="${BENCH_CALLGRIND_MIN_TIME:-0.5}" \
    >"$out/callgrind.$name.txt" 2>"$out/callgrind.$name.log"
  ticks=$(grep -o 'measured ticks: [0-9]*' "$out/callgrind.$name.log" | grep -o '[0-9]*$')
  calls=$(grep -o 'measured natives: [0-9]*' "$out/callgrind.$name.log" | grep -o '[0-9]*$')
  cost=$(python3 "$here/plugin_cost.py" "$cg" "$symbols")
  plugin=$(grep -o 'plugin=[0-9]*' <<<"$cost" | cut -d= -f2)
  if [[ -z "$ticks" || -z "$calls" || -z "$plugin" ]]; then
    echo "bench: $name: no figures (see $out/callgrind.$name.log)" >&2
    status=1
    continue
  fi
  awk -v n="$name" -v it="$ticks" -v p="$plugin" -v ips="$ips" -v c="$calls" \
    'BEGIN { own = p / it; printf "| %-26s | %9.1f | %12.0f | %7.3f%% |\n", n, c / it, own, 100 * own / (ips / 60) }'
done
exit $status
