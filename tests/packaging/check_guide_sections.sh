#!/bin/bash
# Checks that the player's guide has the sections a new player needs and names the files of the loading chain.
# Usage: check_guide_sections.sh GUIDE
set -uo pipefail
guide=$1
failed=0
for heading in "INSTALLING" "WHEN IT DOES NOT LOAD" "CHECKING YOUR FENMARROW.INI" "KEY CODES" \
  "WHAT THE SHIPPED FENMARROW.INI HOLDS" "CHANGING A SETTING" "UPGRADING" "COMPATIBILITY" \
  "SETTINGS REFERENCE"; do
  if ! grep -qxF "$heading" "$guide"; then
    echo "check_guide_sections: $guide has no section \"$heading\"" >&2
    failed=1
  fi
done
for name in RDR2.exe ScriptHookRDR2.dll dinput8.dll Fenmarrow.asi Fenmarrow.ini Fenmarrow.log \
  Fenmarrow-check.exe "Red Dead Online" antivirus "single player"; do
  if ! grep -qF "$name" "$guide"; then
    echo "check_guide_sections: $guide never names $name" >&2
    failed=1
  fi
done
# The guide names no website.
if grep -nE 'https?://|www\.|\.(com|net|org)\b' "$guide" >&2; then
  echo "check_guide_sections: $guide names a website" >&2
  failed=1
fi
[[ $failed -eq 0 ]] && echo "check_guide_sections: $guide has every section"
exit $failed
