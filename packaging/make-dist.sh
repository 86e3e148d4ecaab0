#!/bin/bash
# Builds the release archive dist/Fenmarrow-VERSION.zip: the plug-in, its commented INI, the INI checker, the guide and the changelog.
# Usage: make-dist.sh [WINDOWS_DIR] [NATIVE_DIR] [DIST_DIR]
#
# The version is the one in the file VERSION. The INI is made from the settings
# table (guide-reference --commented-ini of the native build): every key with its
# meaning, default, unit and range as comment lines, never a hand-written copy;
# it must give the plug-in the settings of the file that the Windows plug-in
# writes on its first load under Wine. The guide's generated parts must match
# the settings table, every text naming the version must name VERSION's, and
# the plug-in and the checker must pass the import/export and version-resource
# checks, or no archive is made.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cd "$root"
windir=$(realpath -m "${1:-build/windows}")
nativedir=$(realpath -m "${2:-build/native}")
dist=$(realpath -m "${3:-dist}")
version=$(head -n 1 VERSION)
name=Fenmarrow-$version
guide=docs/guide/Fenmarrow-guide.txt

tests/packaging/check_version.sh "$root"
tests/packaging/check_imports.sh "$windir/Fenmarrow.asi" tests/packaging/windows-imports.txt
tests/packaging/check_version_resource.py "$windir/Fenmarrow.asi" "$version"
tests/packaging/check_program_imports.sh "$windir/Fenmarrow-check.exe"
tests/packaging/check_version_resource.py "$windir/Fenmarrow-check.exe" "$version"
tests/packaging/check_guide.sh "$nativedir/guide-reference" "$guide"
tests/packaging/check_guide_sections.sh "$guide"

# The files are gathered in STAGE_DIR (default build/dist) before they are zipped.
work=$(realpath -m "${STAGE_DIR:-build/dist}")
stage=$work/$name
rm -rf "$stage"
mkdir -p "$stage"
cp "$windir/Fenmarrow.asi" "$stage/Fenmarrow.asi"
cp "$windir/Fenmarrow-check.exe" "$stage/Fenmarrow-check.exe"
# The texts with Windows line ends, as the plug-in writes its INI, for Notepad.
# The changelog is a .txt of its own name, so that Windows opens it and it does
# not meet other mods' changelogs in the game folder.
"$nativedir/guide-reference" --commented-ini | sed 's/$/\r/' >"$stage/Fenmarrow.ini"
sed 's/$/\r/' "$guide" >"$stage/Fenmarrow-guide.txt"
sed 's/$/\r/' CHANGELOG.md >"$stage/Fenmarrow-changelog.txt"
packaging/first-load-ini.sh "$windir" "$work/first-load"
tests/packaging/check_commented_ini.sh "$stage/Fenmarrow.ini" "$work/first-load/Fenmarrow.ini" \
  "$nativedir" "$windir" "$work/commented-ini-check"

# The same sources give the same archive: fixed file times (the last commit's)
# and no extra attributes.
stamp=$(git log -1 --format=%ct 2>/dev/null || echo 0)
touch -d "@$stamp" "$stage"/*
mkdir -p "$dist"
rm -f "$dist/$name.zip"
(cd "$stage" && zip -q -X -9 "$dist/$name.zip" Fenmarrow.asi Fenmarrow.ini Fenmarrow-check.exe \
  Fenmarrow-guide.txt Fenmarrow-changelog.txt)
unzip -l "$dist/$name.zip"
echo "make dist: $dist/$name.zip ($(stat -c %s "$dist/$name.zip") bytes)"
