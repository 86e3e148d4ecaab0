#!/bin/bash
# Checks the command-line conventions of the project's programs (fenmarrow-sim,
# guide-reference, fenmarrow-soak, soak_gen.py): --help prints the usage on
# standard output and exits 0; an unknown option, a missing value or a bad value is named in
# one line on standard error, nothing on standard output, and the exit code is 2.
# Usage: check_command_lines.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect STATUS WORD PROGRAM ARGS...: the run ends with STATUS; for 0, the usage is on
# standard output; for 2, one line on standard error holding WORD.
expect() {
  local want=$1 word=$2
  shift 2
  "$@" >"$work/out" 2>"$work/err" </dev/null
  local status=$?
  local what="${*#"$build/"}"
  if [[ $status -ne $want ]]; then
    echo "check_command_lines: $what: exit $status, expected $want" >&2
    failed=1
  elif [[ $want -eq 0 ]]; then
    if ! head -n 1 "$work/out" | grep -q '^usage: ' || [[ -s "$work/err" ]]; then
      echo "check_command_lines: $what: the usage is not on standard output alone" >&2
      failed=1
    fi
  elif [[ -s "$work/out" || $(wc -l <"$work/err") -ne 1 ]] || ! grep -qF -- "$word" "$work/err"; then
    echo "check_command_lines: $what: expected one line naming $word on standard error, got:" >&2
    cat "$work/err" >&2
    failed=1
  fi
}

sim="$build/fenmarrow-sim" soak="$build/fenmarrow-soak" guide="$build/guide-reference"
gen="$(cd "$(dirname "$0")/../.." && pwd)/tools/soak/soak_gen.py"
scenario="$work/empty.txt"
: >"$scenario"
for help in --help -h; do
  expect 0 '' "$sim" "$help"
  expect 0 '' "$guide" "$help"
  expect 0 '' "$soak" "$help"
  expect 0 '' python3 "$gen" "$help"
done
expect 0 '' "$sim" run --help
expect 0 '' "$sim" hud --help
expect 0 '' "$sim" check --help

expect 2 'no command' "$sim"
expect 2 'fly' "$sim" fly
expect 2 '--bogus' "$sim" --bogus
expect 2 '--bogus' "$sim" run "$scenario" --bogus
expect 2 '--out' "$sim" run "$scenario" --out
expect 2 'no scenario' "$sim" run
expect 2 'other.txt' "$sim" run "$scenario" other.txt
expect 2 '--bogus' "$sim" hud --png "$work/p.png" --bogus
expect 2 '1,1,1' "$sim" hud --meters 1,1,1 --png "$work/p.png"
expect 2 'x' "$sim" hud --meters 1,x,1,1 --png "$work/p.png"
expect 2 '--png' "$sim" hud --meters 1,1,1,1
expect 2 '--bogus' "$sim" check --bogus
expect 2 'one INI' "$sim" check a.ini b.ini
expect 2 '--bogus' "$guide" --bogus
expect 2 '--splice' "$guide" --splice
expect 2 'extra' "$guide" extra
expect 2 '--bogus' "$soak" "$scenario" --out "$work/o" --bogus
expect 2 'many' "$soak" "$scenario" --out "$work/o" --before many
expect 2 '--vanish' "$soak" "$scenario" --out "$work/o" --vanish
expect 2 '--out' "$soak" "$scenario"
expect 2 '--bogus' python3 "$gen" --bogus "$work/g.txt"
expect 2 'ten' python3 "$gen" --seed ten "$work/g.txt"

[[ $failed -eq 0 ]] && echo "check_command_lines: fenmarrow-sim, guide-reference, fenmarrow-soak and soak_gen.py follow the conventions"
exit $failed
