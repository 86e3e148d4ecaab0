#!/bin/bash
# Plays soak scenarios with fenmarrow-soak, which checks the world after every frame.
#
#   soak.sh short BUILD            every committed scenarios/soak/*.txt (what `make test` runs)
#   soak.sh long BUILD [SEED]      a fresh 50-day soak from soak_gen.py (what `make soak` runs);
#                                  the scenario and its folder stay in BUILD/soak/
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
mode=${1:-}
build=${2:-}
if [[ -z "$mode" || -z "$build" ]]; then
  sed -n '3,6p' "$0" >&2
  exit 2
fi
soak="$build/fenmarrow-soak"
[[ -x "$soak" ]] || { echo "soak: $soak is not built" >&2; exit 1; }
mkdir -p "$build/soak"

case "$mode" in
  short)
    failed=0
    for f in "$repo"/scenarios/soak/*.txt; do
      name=$(basename "$f" .txt)
      rm -rf "$build/soak/$name"
      "$soak" "$f" --out "$build/soak/$name" || { echo "soak: $name failed" >&2; failed=1; }
    done
    exit $failed
    ;;
  long)
    seed=${3:-1}
    scenario="$build/soak/days50-seed$seed.txt"
    python3 "$here/soak_gen.py" --seed "$seed" --hours 1200 "$scenario" || exit 1
    rm -rf "$build/soak/days50-seed$seed"
    echo "soak: $scenario ($(wc -l <"$scenario") lines), 50 simulated days"
    time "$soak" "$scenario" --out "$build/soak/days50-seed$seed"
    ;;
  *) echo "soak: unknown mode $mode" >&2; exit 2 ;;
esac
