#!/bin/bash
# Plays the plug-in's first load under Wine in a fresh folder, leaving the INI it writes there.
# Usage: first-load-ini.sh WINDOWS_DIR OUT_DIR
#
# OUT_DIR/Fenmarrow.ini is then the default INI exactly as the Windows plug-in
# writes it (Wine's private-profile functions, CR LF line ends). The Wine prefix
# is the native build's (build/native/wine-prefix, as the Wine comparison uses),
# or FENMARROW_WINEPREFIX; it is made once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
windir=$(realpath -m "$1")
out=$(realpath -m "$2")

for f in fenmarrow-sim.exe ScriptHookRDR2.dll Fenmarrow.asi; do
  if [[ ! -f "$windir/$f" ]]; then
    echo "first-load-ini: $windir/$f is missing (build the Windows preset first)" >&2
    exit 1
  fi
done
command -v wine >/dev/null || { echo "first-load-ini: wine is not installed" >&2; exit 1; }

source "$root/scripts/wine-prefix.sh"
use_wine_prefix "${FENMARROW_WINEPREFIX:-$root/build/native/wine-prefix}" first-load-ini

rm -rf "$out"
mkdir -p "$out"
if ! timeout 120 wine "$windir/fenmarrow-sim.exe" run "$here/first-load.txt" --out "$out" \
  </dev/null >"$out.stdout" 2>&1; then
  echo "first-load-ini: the first load under Wine failed:" >&2
  cat "$out.stdout" >&2
  exit 1
fi
rm -f "$out.stdout"
if [[ ! -s "$out/Fenmarrow.ini" ]]; then
  echo "first-load-ini: the plug-in wrote no Fenmarrow.ini in $out" >&2
  exit 1
fi
