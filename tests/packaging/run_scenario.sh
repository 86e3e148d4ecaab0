#!/bin/bash
# Runs one scenario file with fenmarrow-sim in a fresh folder and checks its exit code.
# Usage: run_scenario.sh SIM SCENARIO OUTDIR EXPECTED_EXIT
set -u
sim=$1 scenario=$2 out=$3 expected=$4

rm -rf "$out"
mkdir -p "$(dirname "$out")"
"$sim" run "$scenario" --out "$out"
status=$?
if [[ $status -ne $expected ]]; then
  echo "run_scenario: $scenario ended with exit code $status, expected $expected" >&2
  if [[ -f "$out/transcript.txt" ]]; then
    echo "--- last lines of $out/transcript.txt" >&2
    tail -n 40 "$out/transcript.txt" >&2
  fi
  exit 1
fi
exit 0
