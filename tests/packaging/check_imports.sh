#!/bin/bash
# Checks the Windows plug-in: a PE32+ DLL that imports only KERNEL32, ScriptHookRDR2 and msvcrt, and exports nothing.
# Usage: check_imports.sh build/windows/Fenmarrow.asi
set -euo pipefail
dll=$1
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}

if [[ ! -f "$dll" ]]; then
  if [[ -n "${FENMARROW_REQUIRE_WINDOWS:-}" ]]; then
    echo "check_imports: $dll is missing" >&2
    exit 1
  fi
  echo "check_imports: $dll is not built; skipped"
  exit 77
fi

dump=$("$objdump" -p "$dll")
failed=0

if ! grep -q 'file format pei-x86-64' <<<"$dump"; then
  echo "check_imports: $dll is not a PE32+ (pei-x86-64) file" >&2
  failed=1
fi
if ! sed -n '/^Characteristics/,/^$/p' <<<"$dump" | grep -qx $'\tDLL'; then
  echo "check_imports: $dll is not marked as a DLL" >&2
  failed=1
fi

mapfile -t imports < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
echo "imports: ${imports[*]:-none}"
for name in "${imports[@]}"; do
  case "${name,,}" in
    kernel32.dll | scripthookrdr2.dll | msvcrt.dll) ;;
    *)
      echo "check_imports: $dll imports $name, which a game folder does not have" >&2
      failed=1
      ;;
  esac
done

if grep -q 'scripthookrdr2.dll' <<<"${imports[*],,}"; then :; else
  echo "check_imports: $dll does not import ScriptHookRDR2.dll" >&2
  failed=1
fi

# Entries under "[Ordinal/Name Pointer] Table" are the exported names.
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" |
  grep -E '^[[:space:]]*\[[[:space:]]*[0-9]+\]' || true)
if [[ -n "$exports" ]]; then
  echo "check_imports: $dll exports symbols:" >&2
  echo "$exports" >&2
  failed=1
else
  echo "exports: none"
fi

exit $failed
