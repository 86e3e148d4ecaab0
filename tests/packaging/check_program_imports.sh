#!/bin/bash
# Checks a shipped Windows program: a PE32+ executable (not a DLL) that imports only the system's KERNEL32 and msvcrt.
# Usage: check_program_imports.sh build/windows/Fenmarrow-check.exe
# Exit 77 (skipped) when the program is not built, unless FENMARROW_REQUIRE_WINDOWS is set.
set -euo pipefail
program=$1
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
if [[ ! -f "$program" ]]; then
  if [[ -n "${FENMARROW_REQUIRE_WINDOWS:-}" ]]; then
    echo "check_program_imports: $program is missing" >&2
    exit 1
  fi
  echo "check_program_imports: $program is not built; skipped"
  exit 77
fi
dump=$("$objdump" -p "$program")
failed=0
if ! grep -q 'file format pei-x86-64' <<<"$dump"; then
  echo "check_program_imports: $program is not a PE32+ (pei-x86-64) file" >&2
  failed=1
fi
if sed -n '/^Characteristics/,/^$/p' <<<"$dump" | grep -qx $'\tDLL'; then
  echo "check_program_imports: $program is a DLL, not a program" >&2
  failed=1
fi
mapfile -t imports < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
echo "$(basename "$program") imports: ${imports[*]:-none}"
for name in "${imports[@]}"; do
  case "${name,,}" in
    kernel32.dll | msvcrt.dll) ;;
    *)
      echo "check_program_imports: $program imports $name, which is not a system DLL" >&2
      failed=1
      ;;
  esac
done
exit $failed
