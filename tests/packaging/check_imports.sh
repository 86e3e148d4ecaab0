#!/bin/bash
# Checks the Windows plug-in: a PE32+ DLL whose imports the allow-list permits, exporting nothing.
# Usage: check_imports.sh build/windows/Fenmarrow.asi tests/packaging/windows-imports.txt [STAND_IN_DLL]
#
# From ScriptHookRDR2.dll the plug-in must import exactly the listed names;
# from KERNEL32.dll and msvcrt.dll only listed functions; from nothing else.
# STAND_IN_DLL, when given, must export exactly the listed hook names, so that
# the simulator's runs bind the plug-in as the real hook does.
set -euo pipefail
dll=$1
allowed=$2
standin=${3:-}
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

# "dll function" for every imported function (the DLL name in lower case).
imported=$(awk '
  /^[[:space:]]*DLL Name: / { dll = tolower($3); next }
  /^[[:space:]]*$/ { dll = "" }
  dll != "" && $1 ~ /^[0-9a-f]+$/ && NF >= 3 { print dll, $3 }
' <<<"$dump" | sort -u)
listed=$(grep -v -e '^#' -e '^[[:space:]]*$' "$allowed" | awk '{ print tolower($1), $2 }' | sort -u)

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

# Imported but not listed (any DLL), and hook functions listed but not imported.
unlisted=$(comm -23 <(echo "$imported") <(echo "$listed") | grep -v '^$' || true)
if [[ -n "$unlisted" ]]; then
  echo "check_imports: $dll imports functions that $allowed does not allow:" >&2
  sed 's/^/    /' <<<"$unlisted" >&2
  failed=1
fi
missing=$(comm -13 <(echo "$imported") <(echo "$listed") | grep '^scripthookrdr2.dll ' || true)
if [[ -n "$missing" ]]; then
  echo "check_imports: $dll does not import these functions of the hook:" >&2
  sed 's/^/    /' <<<"$missing" >&2
  failed=1
fi
echo "hook functions imported: $(grep -c '^scripthookrdr2.dll ' <<<"$imported" || true)"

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

if [[ -n "$standin" ]]; then
  hookNames=$(grep -v -e '^#' -e '^[[:space:]]*$' "$allowed" | awk 'tolower($1) == "scripthookrdr2.dll" { print $2 }' | sort -u)
  standinNames=$("$objdump" -p "$standin" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p' | sort -u)
  if [[ "$standinNames" != "$hookNames" ]]; then
    echo "check_imports: $standin does not export exactly the hook's names:" >&2
    diff <(echo "$hookNames") <(echo "$standinNames") | sed -n 's/^[<>]/    &/p' >&2
    failed=1
  else
    echo "stand-in exports: the hook's $(wc -l <<<"$standinNames") names"
  fi
fi

exit $failed
