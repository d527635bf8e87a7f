#!/usr/bin/env bash
# Draws the pictures of the shepherd's dial and the horizontal altitude
# dial under docs/ from the current code: lumtar-cli draws each as a
# true-size SVG (the printed layout), rsvg-convert turns it into a PNG.
#
#   tools/make_altitude_dial_pictures.sh [build-dir]      (default: build)
#
# Needs: a built lumtar-cli and rsvg-convert (Debian: librsvg2-bin, which
# make deps installs).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli="$root/${1:-build}/src/cli/lumtar-cli"
[ -x "$cli" ] || { echo "no lumtar-cli at $cli (run make build)" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing" >&2; exit 1; }

draw() {  # name, then --set words
  local name=$1
  shift
  "$cli" draw --format svg -o "$root/docs/$name.svg" --set Language=en "$@"
  rsvg-convert -w 1600 -b white "$root/docs/$name.svg" -o "$root/docs/$name.png"
}

# The default site, half-hour lines of local time, the altitude scale.
draw shepherd-dial --set DialKind=z --set HourLinesLocalMeridian=true \
  --set HourSubdivisions=1 --set HourLinesFrom=5 --set HourLinesTo=12 \
  --set ShowAltitudeLines=true
# The default site, zone time with the equation of time, both faces.
draw hidokei --set DialKind=k --set HourLinesMeanTime=true \
  --set HourLinesFrom=7 --set HourLinesTo=17
