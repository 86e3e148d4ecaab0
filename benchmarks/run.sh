#!/bin/bash
# Measures one survival tick in five worlds: Google Benchmark times, then callgrind instruction counts.
#
#   benchmarks/run.sh BUILD        (BUILD: the native build folder, e.g. build/native)
#
# Prints the table of docs/PERFORMANCE.md: per tick, the instructions of the whole tick, of the
# simulator answering the natives (nativeCall, worldGetAllPeds) and of the plug-in alone (the
# difference), the plug-in's share of a 60-frames-a-second budget, and the natives called.
set -uo pipefail
build=$(realpath "${1:-build/native}")
bench="$build/fenmarrow-bench"
[[ -x "$bench" ]] || { echo "bench: $bench is not built (needs libbenchmark-dev)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "bench: valgrind is not installed" >&2; exit 1; }
out="$build/bench"
mkdir -p "$out"
# The frame budget in instructions: 60 frames a second on a core retiring
# BENCH_IPS instructions a second (default 3e9: 3 GHz at one instruction a cycle).
ips=${BENCH_IPS:-3000000000}

echo "== Google Benchmark (wall time includes the simulator answering every native)"
"$bench" --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" | tee "$out/benchmark.txt"

names=(BM_TickIdleWithPanel BM_TickFeedAmong512 BM_TickFearScanAmong512 BM_TickBiteSearchAmong512
  BM_TickAllAtOnce)
echo
echo "== callgrind, per tick (budget: $ips instructions/s / 60 = $((ips / 60)) per frame)"
printf '| %-26s | %12s | %12s | %12s | %8s | %9s |\n' world "tick Ir" "natives Ir" "plug-in Ir" \
  "% frame" "natives"
printf '|%s|%s|%s|%s|%s|%s|\n' "----------------------------" "--------------" "--------------" \
  "--------------" "----------" "-----------"
for name in "${names[@]}"; do
  cg="$out/callgrind.$name.out"
  FENMARROW_BENCH_TICKS=1 valgrind --tool=callgrind --callgrind-out-file="$cg" \
    "--toggle-collect=(anonymous namespace)::MeasuredTick((anonymous namespace)::Scene)" \
    "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.05 \
    >"$out/callgrind.$name.txt" 2>"$out/callgrind.$name.log"
  line=$(grep "^$name " "$out/callgrind.$name.txt")
  iterations=$(grep -o 'measured ticks: [0-9]*' "$out/callgrind.$name.log" | grep -o '[0-9]*$')
  natives=$(grep -o 'natives_per_tick=[0-9.k]*' <<<"$line" | cut -d= -f2)
  callgrind_annotate --inclusive=yes --threshold=100 "$cg" >"$cg.txt" 2>/dev/null
  total=$(grep 'PROGRAM TOTALS' "$cg.txt" | awk '{gsub(",","",$1); print $1}')
  hook=0
  for fn in ':nativeCall ' ':worldGetAllPeds '; do
    v=$(grep "$fn" "$cg.txt" | head -n 1 | awk '{gsub(",","",$1); print $1}')
    hook=$((hook + ${v:-0}))
  done
  awk -v n="$name" -v it="$iterations" -v t="$total" -v h="$hook" -v ips="$ips" -v nat="$natives" \
    'BEGIN { own = (t - h) / it; printf "| %-26s | %12.0f | %12.0f | %12.0f | %7.3f%% | %9s |\n",
             n, t / it, h / it, own, 100 * own / (ips / 60), nat }'
done
