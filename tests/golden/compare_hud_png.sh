#!/bin/bash
# Renders the default needs panel with `fenmarrow-sim hud` and compares it byte for byte
# with the checked-in golden PNG (drawn at 1280x720).
# Usage: compare_hud_png.sh SIM GOLDEN_PNG OUTDIR [SIM_ARGS...]
#   SIM may be a command with a prefix, e.g. "wine build/windows/fenmarrow-sim.exe".
#   FENMARROW_UPDATE_GOLDEN=1 writes the rendered PNG over the golden one instead.
set -u
sim=$1 golden=$2 out=$3
shift 3

rm -rf "$out"
mkdir -p "$out"
rendered="$out/hud.png"
# shellcheck disable=SC2086  # SIM may carry a prefix command
$sim hud --size 1280x720 "$@" --png "$rendered"
status=$?
if [[ $status -ne 0 ]]; then
  echo "compare_hud_png: hud ended with exit code $status" >&2
  exit 1
fi
if [[ -n "${FENMARROW_UPDATE_GOLDEN:-}" ]]; then
  cp "$rendered" "$golden"
  echo "compare_hud_png: wrote $golden"
  exit 0
fi
if ! cmp -s "$rendered" "$golden"; then
  echo "compare_hud_png: $rendered differs from $golden" >&2
  exit 1
fi
exit 0
