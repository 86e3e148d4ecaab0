#!/bin/bash
# Checks that every text that names the release's version names the one in VERSION.
# Usage: check_version.sh [ROOT]
#
# VERSION is the one place the version is written. The version resources, the
# archive's name and the plug-in's own texts (through host/version_text.h) are made
# from it by the build; these texts are written by hand and checked here: the
# guide's title and the plug-in's messages it quotes, and the changelog's newest
# entry (after an Unreleased one). The plug-in's sources are checked to write no
# version of their own.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 1
version=$(head -n 1 VERSION)
failed=0
fail() {
  echo "check_version: $*" >&2
  failed=1
}
[[ $version =~ ^[0-9]+\.[0-9]+$ ]] || fail "VERSION holds '$version', not MAJOR.MINOR"

guide=docs/guide/Fenmarrow-guide.txt
[[ $(head -n 1 "$guide") == "Fenmarrow $version - player's guide" ]] ||
  fail "$guide: the title is not 'Fenmarrow $version - player's guide'"
while read -r other; do
  fail "$guide names version $other (VERSION is $version)"
done < <(grep -o 'Fenmarrow v[0-9][0-9.]*[0-9]' "$guide" | sed 's/Fenmarrow v//' | sort -u | grep -vxF "$version")

# An "Unreleased" entry may come first: what the next release will hold.
newest=$(grep '^## ' CHANGELOG.md | grep -v -m 1 -x '## Unreleased' | sed 's/^## //; s/ .*//')
[[ $newest == "$version" ]] || fail "CHANGELOG.md: the newest entry is '$newest', not $version"
if grep '^## ' CHANGELOG.md | tail -n +2 | grep -qx '## Unreleased'; then
  fail "CHANGELOG.md: the Unreleased entry is not the first"
fi

grep -qF '"Talmorine - Fenmarrow v" FENMARROW_VERSION_TEXT " loaded - controller support ON"' \
  host/main_loop.cpp || fail "host/main_loop.cpp: the loaded message does not name FENMARROW_VERSION_TEXT"
grep -qF '"Talmorine | Fenmarrow v" FENMARROW_VERSION_TEXT " | "' host/commands.cpp ||
  fail "host/commands.cpp: the status line does not name FENMARROW_VERSION_TEXT"
while read -r written; do
  fail "$written: a version written by hand (the texts take FENMARROW_VERSION_TEXT)"
done < <(grep -rnoE 'Fenmarrow v[0-9]+' host config survival world present | cut -d: -f1,2)
[[ $failed -eq 0 ]] && echo "check_version: every text names version $version"
exit $failed
