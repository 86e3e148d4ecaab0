#!/bin/bash
# Makes the release archive from the given builds into WORK_DIR and checks it with check_dist.sh.
# Usage: make_and_check_dist.sh WINDOWS_DIR NATIVE_DIR WORK_DIR [GUIDE_REFERENCE]
# Exit 77 (skipped) when the Windows build is not there, unless FENMARROW_REQUIRE_WINDOWS is set.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
windir=$(realpath -m "$1")
nativedir=$(realpath -m "$2")
work=$(realpath -m "$3")
guide_reference=${4:-}

if [[ ! -f "$windir/Fenmarrow.asi" ]]; then
  if [[ -n "${FENMARROW_REQUIRE_WINDOWS:-}" ]]; then
    echo "make_and_check_dist: $windir/Fenmarrow.asi is missing" >&2
    exit 1
  fi
  echo "make_and_check_dist: no Windows build in $windir; skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
version=$(head -n 1 "$root/VERSION")
if ! STAGE_DIR="$work/stage" "$root/packaging/make-dist.sh" "$windir" "$nativedir" "$work/dist" \
  >"$work/make-dist.log" 2>&1; then
  echo "make_and_check_dist: make-dist.sh failed:" >&2
  cat "$work/make-dist.log" >&2
  exit 1
fi
tail -n 1 "$work/make-dist.log"
exec "$here/check_dist.sh" "$work/dist/Fenmarrow-$version.zip" "$windir" "$work/check" $guide_reference
