#!/bin/bash
# Checks the native plug-in: it exports only DllMain and leaves open only the hook's and the C runtime's symbols.
# Usage: check_plugin_symbols.sh Fenmarrow.asi hook_exports.list
set -euo pipefail
module=$1 list=$2

mapfile -t hooks < <(sed -n 's/^[[:space:]]*\([A-Za-z_][A-Za-z0-9_]*\);.*/\1/p' "$list")
failed=0

defined=$(nm -D --defined-only "$module" | awk '{print $3}' | sort)
if [[ "$defined" != "DllMain" ]]; then
  echo "check_plugin_symbols: $module exports more than DllMain:" >&2
  echo "$defined" >&2
  failed=1
fi

# Strong undefined symbols without a version are neither the C runtime's nor weak.
open=$(nm -D --undefined-only "$module" | awk '$1 == "U" && $2 !~ /@/ {print $2}' | sort)
for name in $open; do
  known=0
  for hook in "${hooks[@]}"; do [[ $name == "$hook" ]] && known=1; done
  if [[ $known -eq 0 ]]; then
    [[ $failed -eq 0 || -z "${reported:-}" ]] && echo "check_plugin_symbols: undefined in $module:" >&2
    reported=1
    echo "  $name ($(c++filt "$name"))" >&2
    failed=1
  fi
done
exit $failed
