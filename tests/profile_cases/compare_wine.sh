#!/usr/bin/env bash
# Runs the odd-INI case table through Wine's kernel32 and through the portable
# profile functions, and compares the two reports byte for byte (and both with
# the recorded expected_wine.txt).
#
#   compare_wine.sh SOURCE_DIR WORK_DIR [WINDOWS_PROBE_EXE]
#
# Without WINDOWS_PROBE_EXE the Windows probe is compiled here with
# x86_64-w64-mingw32-g++-posix. Exit 0 when all three agree, 1 when they
# differ, 77 (skipped) when Wine or a compiler is missing.
set -u
src=${1:?source folder}
work=${2:?work folder}
exe=${3:-}
cases="$src/tests/profile_cases/cases.txt"
expected="$src/tests/profile_cases/expected_wine.txt"

command -v wine >/dev/null || { echo "wine not found: skipped"; exit 77; }
mkdir -p "$work/native-files" "$work/wine-files" || exit 1
work=$(cd "$work" && pwd)

cxx=${CXX:-c++}
if ! "$cxx" -std=c++20 -O1 -I"$src" -I"$src/tests/profile_cases" -o "$work/profile_probe" \
        "$src/tests/profile_cases/profile_probe.cpp" "$src"/platform/profile_posix*.cpp; then
    echo "cannot build the native probe"; exit 1
fi
if [ -z "$exe" ]; then
    command -v x86_64-w64-mingw32-g++-posix >/dev/null || { echo "mingw not found: skipped"; exit 77; }
    exe="$work/profile_probe.exe"
    x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -I"$src/tests/profile_cases" -o "$exe" \
        "$src/tests/profile_cases/profile_probe.cpp" || { echo "cannot build the Windows probe"; exit 1; }
fi

export WINEPREFIX=${WINEPREFIX:-$work/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# The profile functions need full Windows paths.
wcases=$(winepath -w "$cases" 2>/dev/null)
wfiles=$(winepath -w "$work/wine-files" 2>/dev/null)
wine "$exe" "$wcases" "$wfiles" >"$work/wine.txt" 2>"$work/wine.err" || {
    echo "the Windows probe failed:"; cat "$work/wine.err"; exit 1; }
"$work/profile_probe" "$cases" "$work/native-files" >"$work/native.txt" || exit 1

status=0
if ! cmp -s "$work/wine.txt" "$work/native.txt"; then
    echo "Wine and the portable functions differ:"
    diff "$work/wine.txt" "$work/native.txt" | head -40
    status=1
fi
if ! cmp -s "$work/wine.txt" "$expected"; then
    echo "Wine differs from the recorded expected_wine.txt:"
    diff "$expected" "$work/wine.txt" | head -40
    status=1
fi
[ $status -eq 0 ] && echo "profile cases: Wine and the portable functions agree ($(grep -c '^case ' "$cases") cases)"
exit $status
