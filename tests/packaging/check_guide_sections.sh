#!/bin/bash
# Checks that the player's guide has the sections a new player needs, the troubleshooting ones first, and names the files of the loading chain.
# Usage: check_guide_sections.sh GUIDE
set -uo pipefail
guide=$1
failed=0
# The installing and troubleshooting sections, in this order, before the first
# generated part; then the rest.
first_generated=$(grep -nxF "DEFAULT KEYS AND BUTTONS" "$guide" | head -n 1 | cut -d: -f1)
previous=0
for heading in "INSTALLING" "FINDING THE GAME FOLDER" "WHEN IT DOES NOT LOAD" "PLAYING ONLINE" \
  "STEAM DECK, PROTON AND WINE" "REPORTING A PROBLEM" "CHECKING YOUR FENMARROW.INI"; do
  at=$(grep -nxF "$heading" "$guide" | head -n 1 | cut -d: -f1)
  if [[ -z "$at" ]]; then
    echo "check_guide_sections: $guide has no section \"$heading\"" >&2
    failed=1
  elif [[ $at -lt $previous || -z "$first_generated" || $at -gt $first_generated ]]; then
    echo "check_guide_sections: \"$heading\" is not in its place among the first sections" >&2
    failed=1
  else
    previous=$at
  fi
done
for heading in "CONTENTS" "KEY CODES" "THE FENMARROW.INI THAT THE PLUG-IN WRITES" \
  "CHANGING A SETTING" "UPGRADING" "COMPATIBILITY" "SETTINGS REFERENCE"; do
  if ! grep -qxF "$heading" "$guide"; then
    echo "check_guide_sections: $guide has no section \"$heading\"" >&2
    failed=1
  fi
done
# A player reads first that the release has not met the real game.
if ! head -n 15 "$guide" | tr '\n' ' ' | grep -qF "has not been run in the real game"; then
  echo "check_guide_sections: $guide does not say near its top that it has not been run in the real game" >&2
  failed=1
fi
for name in RDR2.exe ScriptHookRDR2.dll dinput8.dll Fenmarrow.asi Fenmarrow.ini Fenmarrow.log \
  Fenmarrow-check.exe "Red Dead Online" antivirus "single player" ScriptHookRDR2.log \
  "unknown game version" "bin folder" 'WINEDLLOVERRIDES="dinput8=n,b" %command%' \
  "Browse local files" "Epic Games Launcher" "Rockstar Games Launcher" 'scripts\' 'plugins\' \
  "code page" "control group"; do
  # Words may be split over two lines of the text.
  if ! tr -s ' \n' '  ' <"$guide" | grep -qF "$name"; then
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
