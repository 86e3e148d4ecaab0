#!/bin/bash
# Checks the release archive: its three files, its INI byte for byte against the plug-in's first load under Wine, its DLL's tables and version.
# Usage: check_dist.sh ZIP WINDOWS_DIR WORK_DIR
# Exit 77 (skipped) when the archive has not been made (`make dist`).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
zip=$(realpath -m "$1")
windir=$(realpath -m "$2")
work=$(realpath -m "$3")

if [[ ! -f "$zip" ]]; then
  echo "check_dist: $zip is not made (make dist); skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/archive"
unzip -q "$zip" -d "$work/archive" || { echo "check_dist: cannot unpack $zip" >&2; exit 1; }

failed=0
listed=$(cd "$work/archive" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
if [[ "$listed" != "Fenmarrow-guide.txt Fenmarrow.asi Fenmarrow.ini " ]]; then
  echo "check_dist: the archive holds: $listed" >&2
  failed=1
fi
"$here/check_imports.sh" "$work/archive/Fenmarrow.asi" || failed=1
"$here/check_version_resource.py" "$work/archive/Fenmarrow.asi" || failed=1

# The plug-in's own first load under Wine, in a fresh folder.
if "$root/packaging/first-load-ini.sh" "$windir" "$work/first-load"; then
  if cmp "$work/archive/Fenmarrow.ini" "$work/first-load/Fenmarrow.ini"; then
    echo "check_dist: the archive's INI is the plug-in's first-load INI under Wine"
  else
    echo "check_dist: the archive's Fenmarrow.ini differs from the plug-in's first-load output" >&2
    diff <(tr -d '\r' <"$work/archive/Fenmarrow.ini") <(tr -d '\r' <"$work/first-load/Fenmarrow.ini") | head -n 40 >&2
    failed=1
  fi
else
  failed=1
fi
if ! cmp -s <(tr -d '\r' <"$work/archive/Fenmarrow-guide.txt") "$root/docs/guide/Fenmarrow-guide.txt"; then
  echo "check_dist: the archive's guide is not docs/guide/Fenmarrow-guide.txt (run make dist again)" >&2
  failed=1
fi
exit $failed
