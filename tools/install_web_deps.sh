#!/usr/bin/env bash
# Installs what the browser build and its tests need, when missing: Debian's
# emscripten (with its clang and binaryen) and chromium; puppeteer-core
# comes from the npm registry into web/test/node_modules (no browser
# download: the tests drive Debian's chromium).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# npm comes with Node.js from some sources; Debian packages it apart.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = "--test" ] && [ ! -d web/test/node_modules/puppeteer-core ]; then
  (cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
exit 0
