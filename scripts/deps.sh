#!/usr/bin/env bash
# Makes sure Debian packages are present: those named as arguments, or with none, the ones the
# desktop build needs. As root it installs what is missing; otherwise it prints the exact
# apt-get line and fails.
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(cmake ninja-build g++ pkg-config
          libsdl2-dev libgles-dev libegl-dev libstb-dev nlohmann-json3-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
          clang libclang-rt-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${missing[@]}" >/dev/null
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
