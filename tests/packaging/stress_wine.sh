#!/bin/bash
# Plays RUNS scenario comparisons under Wine from a fresh prefix, as make test runs them:
# the scenarios (each file in turn, as often as RUNS needs) through compare_wine.sh, which
# runs one per core at once, while the other Wine tests of the native build run beside it.
# Not a test of its own; it shows whether Wine runs fail when many start and stop together.
#
#   stress_wine.sh NATIVE_BUILD WINDOWS_DIR RUNS [ROUNDS]
#
# Each round deletes the build's prefix first. Prints the failures and a summary line.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
native=$(realpath "$1") windir=$(realpath "$2") runs=$3 rounds=${4:-1}
work="$native/wine-stress"
total=0 failed=0
for ((round = 1; round <= rounds; round++)); do
  rm -rf "$work" "$native/wine-prefix" "$native/wine-prefix.lock" "$native/wine-prefix.wineserver.log"
  mkdir -p "$work/scenarios"
  mapfile -t files < <(find "$root/scenarios" -name '*.txt' -type f | sort)
  for ((n = 0; n < runs; n++)); do
    f=${files[n % ${#files[@]}]}
    rel=${f#"$root/scenarios/"}
    cp "$f" "$work/scenarios/$(printf '%04d' "$n")-${rel//\//__}"
  done
  start=$(date +%s)
  (cd "$native" && ctest -R 'windows/wine-load-unload|faults/files|faults/load-unload-1000' -j 3 \
    >"$work/other-tests.log" 2>&1) &
  other=$!
  "$here/compare_wine.sh" "$native/fenmarrow-sim" "$windir" "$work/scenarios" "$work/compare" \
    >"$work/compare.log" 2>&1
  status=$?
  wait "$other"
  otherStatus=$?
  ok=$(grep -l '^ok' "$work"/compare/results/*.txt 2>/dev/null | wc -l)
  bad=$(grep -l '^FAIL' "$work"/compare/results/*.txt 2>/dev/null | wc -l)
  total=$((total + ok + bad))
  failed=$((failed + bad))
  echo "stress_wine: round $round: $ok of $runs comparisons identical, $bad failed," \
    "other Wine tests exit $otherStatus, $(($(date +%s) - start)) s"
  if [[ $status -ne 0 || $otherStatus -ne 0 ]]; then
    grep -A 12 '^FAIL' "$work"/compare/results/*.txt | head -n 60
    grep -E 'Failed|\*\*\*' "$work/other-tests.log"
  fi
done
echo "stress_wine: $total comparisons in $rounds rounds from a fresh prefix, $failed failed"
[[ $failed -eq 0 ]]
