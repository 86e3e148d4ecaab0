#!/bin/bash
# Fault cases around the plug-in's files that a scenario cannot set up by itself.
#
#   file_faults.sh SIM OUTDIR [WINDOWS_DIR]
#
# locked     Fenmarrow.ini (an old layout), .save and .log exist and cannot be written
#            (immutable; as root, chmod would not stop a write): the save is read, nothing
#            is written, the run passes, and the three files keep their bytes.
# no-folder  the plug-in's files resolve to a folder that is gone (a 260-character module
#            path makes them bare names; the process runs in a deleted folder): the run
#            passes and nothing is written anywhere.
# path-259   Fenmarrow.asi's path is 259 characters: the INI and log paths fit; the state
#            file's path is cut to 259 characters ("Fenmarrow.sav") and still round-trips.
# path-260   the path is 260 characters: the three files are bare names, so they land in
#            the current folder of the process (under Wine the INI and the state file go
#            to the Windows folder, where the private-profile functions put bare names).
# With WINDOWS_DIR holding the Windows build, locked, path-259 and path-260 also run under
# Wine. Exit 77 (skipped) when immutable files are not available here.
set -uo pipefail
sim=$(realpath "$1")
out=$(realpath -m "$2")
windir=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
cases="$here/file-faults"
rm -rf "$out"
mkdir -p "$out"
failed=0

fail() {
  echo "file_faults: $*" >&2
  failed=1
}

