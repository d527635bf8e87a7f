#!/usr/bin/env bash
# Takes the screenshots of the desktop program under docs/ (the main
# window, the wizard's steps, the construction window, the colour panel,
# the calculators, the tables, the graphs and the horizon profile panel)
# with lumtar_screenshots (tools/make_screenshots.cpp) on Qt's offscreen
# platform: no display is needed.
#
#   tools/make_screenshots.sh [build-dir]      (default: build)
#
# Needs: a built lumtar_screenshots (cmake --build build --target
# lumtar_screenshots) and the fonts make deps installs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
shooter="$root/${1:-build}/src/gui/lumtar_screenshots"
[ -x "$shooter" ] || { echo "no lumtar_screenshots at $shooter (run make build)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# Built-in defaults: no lum.ini of the user's, a settings folder of its
# own, and an empty current folder (a lumtar.jpg there would become the
# front picture).
cd "$home"
LUMTAR_HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
  "$shooter" "$root/docs" 2> >(grep -v 'This plugin does not support' >&2)
