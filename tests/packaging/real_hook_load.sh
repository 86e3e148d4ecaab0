#!/bin/bash
# Loads the cross-built Fenmarrow.asi under Wine as the game does: from a fresh folder, beside a
# minimal hook that exports only the real ScriptHookRDR2.dll's names (tests/real_hook/).
# Usage: real_hook_load.sh WINDOWS_DIR WORK_DIR
#
# The Wine prefix lives in WORK_DIR's parent (the build folder), shared with the Wine comparison.
set -uo pipefail
windir=$(realpath -m "$1")
work=$(realpath -m "$2")

for f in Fenmarrow.asi real-hook/ScriptHookRDR2.dll real-hook/fenmarrow-load-test.exe; do
  if [[ ! -f "$windir/$f" ]]; then
    if [[ -n "${FENMARROW_REQUIRE_WINDOWS:-}" ]]; then
      echo "real_hook_load: $windir/$f is missing" >&2
      exit 1
    fi
    echo "real_hook_load: no Windows build in $windir; skipped"
    exit 77
  fi
done
if ! command -v wine >/dev/null; then
  echo "real_hook_load: wine is not installed" >&2
  exit 1
fi

source "$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-prefix.sh"
use_wine_prefix "$(dirname "$work")/wine-prefix" real_hook_load
wineserver -p3 </dev/null >/dev/null 2>&1 || true

mkdir -p "$work"
folder=$(mktemp -d "$work/game.XXXXXX")
cp "$windir/Fenmarrow.asi" "$windir/real-hook/ScriptHookRDR2.dll" \
  "$windir/real-hook/fenmarrow-load-test.exe" "$folder/"

# Wine names an import the hook lacks ("unimplemented function DLL.NAME") on stderr.
export WINEDEBUG=-all,err+module
timeout 120 wine "$folder/fenmarrow-load-test.exe" </dev/null >"$folder/run.stdout" 2>"$folder/run.stderr"
status=$?
cat "$folder/run.stdout"
if [[ $status -ne 0 ]]; then
  echo "real_hook_load: the load test failed (exit $status); its folder is $folder" >&2
  grep -e 'load test' -e 'unimplemented' -e ':module:' "$folder/run.stderr" | head -n 20 >&2
  exit 1
fi
for f in Fenmarrow.ini Fenmarrow.log; do
  if [[ ! -s "$folder/$f" ]]; then
    echo "real_hook_load: no $f beside the plug-in in $folder" >&2
    exit 1
  fi
done
rm -rf "$folder"
exit 0
