#!/bin/bash
# Plays one scenario with fenmarrow-sim and checks that it passes and that the
# Fenmarrow.log it leaves is smaller than a limit.
# Usage: check_log_size.sh SIM SCENARIO OUTDIR LIMIT_BYTES
set -u
sim=$1 scenario=$2 out=$3 limit=$4

rm -rf "$out"
mkdir -p "$(dirname "$out")"
if ! "$sim" run "$scenario" --out "$out"; then
  echo "check_log_size: $scenario failed" >&2
  exit 1
fi
if [[ ! -f "$out/Fenmarrow.log" ]]; then
  echo "check_log_size: $scenario left no Fenmarrow.log" >&2
  exit 1
fi
size=$(stat -c %s "$out/Fenmarrow.log")
echo "check_log_size: $scenario left $size bytes of log (limit $limit)"
if ((size >= limit)); then
  echo "check_log_size: the log is too large" >&2
  exit 1
fi
exit 0
