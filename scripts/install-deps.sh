#!/bin/bash
# Installs the Debian 12 packages that the builds and tests need; quick when all are present.
set -euo pipefail

packages=(
  cmake ninja-build make g++ git
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64
  libgtest-dev googletest libbenchmark-dev libstb-dev
  clang clang-format libclang-rt-14-dev
  gnuplot-nox zip python3 valgrind
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run as root (or: sudo apt-get install ${missing[*]})" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# Wine comes with what it recommends (its usual set-up, as measured); the rest
# without, which keeps clang from pulling in LLVM's development files.
plain=() with_recommends=()
for p in "${missing[@]}"; do
  case "$p" in
    wine | wine64) with_recommends+=("$p") ;;
    *) plain+=("$p") ;;
  esac
done
if [[ ${#plain[@]} -gt 0 ]]; then
  apt-get install -y -qq --no-install-recommends "${plain[@]}" >/dev/null
fi
if [[ ${#with_recommends[@]} -gt 0 ]]; then
  apt-get install -y -qq "${with_recommends[@]}" >/dev/null
fi
