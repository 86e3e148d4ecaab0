#!/bin/bash
# Checks the archive's commented Fenmarrow.ini against the plug-in: the same settings as its first-load file, nothing for the checker, comments kept by its updates.
# Usage: check_commented_ini.sh COMMENTED_INI FIRST_LOAD_INI NATIVE_DIR WINDOWS_DIR WORK_DIR
#
# NATIVE_DIR holds settings-dump and fenmarrow-sim, WINDOWS_DIR settings-dump.exe,
# fenmarrow-sim.exe (with the plug-in and the stand-in hook) and Fenmarrow-check.exe.
# Each check is made natively and under Wine (Windows' profile functions):
# - the settings that the plug-in's load makes of the commented file are those it
#   makes of its own first-load file;
# - the checker finds nothing to report in it;
# - when the plug-in updates the file (an older layout, a missing key), every
#   comment stays where it was: the file afterwards is the commented file with
#   the player's own edit, less its blank lines (which Wine's profile functions,
#   and so the portable ones, drop at a write).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
commented=$(realpath -m "$1")
first_load=$(realpath -m "$2")
nativedir=$(realpath -m "$3")
windir=$(realpath -m "$4")
work=$(realpath -m "$5")
rm -rf "$work"
mkdir -p "$work"
source "$root/scripts/wine-prefix.sh"
use_wine_prefix "${FENMARROW_WINEPREFIX:-$root/build/native/wine-prefix}" check_commented_ini
failed=0
fail() {
  echo "check_commented_ini: $*" >&2
  failed=1
}

# ---- The same settings as the first-load file ----------------------------------
cp "$commented" "$work/commented.ini"
cp "$first_load" "$work/first-load.ini"
(cd "$work" && "$nativedir/settings-dump" ./commented.ini ./first-load.ini) >"$work/native.dump" ||
  fail "settings-dump failed natively"
(cd "$work" && timeout 120 wine "$windir/settings-dump.exe" '.\commented.ini' '.\first-load.ini' \
  </dev/null 2>"$work/wine.err" | tr -d '\r') >"$work/wine.dump" || fail "settings-dump.exe failed under Wine"
for side in native wine; do
  # One block per file, without its first line (the file's name).
  awk -v out="$work/$side" '/^file /{n++; next} {print > (out "." n)}' "$work/$side.dump"
  if [[ ! -s "$work/$side.1" ]] || ! cmp -s "$work/$side.1" "$work/$side.2"; then
    fail "$side: the commented INI gives other settings than the first-load file:"
    diff "$work/$side.1" "$work/$side.2" | head -n 20 >&2
  fi
done
cmp -s "$work/native.1" "$work/wine.1" || fail "the commented INI's settings differ between native and Wine"
[[ $failed -eq 0 ]] && echo "check_commented_ini: natively and under Wine, the commented INI gives the" \
  "first-load file's settings ($(wc -l <"$work/native.1") lines of settings)"

# ---- Nothing for the checker ----------------------------------------------------
if ! out=$("$nativedir/fenmarrow-sim" check "$work/commented.ini" 2>&1); then
  fail "fenmarrow-sim check reports on the commented INI:"
  echo "$out" >&2
fi
if ! out=$(cd "$work" && timeout 120 wine "$windir/Fenmarrow-check.exe" commented.ini </dev/null 2>&1); then
  fail "Fenmarrow-check.exe reports on the commented INI:"
  echo "$out" >&2
else
  echo "check_commented_ini: Fenmarrow-check.exe: $(tr -d '\r' <<<"$out" | tail -n 1)"
fi

# ---- The plug-in's updates keep the comments ------------------------------------
# Each case: a name, the edit of the commented file the player starts with (sed),
# and the edit that the updated file holds beyond the commented file's (sed).
cases=(
  "older-layout|s/^ConfigVersion=15\r\$/ConfigVersion=14\r/|"
  "no-version|/^ConfigVersion=15\r\$/d|"
  "edited-layout-13|s/^ConfigVersion=15\r\$/ConfigVersion=13\r/; s/^MaxHealth=250\r\$/MaxHealth=400\r/; /^LabelAlpha=245\r\$/d|s/^MaxHealth=250\r\$/MaxHealth=400\r/"
)
printf 'load\nrun 10 frames\nunload\n' >"$work/start.txt"
for entry in "${cases[@]}"; do
  IFS='|' read -r name start kept <<<"$entry"
  mkdir -p "$work/$name"
  sed "$start" "$commented" >"$work/$name/start.ini"
  cmp -s "$work/$name/start.ini" "$commented" && fail "$name: the case's edit changed nothing"
  grep -v $'^\r$' "$commented" | sed "$kept" >"$work/$name/expected.ini"
  for side in native wine; do
    dir=$work/$name/$side
    mkdir -p "$dir"
    cp "$work/$name/start.ini" "$dir/Fenmarrow.ini"
    if [[ $side == native ]]; then
      "$nativedir/fenmarrow-sim" run "$work/start.txt" --out "$dir" >"$dir.stdout" 2>&1
    else
      timeout 120 wine "$windir/fenmarrow-sim.exe" run "$work/start.txt" --out "$dir" </dev/null >"$dir.stdout" 2>&1
    fi || { fail "$name ($side): the start failed"; cat "$dir.stdout" >&2; continue; }
    if ! cmp -s "$work/$name/expected.ini" "$dir/Fenmarrow.ini"; then
      fail "$name ($side): the updated file is not the commented file with the player's edit:"
      diff <(tr -d '\r' <"$work/$name/expected.ini") <(tr -d '\r' <"$dir/Fenmarrow.ini") | head -n 20 >&2
    fi
  done
done
[[ $failed -eq 0 ]] && echo "check_commented_ini: natively and under Wine, the plug-in's updates of" \
  "the commented INI keep every comment (${#cases[@]} cases)"
exit $failed
