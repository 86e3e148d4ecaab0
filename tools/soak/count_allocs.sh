#!/bin/bash
# Counts the heap allocations made from Fenmarrow.asi while a scenario plays, by call site.
#
#   count_allocs.sh SIM COUNTER.so PLUGIN.asi SCENARIO OUTDIR [CORE.a]
#
# With CORE.a (the plug-in's own code as one archive) it first checks that this code refers to
# no C library function beyond a few that never allocate: what refers to no allocator cannot
# allocate, including through a tail call the run-time count would miss.
#
# The plug-in's own code (host, game, config, survival, world, present) must make none: the run
# fails when any call site outside platform/ allocated. The portable private-profile layer in
# platform/ stands in for kernel32's GetPrivateProfile*/WritePrivateProfileString, which work on
# the process heap as well; its calls are listed by site and counted, not failed.
set -uo pipefail
sim=$(realpath "$1")
counter=$(realpath "$2")
plugin=$(realpath "$3")
scenario=$(realpath "$4")
out=$(realpath -m "$5")
core=${6:-}
rm -rf "$out"
mkdir -p "$out"

if [[ -n "$core" ]]; then
  defined=$(nm --defined-only "$core" | awk 'NF==3 {print $3}' | sort -u)
  outside=$(nm -u "$core" | awk 'NF==2 {print $2}' | sort -u | comm -23 - <(echo "$defined") |
    grep -v -E '^(_Z[0-9]+Platform|script|keyboardHandler|native|worldGetAllPeds$|_GLOBAL_OFFSET_TABLE_$)')
  allowed='^(strcmp|strlen|strncmp|memcpy|memmove|memset|memcmp|__stack_chk_fail)$'
  unexpected=$(grep -v -E "$allowed" <<<"$outside" | grep -v '^$')
  echo "count_allocs: the plug-in's own code calls from the C library: $(echo $outside)"
  if [[ -n "$unexpected" ]]; then
    echo "count_allocs: ... including functions that may allocate or do I/O: $(echo $unexpected)" >&2
    exit 1
  fi
fi
report="$out/allocations.txt"

FENMARROW_ALLOC_REPORT="$report" LD_PRELOAD="$counter" "$sim" run "$scenario" --out "$out/run" \
  >"$out/run.out" 2>&1
status=$?
if [[ $status -ne 0 ]]; then
  echo "count_allocs: the scenario failed (exit $status)" >&2
  tail -n 5 "$out/run.out" >&2
  exit 1
fi
[[ -f "$report" ]] || { echo "count_allocs: no report was written" >&2; exit 1; }

frames=$(grep -c '' "$scenario")
read -r _ _ all _ plugin_total < <(head -n 1 "$report")
own=0 platform=0
while read -r offset count; do
  [[ "$offset" == \#* ]] && continue
  where=$(addr2line -f -C -i -e "$plugin" "$offset" | paste -sd ' ')
  file=$(addr2line -e "$plugin" "$offset" | head -n 1)
  if [[ "$file" == */platform/* ]]; then
    platform=$((platform + count))
    printf '  %8d  platform  %s\n' "$count" "$where"
  else
    own=$((own + count))
    printf '  %8d  PLUG-IN   %s\n' "$count" "$where"
  fi
done < <(grep -v '^#' "$report" | sort -k2 -nr) >"$out/sites.txt"
echo "count_allocs: $(basename "$scenario"): $all allocations in the process; from Fenmarrow.asi:"
echo "  $own by the plug-in's own code, $platform by the private-profile layer (kernel32's part)"
cat "$out/sites.txt"
[[ $own -eq 0 ]]
