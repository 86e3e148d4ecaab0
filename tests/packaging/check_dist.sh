#!/bin/bash
# Checks the release archive: its five files with Windows line ends in its texts, its commented INI against the plug-in's first load under Wine and clean by its own checker, its programs' tables and versions.
# Usage: check_dist.sh ZIP WINDOWS_DIR WORK_DIR [GUIDE_REFERENCE]
# With GUIDE_REFERENCE (of the native build, beside settings-dump and fenmarrow-sim),
# the INI is also compared with the settings table's commented INI and read by the
# plug-in's settings code natively and under Wine, and the first-load file with
# the one the guide describes.
# Exit 77 (skipped) when the archive has not been made (`make dist`).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
zip=$(realpath -m "$1")
windir=$(realpath -m "$2")
work=$(realpath -m "$3")
guide_reference=${4:-}

if [[ ! -f "$zip" ]]; then
  echo "check_dist: $zip is not made (make dist); skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/archive"
unzip -q "$zip" -d "$work/archive" || { echo "check_dist: cannot unpack $zip" >&2; exit 1; }

failed=0
listed=$(cd "$work/archive" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
if [[ "$listed" != "Fenmarrow-changelog.txt Fenmarrow-check.exe Fenmarrow-guide.txt Fenmarrow.asi Fenmarrow.ini " ]]; then
  echo "check_dist: the archive holds: $listed" >&2
  failed=1
fi
"$here/check_imports.sh" "$work/archive/Fenmarrow.asi" "$here/windows-imports.txt" || failed=1
"$here/check_version_resource.py" "$work/archive/Fenmarrow.asi" || failed=1
"$here/check_program_imports.sh" "$work/archive/Fenmarrow-check.exe" || failed=1
"$here/check_version_resource.py" "$work/archive/Fenmarrow-check.exe" || failed=1

# Notepad's line ends in every text: each line ends in CR LF.
for text in Fenmarrow.ini Fenmarrow-guide.txt Fenmarrow-changelog.txt; do
  if [[ ! -s "$work/archive/$text" ]] || LC_ALL=C grep -q $'[^\r]$\|^$' "$work/archive/$text" ||
    [[ $(tail -c 2 "$work/archive/$text" | od -An -tx1 | tr -d ' \n') != 0d0a ]]; then
    echo "check_dist: the archive's $text has lines without Windows line ends" >&2
    failed=1
  fi
done

# The plug-in's own first load under Wine, in a fresh folder.
if "$root/packaging/first-load-ini.sh" "$windir" "$work/first-load"; then
  if [[ -n "$guide_reference" ]]; then
    # The archive's INI is the settings table's commented INI, byte for byte; that the
    # plug-in reads it as its first-load file and keeps its comments, make-dist.sh has
    # checked on these bytes before it made the archive.
    if cmp -s <("$guide_reference" --commented-ini | sed 's/$/\r/') "$work/archive/Fenmarrow.ini"; then
      echo "check_dist: the archive's INI is the settings table's commented INI"
    else
      echo "check_dist: the archive's Fenmarrow.ini is not guide-reference --commented-ini:" >&2
      diff <("$guide_reference" --commented-ini) <(tr -d '\r' <"$work/archive/Fenmarrow.ini") | head -n 40 >&2
      failed=1
    fi
    # The guide's account of the first-load file is the file the plug-in writes.
    if diff <("$guide_reference" --shipped-ini) <(tr -d '\r' <"$work/first-load/Fenmarrow.ini") >"$work/shipped.diff"; then
      echo "check_dist: the guide's list of the first-load file's keys is the plug-in's first-load INI"
    else
      echo "check_dist: the guide describes another first-load INI than the plug-in writes:" >&2
      head -n 40 "$work/shipped.diff" >&2
      failed=1
    fi
  else
    echo "check_dist: no guide-reference given: the commented INI is not checked against the plug-in"
  fi
else
  failed=1
fi

# The shipped checker finds nothing to report in the shipped INI.
source "$root/scripts/wine-prefix.sh"
use_wine_prefix "${FENMARROW_WINEPREFIX:-$root/build/native/wine-prefix}" check_dist
if checked=$(cd "$work/archive" && timeout 120 wine ./Fenmarrow-check.exe Fenmarrow.ini </dev/null 2>&1); then
  echo "check_dist: Fenmarrow-check.exe: $(tr -d '\r' <<<"$checked")"
else
  echo "check_dist: the archive's checker reports on the archive's own INI:" >&2
  echo "$checked" >&2
  failed=1
fi
if ! cmp -s <(tr -d '\r' <"$work/archive/Fenmarrow-changelog.txt") "$root/CHANGELOG.md"; then
  echo "check_dist: the archive's Fenmarrow-changelog.txt is not CHANGELOG.md (run make dist again)" >&2
  failed=1
fi
if ! cmp -s <(tr -d '\r' <"$work/archive/Fenmarrow-guide.txt") "$root/docs/guide/Fenmarrow-guide.txt"; then
  echo "check_dist: the archive's guide is not docs/guide/Fenmarrow-guide.txt (run make dist again)" >&2
  failed=1
fi
exit $failed
