#!/bin/bash
# Checks that the player's guide's generated parts (default keys, settings reference) match the settings table.
# Usage: check_guide.sh GUIDE_REFERENCE GUIDE
# On a mismatch, prints the diff; `make guide` rewrites the parts.
set -uo pipefail
tool=$1 guide=$2
if ! fresh=$("$tool" --splice "$guide"); then
  echo "check_guide: guide-reference failed on $guide" >&2
  exit 1
fi
if ! diff -u --label "$guide" --label "generated from the settings table" "$guide" <(printf '%s\n' "$fresh"); then
  echo "check_guide: $guide is out of date with the settings table; run: make guide" >&2
  exit 1
fi
echo "check_guide: $guide matches the settings table"
