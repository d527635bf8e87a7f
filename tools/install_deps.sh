#!/usr/bin/env bash
# Installs the Debian packages Lumtar needs to build and test, when missing.
# The one list of dependencies: later features add their packages here.
set -euo pipefail

packages=(
  cmake ninja-build g++ make ccache
  libgtest-dev libgmock-dev libbenchmark-dev hp2xx python3-ezdxf librecad dime
  bcnc
  clang libclang-rt-14-dev
  qt6-base-dev libjpeg-dev fonts-liberation fonts-dejavu-core xvfb
  librsvg2-bin imagemagick libcairo2-dev poppler-utils
  file dpkg-dev appstream desktop-file-utils xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
