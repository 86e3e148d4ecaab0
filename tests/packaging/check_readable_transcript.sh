#!/bin/bash
# Checks the demo's readable transcript: the scenario's comments as headings, and each key press at the frame that receives it, before what it causes.
# Usage: check_readable_transcript.sh SIM WORK_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
sim=$1
work=$2
scenario=$root/scenarios/demo/first-hunt.txt
rm -rf "$work"
mkdir -p "$work"
"$sim" run "$scenario" --out "$work" >/dev/null || { echo "check_readable_transcript: the demo failed" >&2; exit 1; }
"$root/scripts/readable-transcript.py" "$work/transcript.txt" "$scenario" >"$work/readable.txt" || exit 1
# The lines that must follow one another (other lines may stand between them).
expected=(
  "## A first hunt, played by \`make demo\`: a human player becomes a wolf,"
  "## Wolf mode on: the human becomes the default wolf, with half-full hunger and"
  "  0:06.040  key F8 pressed"
  "  0:06.056  model 0xBBD91DDA (default wolf)"
  "## Sprint for 15 s: stamina runs out after 12.5 s and the wolf slows down."
  "  0:07.064  key SHIFT down"
  "## The first deer: hold the feed key until it is picked clean (30 points of"
  "  6:16.040  key E down"
  "  6:16.040  message \"Feeding from large-game carcass\""
  "## The status line, then back to human at the wolf's place."
  "  9:43.160  key F7 pressed"
)
at=0
for want in "${expected[@]}"; do
  found=$(tail -n +"$((at + 1))" "$work/readable.txt" | grep -nxF -m 1 -- "$want" | cut -d: -f1)
  if [[ -z "$found" ]]; then
    echo "check_readable_transcript: no line \"$want\" after line $at of $work/readable.txt" >&2
    exit 1
  fi
  at=$((at + found))
done
echo "check_readable_transcript: headings and key presses stand where they happen"
