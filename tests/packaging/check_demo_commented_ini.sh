#!/bin/bash
# Plays the demo with the archive's commented Fenmarrow.ini and with the plug-in's own first-load file, and compares what they leave.
# Usage: check_demo_commented_ini.sh SIM GUIDE_REFERENCE SCENARIO WORK_DIR
#
# Three runs of the scenario: in an empty folder (the plug-in writes its
# first-load file and plays with it), with that first-load file placed before
# the start, and with the commented INI (as guide-reference prints it, with
# Windows line ends) placed before the start. The log, the transcript and the
# state file must be the same in all three, and the commented INI must be left
# as it was: the plug-in reads it as its own and has nothing to update.
set -uo pipefail
sim=$(realpath -m "$1")
guide_reference=$(realpath -m "$2")
scenario=$(realpath -m "$3")
work=$(realpath -m "$4")
rm -rf "$work"
mkdir -p "$work/own" "$work/first-load" "$work/commented"

play() {
  if ! "$sim" run "$scenario" --out "$work/$1" >"$work/$1.stdout" 2>&1; then
    echo "check_demo_commented_ini: the demo failed with the $1 INI:" >&2
    cat "$work/$1.stdout" >&2
    exit 1
  fi
}
play own
cp "$work/own/Fenmarrow.ini" "$work/first-load/Fenmarrow.ini"
"$guide_reference" --commented-ini | sed 's/$/\r/' >"$work/commented.ini" || exit 1
cp "$work/commented.ini" "$work/commented/Fenmarrow.ini"
play first-load
play commented

failed=0
for run in first-load commented; do
  for file in Fenmarrow.log transcript.txt Fenmarrow.save; do
    if ! cmp -s "$work/own/$file" "$work/$run/$file"; then
      echo "check_demo_commented_ini: $file differs with the $run INI:" >&2
      diff "$work/own/$file" "$work/$run/$file" | head -n 20 >&2
      failed=1
    fi
  done
done
if ! cmp -s "$work/commented.ini" "$work/commented/Fenmarrow.ini"; then
  echo "check_demo_commented_ini: the plug-in changed the commented INI:" >&2
  diff "$work/commented.ini" "$work/commented/Fenmarrow.ini" | head -n 20 >&2
  failed=1
fi
if [[ $failed -eq 0 ]]; then
  echo "check_demo_commented_ini: the demo writes the same log ($(wc -l <"$work/own/Fenmarrow.log") lines)," \
    "transcript ($(wc -l <"$work/own/transcript.txt") lines) and state file with the commented INI" \
    "as with the first-load file"
fi
exit $failed
