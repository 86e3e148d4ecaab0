#!/bin/bash
# Checks `fenmarrow-sim hud`: the picture's size (default 1920x1080, or --size), and that values out of their units are refused.
# Usage: check_hud_command.sh SIM WORK_DIR
set -uo pipefail
sim=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failed=0

# The width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

for size in default 1280x720 1920x1080 2560x1440; do
  args=()
  expected=$size
  if [[ $size == default ]]; then expected=1920x1080; else args=(--size "$size"); fi
  if ! "$sim" hud "${args[@]}" --meters 1,0.5,0.25,0 --png "$work/$size.png"; then
    echo "check_hud_command: hud ${args[*]} failed" >&2
    failed=1
    continue
  fi
  got=$(png_size "$work/$size.png")
  if [[ $got != "$expected" ]]; then
    echo "check_hud_command: hud ${args[*]} drew $got, expected $expected" >&2
    failed=1
  fi
done

# Refused with exit code 2 and a word on standard error.
for bad in "--meters 1,1.5,1,1" "--meters -0.1,1,1,1" "--meters 1,1,1" "--size 0x720" "--size 1920" \
  "--size 1920x" "--size 99999x1080"; do
  # shellcheck disable=SC2086  # the words are separate arguments
  "$sim" hud $bad --png "$work/bad.png" 2>"$work/bad.err"
  status=$?
  if [[ $status -ne 2 || ! -s "$work/bad.err" ]]; then
    echo "check_hud_command: hud $bad ended with $status, expected 2 with a reason" >&2
    failed=1
  fi
done
usage=$("$sim" hud --help)
if ! grep -q "0 (empty) to 1 (full)" <<<"$usage"; then
  echo "check_hud_command: the usage does not state the meters' unit" >&2
  failed=1
fi
exit $failed
