#!/usr/bin/env bash
# Draws the pictures of the README that no dial family's own script draws,
# from the current code: the default planar dials, the azimuthal dials,
# the hat dial and the radial-gnomon cylinder dial, the equation-of-time
# graph and the sun path diagrams (one with the skyline of the terrain
# benchmark's synthetic relief). lumtar-cli draws each as a true-size SVG
# (the printed layout), rsvg-convert turns it into a PNG.
#
#   tools/make_readme_pictures.sh [build-dir]      (default: build)
#
# Needs: a built lumtar-cli, rsvg-convert (Debian: librsvg2-bin) and
# python3 (the relief tile); make deps installs them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli="$root/${1:-build}/src/cli/lumtar-cli"
[ -x "$cli" ] || { echo "no lumtar-cli at $cli (run make build)" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

png() {  # name: docs/NAME.svg to docs/NAME.png
  rsvg-convert -w 1600 -b white "$root/docs/$1.svg" -o "$root/docs/$1.png"
}
draw() {  # name, then --set words
  local name=$1
  shift
  "$cli" draw --lang en --format svg -o "$root/docs/$name.svg" \
    --set Language=en "$@"
  png "$name"
}
graph() {  # kind, name, then options
  local kind=$1 name=$2
  shift 2
  "$cli" graph "$kind" --lang en --format svg -o "$root/docs/$name.svg" \
    --set Language=en "$@"
  png "$name"
}

# The default dial (vertical, declining -11.7 degrees) and the default
# site's horizontal dial.
draw planar-vertical
draw planar-horizontal --set DialKind=h
# The azimuthal dial with date circles and Italian hours, and the
# stereographic one with temporal hours and sunshine lines.
draw azimuthal-date --set DialKind=a --set AzimuthCircles=0 \
  --set ShowItalianHours=1
draw azimuthal-stereographic --set DialKind=a --set AzimuthCircles=1 \
  --set AzimuthScale=2 --set ShowTemporalHours=1 --set ShowSunshineLines=1
# The hat dial and the radial-gnomon cylinder dial.
draw hat-dial --set DialKind=z --set CylinderVariant=1 \
  --set ShowTemporalHours=1 --set ShowAltitudeLines=1
draw cylinder-radial --set DialKind=z --set CylinderVariant=2 \
  --set ShowTemporalHours=1

# The graphs of the default site and year.
graph eot eot-graph
graph sunpath-rect sunpath-rect
graph sunpath-polar sunpath-polar
graph sunpath-polar sunpath-polar-plane --mean-time --plane -11.7,90

# The skyline of the benchmark's relief (60 km around 47.43 N, 9.57 E)
# in the rectangular sun path diagram. The relief ends 60 km short of the
# radius on three sides; lumtar-cli says so on stderr.
python3 "$root/tools/make_relief_tile.py" "$tmp/N47E009.asc"
"$cli" horizon "$tmp/N47E009.asc" --lang en --lat 47.43 --lon 9.57E \
  --max-distance 60 -o "$tmp/site.ele" 2>/dev/null
"$cli" graph sunpath-rect --lang en --format svg -o "$tmp/skyline.svg" \
  --set Language=en --horizon "$tmp/site.ele" --site-from-profile
rsvg-convert -w 1600 -b white "$tmp/skyline.svg" \
  -o "$root/docs/sunpath-rect-skyline.png"
