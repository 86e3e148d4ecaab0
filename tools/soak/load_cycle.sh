#!/bin/bash
# Loads and unloads the plug-in 1,000 times in one process (scenarios/faults/load-unload-1000.txt),
# natively and, with WINDOWS_DIR, under Wine.
#
#   load_cycle.sh SIM SCENARIO OUTDIR [WINDOWS_DIR]
#
# Fails when a run does not pass, when the simulator warns that the plug-in left its script or
# keyboard callback registered at an unload, or when the native run's peak memory exceeds that of
# the same scenario cut to 10 cycles by more than LOAD_CYCLE_SLACK_KB (default 4096): a leak of
# even 4 KB a cycle would show as 4 MB. (LeakSanitizer checks the same scenario in the
# AddressSanitizer build, whose allocator keeps freed memory on purpose: there
# LOAD_CYCLE_SLACK_KB=none leaves the comparison out.)
set -uo pipefail
sim=$(realpath "$1")
scenario=$(realpath "$2")
out=$(realpath -m "$3")
windir=${4:-}
slack=${LOAD_CYCLE_SLACK_KB:-4096}
rm -rf "$out"
mkdir -p "$out"
failed=0

# Plays $2 with the command $3...; $1 names the run. Prints the peak memory in KB.
play() {
  local name=$1 file=$2
  shift 2
  /usr/bin/time -f '%M' -o "$out/$name.rss" "$@" run "$file" --out "$out/$name" \
    </dev/null >"$out/$name.out" 2>"$out/$name.err"
  local status=$?
  if [[ $status -ne 0 ]]; then
    echo "load_cycle: $name: exit $status" >&2
    tail -n 5 "$out/$name.err" >&2
    failed=1
  fi
  if grep -q 'left its script or keyboard callback registered' "$out/$name.err"; then
    echo "load_cycle: $name: the plug-in left a callback registered at an unload" >&2
    failed=1
  fi
  local loads
  loads=$(grep -c 'event=MOD_LOADED' "$out/$name/Fenmarrow.log" 2>/dev/null)
  echo "load_cycle: $name: $loads loads, peak memory $(tail -n 1 "$out/$name.rss") KB" >&2
}

# The same scenario cut to its first 10 cycles.
short="$out/load-unload-10.txt"
awk 'BEGIN{n=0} /^load$/{n++} n<=10 || /^expect/ {print}' "$scenario" |
  awk '!(/^load$/ && ++c > 10)' >"$short"

play native-10 "$short" "$sim"
play native-1000 "$scenario" "$sim"
small=$(tail -n 1 "$out/native-10.rss")
large=$(tail -n 1 "$out/native-1000.rss")
if [[ "$slack" != none && -n "$small" && -n "$large" ]] && ((large - small > slack)); then
  echo "load_cycle: 1,000 cycles use $((large - small)) KB more than 10" >&2
  failed=1
fi

if [[ -n "$windir" && -f "$windir/fenmarrow-sim.exe" ]] && command -v wine >/dev/null; then
  source "$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-prefix.sh"
  use_wine_prefix "${FENMARROW_WINEPREFIX:-"$(dirname "$out")/wine-prefix"}"
  play wine-1000 "$scenario" wine "$windir/fenmarrow-sim.exe"
fi
[[ $failed -eq 0 ]] && echo "load_cycle: passed"
exit $failed
