#!/bin/bash
# Replays a scenario making one ped vanish before the 1st, 2nd, ... native call that names it,
# for each ped given; every replay must pass the scenario's checks and the soak checks.
#
#   vanish_sweep.sh BUILD SCENARIO OUTDIR [--part K/N] PED...
#
# Each search of the plug-in asks several natives about one ped in a row (exists, the skip
# test, human, dead, position ...); the sweep puts the vanishing in every gap of the first
# passes, then in every 23rd gap of the rest. With --part K/N only every Nth of those
# replays is played, starting with the Kth (1-based), so that N tests share one sweep.
set -uo pipefail
build=$1 scenario=$2 out=$3
shift 3
part=1 parts=1
if [[ ${1:-} == --part ]]; then
  if [[ ! ${2:-} =~ ^([0-9]+)/([0-9]+)$ ]] || ((BASH_REMATCH[1] < 1 || BASH_REMATCH[1] > BASH_REMATCH[2])); then
    echo "vanish_sweep: bad value for --part: ${2:-} (K/N, 1 <= K <= N)" >&2
    exit 2
  fi
  part=${BASH_REMATCH[1]} parts=${BASH_REMATCH[2]}
  shift 2
fi
soak="$build/fenmarrow-soak"
[[ -x "$soak" ]] || { echo "vanish_sweep: $soak is not built" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
dense=${VANISH_DENSE:-40}
stride=${VANISH_STRIDE:-23}

failed=0 runs=0
for ped in "$@"; do
  summary=$("$soak" "$scenario" --out "$out/$ped-count" --vanish "$ped" --before 0 2>&1 >/dev/null)
  count=$(grep -o '[0-9]* natives on the watched ped' <<<"$summary" | grep -o '^[0-9]*')
  if [[ -z "$count" || "$count" -eq 0 ]]; then
    echo "vanish_sweep: no native names $ped; nothing to sweep" >&2
    failed=1
    continue
  fi
  index=0
  for ((n = 1; n <= count; n++)); do
    if ((n > dense && (n - dense) % stride != 0 && n != count)); then continue; fi
    index=$((index + 1))
    if (((index - part) % parts != 0)); then continue; fi
    runs=$((runs + 1))
    dir="$out/$ped-$n"
    if ! "$soak" "$scenario" --out "$dir" --vanish "$ped" --before "$n" --quiet >"$dir.log" 2>&1; then
      echo "vanish_sweep: $ped vanishing before its native call $n of $count failed:" >&2
      cat "$dir.log" >&2
      failed=1
    else
      rm -rf "$dir" "$dir.log"
    fi
  done
  echo "vanish_sweep: $ped: $count native calls name it; $index replays in the whole sweep"
done
echo "vanish_sweep: $runs replays, $([[ $failed -eq 0 ]] && echo 'all passed' || echo 'some FAILED')"
exit $failed
