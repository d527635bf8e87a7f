#!/usr/bin/env bash
# Draws the pictures of the compressed gnomonic dial and the mean-time
# dial with its cone under docs/ from the current code: lumtar-cli draws
# each as a true-size SVG, rsvg-convert turns it into a PNG; the cone
# development (written beside the HPGL plot) is rendered by hp2xx.
#
#   tools/make_compressed_mean_time_pictures.sh [build-dir]  (default: build)
#
# Needs: a built lumtar-cli, rsvg-convert and hp2xx (make deps installs
# them).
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

# The default site, a rod at 70 degrees on a horizontal face, half hours.
draw compressed-dial --set DialKind=c --set ConeAxisInclination=70 \
  --set GnomonHeight=60 --set MeanHourSubdivisions=1
# The default horizontal mean-time dial with its polar cone.
draw mean-time-cone-dial --set DialKind=m --set DateLineMode=1
# The SVG of a mean-time dial comes with its cone development beside it;
# the guide shows the plotter's drawing of that (below).
rm -f "$root/docs/mean-time-cone-dialCone.svg"
# Its cone development.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cli" draw --format hpgl -o "$tmp/m.plt" --set Language=en --set DialKind=m \
  2>/dev/null
(cd "$tmp" && hp2xx -q -m png -f cone.png mCone.plt)
cp "$tmp/cone.png" "$root/docs/mean-time-cone-development.png"
