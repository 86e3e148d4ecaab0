#!/bin/bash
# Plays soak scenarios with fenmarrow-soak, which checks the world after every frame.
#
#   soak.sh short BUILD            every committed scenarios/soak/*.txt (what `make test` runs)
#   soak.sh long BUILD [SEED]      a fresh 50-day soak from soak_gen.py (what `make soak` runs);
#                                  the scenario and its folder stay in BUILD/soak/; with the
#                                  Windows build (SOAK_WINDOWS_DIR, default build/windows) it is
#                                  played under Wine too and the files left compared
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
mode=${1:-}
build=${2:-}
if [[ -z "$mode" || -z "$build" ]]; then
  sed -n '3,8p' "$0" >&2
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
    time "$soak" "$scenario" --out "$build/soak/days50-seed$seed" || exit 1
    # The same days under Wine, when the Windows build is there: the files left must be
    # byte for byte the native run's.
    windir=${SOAK_WINDOWS_DIR:-"$repo/build/windows"}
    if [[ -f "$windir/fenmarrow-sim.exe" ]] && command -v wine >/dev/null; then
      export WINEPREFIX=${WINEPREFIX:-"$build/wine-prefix"} WINEDEBUG=-all
      export WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
      native="$build/soak/days50-seed$seed" wined="$build/soak/days50-seed$seed-wine"
      rm -rf "$wined"
      echo "soak: the same scenario under Wine"
      time wine "$windir/fenmarrow-sim.exe" run "$scenario" --out "$wined" </dev/null || exit 1
      for f in transcript.txt Fenmarrow.ini Fenmarrow.log Fenmarrow.save hud.png; do
        cmp "$native/$f" "$wined/$f" || { echo "soak: $f differs under Wine" >&2; exit 1; }
      done
      echo "soak: the Wine run left the same files"
    fi
    ;;
  *) echo "soak: unknown mode $mode" >&2; exit 2 ;;
esac
