#!/bin/bash
# Fails when the idle frame with the needs panel costs more than its recorded figures allow.
#
#   benchmarks/check_cost.sh BUILD NATIVES INSTRUCTIONS PERCENT
#
# Counts one world, the idle wolf with the panel drawn, with benchmarks/run.sh (callgrind,
# the plug-in's own instructions only, a short run) and fails when its natives per frame or
# its instructions per frame exceed NATIVES or INSTRUCTIONS by more than PERCENT percent.
# Instruction counts, unlike times, do not depend on the machine's load.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
build=$1 natives=$2 instructions=$3 percent=$4

table=$(BENCH_SKIP_TIMES=1 BENCH_CALLGRIND_MIN_TIME=0.01 "$here/run.sh" "$build" \
  BM_TickIdleWithPanel 2>&1)
status=$?
echo "$table"
row=$(grep '^| BM_TickIdleWithPanel ' <<<"$table")
if [[ $status -ne 0 || -z "$row" ]]; then
  echo "check_cost: no figures for the idle frame" >&2
  exit 1
fi
seen_natives=$(awk -F'|' '{gsub(/ /, "", $3); print $3}' <<<"$row")
seen_instructions=$(awk -F'|' '{gsub(/ /, "", $4); print $4}' <<<"$row")

awk -v n="$seen_natives" -v i="$seen_instructions" -v bn="$natives" -v bi="$instructions" \
  -v p="$percent" 'BEGIN {
    ln = bn * (1 + p / 100); li = bi * (1 + p / 100); bad = 0
    printf "idle frame: %s natives (at most %.0f), %s instructions (at most %.0f)\n", n, ln, i, li
    if (n + 0 > ln) { print "check_cost: the idle frame calls more natives than allowed"; bad = 1 }
    if (i + 0 > li) { print "check_cost: the idle frame runs more instructions than allowed"; bad = 1 }
    exit bad
  }'
