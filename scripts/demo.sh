#!/bin/bash
# Plays the demo scenario and leaves its pictures: the readable transcript, hud.png and meters.png.
# Usage: demo.sh [SIM] [SCENARIO] [OUT_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
sim=${1:-build/native/fenmarrow-sim}
scenario=${2:-scenarios/demo/first-hunt.txt}
out=${3:-build/demo}

rm -rf "$out"
mkdir -p "$out"
status=0
"$sim" run "$scenario" --out "$out" --meters "$out/meters.txt" || status=$?

echo
echo "== $out/transcript.txt, readable"
scripts/readable-transcript.py "$out/transcript.txt" "$scenario" || status=1
if [[ -s "$out/meters.txt" ]]; then
  gnuplot -e "trace='$out/meters.txt'; out='$out/meters.png'" scripts/plot-meters.gp || status=1
fi
echo
echo "== $out (the plug-in's folder and the pictures)"
ls -l "$out"
for picture in hud.png meters.png; do
  [[ -f "$out/$picture" ]] || { echo "make demo: $out/$picture was not made" >&2; status=1; }
done
exit $status