# A folder under $1 whose path plus "/Fenmarrow.asi" has exactly $2 characters.
long_folder() {
  local base=$1 want=$2
  local need=$((want - ${#base} - 14)) dir=$base part
  # Each folder costs its name and a "/"; a last folder needs at least one character,
  # so a long folder never leaves exactly one character to place.
  local len
  while ((need > 0)); do
    if ((need > 101)); then
      len=100
      if ((need - 101 < 2)); then len=98; fi
      part=$(printf 'd%.0s' $(seq 1 $len)); need=$((need - len - 1))
    else
      part=$(printf 'e%.0s' $(seq 1 $((need - 1)))); need=0
    fi
    dir="$dir/$part"
  done
  echo "$dir"
}

save_text=$'[State]\r\nHasSave=1\r\nStaminaX100=6100\r\nHungerX100=4200\r\nThirstX100=3300\r\nHealth=180\r\n'
ini_text=$'[General]\r\nConfigVersion=14\r\n'
log_text=$'time=1 event=MOD_LOADED a=1500 b=1 c=0\r\n'

# ---- locked --------------------------------------------------------------
probe="$out/immutable-probe"
echo x >"$probe"
if ! chattr +i "$probe" 2>/dev/null; then
  echo "file_faults: immutable files are not available here; skipped"
  exit 77
fi
chattr -i "$probe"
rm -f "$probe"

run_locked() {  # $1: label, $2...: the command before SCENARIO --out DIR
  local label=$1
  shift
  local dir="$out/locked-$label"
  mkdir -p "$dir"
  printf '%s' "$save_text" >"$dir/Fenmarrow.save"
  printf '%s' "$ini_text" >"$dir/Fenmarrow.ini"
  printf '%s' "$log_text" >"$dir/Fenmarrow.log"
  local before
  before=$(cat "$dir"/Fenmarrow.{ini,save,log} | md5sum)
  chattr +i "$dir"/Fenmarrow.{ini,save,log}
  "$@" run "$cases/locked-files.txt" --out "$dir" >"$dir.out" 2>&1
  local status=$?
  chattr -i "$dir"/Fenmarrow.{ini,save,log}
  [[ $status -eq 0 ]] || fail "locked ($label): exit $status: $(tail -n 5 "$dir.out")"
  [[ $(cat "$dir"/Fenmarrow.{ini,save,log} | md5sum) == "$before" ]] ||
    fail "locked ($label): a locked file changed"
}
run_locked native "$sim"

# ---- no-folder -------------------------------------------------------------
dir=$(long_folder "$out/no-folder" 260)
mkdir -p "$dir"
gone="$out/no-folder-cwd"
mkdir -p "$gone"
(cd "$gone" && rmdir "$gone" && exec "$sim" run "$cases/long-path.txt" --out "$dir") \
  >"$out/no-folder.out" 2>&1
status=$?
[[ $status -eq 0 ]] || fail "no-folder: exit $status: $(tail -n 5 "$out/no-folder.out")"
leftover=$(find "$out/no-folder" -name 'Fenmarrow.*' ! -name Fenmarrow.asi)
[[ -z "$leftover" ]] || fail "no-folder: files written next to the plug-in: $leftover"

# ---- path-259 and path-260, natively --------------------------------------
dir=$(long_folder "$out/p259" 259)
mkdir -p "$dir"
"$sim" run "$cases/long-path.txt" --out "$dir" >"$out/path-259.out" 2>&1 ||
  fail "path-259: exit $?: $(tail -n 5 "$out/path-259.out")"
for f in Fenmarrow.ini Fenmarrow.log Fenmarrow.sav; do
  [[ -f "$dir/$f" ]] || fail "path-259: $f is not in the plug-in's folder"
done
grep -q 'HasSave=1' "$dir/Fenmarrow.sav" 2>/dev/null || fail "path-259: Fenmarrow.sav holds no save"
[[ $(grep -c 'event=WOLF_MODE_ENABLED' "$dir/Fenmarrow.log") -eq 2 ]] ||
  fail "path-259: wolf mode was not switched on twice"

dir=$(long_folder "$out/p260" 260)
cwd="$out/p260-cwd"
mkdir -p "$dir" "$cwd"
(cd "$cwd" && exec "$sim" run "$cases/long-path.txt" --out "$dir") >"$out/path-260.out" 2>&1 ||
  fail "path-260: exit $?: $(tail -n 5 "$out/path-260.out")"
for f in Fenmarrow.ini Fenmarrow.log Fenmarrow.save; do
  [[ -f "$cwd/$f" ]] || fail "path-260: $f is not in the current folder"
  [[ ! -e "$dir/$f" ]] || fail "path-260: $f is next to the plug-in"
done
grep -q 'HasSave=1' "$cwd/Fenmarrow.save" 2>/dev/null || fail "path-260: the state file holds no save"

# ---- under Wine ---------------------------------------------------------------
if [[ -n "$windir" && -f "$windir/fenmarrow-sim.exe" ]] && command -v wine >/dev/null; then
  # The build's Wine prefix, made once as the Wine comparison makes it.
  source "$here/../../scripts/wine-prefix.sh"
  use_wine_prefix "${FENMARROW_WINEPREFIX:-"$(dirname "$out")/wine-prefix"}"
  windows="$WINEPREFIX/drive_c/windows"
  rm -f "$windows/Fenmarrow.ini" "$windows/Fenmarrow.save"
  winesim() { wine "$windir/fenmarrow-sim.exe" "$@" </dev/null; }
  run_locked wine winesim
  # The module's Windows name is "Z:" and the Unix path, so each folder is 2 shorter.
  dir=$(long_folder "$out/w259" 257)
  mkdir -p "$dir"
  winesim run "$cases/long-path.txt" --out "$dir" >"$out/wine-259.out" 2>&1 ||
    fail "wine path-259: exit $?: $(tail -n 5 "$out/wine-259.out")"
  for f in Fenmarrow.ini Fenmarrow.log Fenmarrow.sav; do
    [[ -f "$dir/$f" ]] || fail "wine path-259: $f is not in the plug-in's folder"
  done
  dir=$(long_folder "$out/w260" 258)
  cwd="$out/w260-cwd"
  mkdir -p "$dir" "$cwd"
  (cd "$cwd" && winesim run "$cases/long-path.txt" --out "$dir") >"$out/wine-260.out" 2>&1 ||
    fail "wine path-260: exit $?: $(tail -n 5 "$out/wine-260.out")"
  [[ -f "$cwd/Fenmarrow.log" ]] || fail "wine path-260: Fenmarrow.log is not in the current folder"
  for f in Fenmarrow.ini Fenmarrow.save; do
    [[ -f "$windows/$f" ]] || fail "wine path-260: $f is not in the Windows folder"
  done
  rm -f "$windows/Fenmarrow.ini" "$windows/Fenmarrow.save"
fi

[[ $failed -eq 0 ]] && echo "file_faults: all cases passed"
exit $failed
