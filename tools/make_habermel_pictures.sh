#!/usr/bin/env bash
# Draws the pictures of the Habermel altitude dials from the current code:
# lumtar-cli draws each dial as a true-size SVG (the printed layout) into
# docs/, rsvg-convert turns it into a PNG; the help pages
# resources/help/{de,en}/habermel.html carry the drawings inline (in their
# language) between the lines "<!-- picture N -->" and "<!-- /picture -->".
#
#   tools/make_habermel_pictures.sh [build-dir]      (default: build)
#
# Needs: a built lumtar-cli, rsvg-convert (Debian: librsvg2-bin) and
# python3.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli="$root/${1:-build}/src/cli/lumtar-cli"
[ -x "$cli" ] || { echo "no lumtar-cli at $cli (run make build)" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The default site; the gnomon of 40 mm, whose diameter follows from it
# (each variant its own); half-hour lines of local apparent time. The
# variant comes first: the diameter is derived for the variant set.
common=(--set DialKind=q --set HourLinesFrom=5 --set HourLinesTo=12
        --set HourSubdivisions=1 --set HourTimeKind=0)
dial1=(--set AltitudeVariant=1 --set HabermelGnomon=40)
dial2=(--set AltitudeVariant=2 --set HabermelGnomon=40)

draw() {  # file, language, then --set words
  local file=$1 lang=$2
  shift 2
  "$cli" draw --format svg -o "$file" --set "Language=$lang" "${common[@]}" "$@"
}

for n in 1 2; do
  var="dial$n[@]"
  draw "$root/docs/habermel-$n.svg" en "${!var}"
  rsvg-convert -w 1600 -b white "$root/docs/habermel-$n.svg" \
    -o "$root/docs/habermel-$n.png"
  for lang in de en; do draw "$tmp/$lang-$n.svg" "$lang" "${!var}"; done
done

# The drawings inline in the help pages: the sheet's width and height
# give way to the page's width.
python3 - "$root" "$tmp" <<'PY'
import re, sys
root, tmp = sys.argv[1], sys.argv[2]
for lang in ("de", "en"):
    page = f"{root}/resources/help/{lang}/habermel.html"
    text = open(page, encoding="utf-8").read()
    for n in (1, 2):
        svg = open(f"{tmp}/{lang}-{n}.svg", encoding="utf-8").read()
        svg = svg[svg.index("<svg"):]
        svg = re.sub(r'width="[^"]*" height="[^"]*"',
                     'style="width:100%;height:auto"', svg, count=1)
        text = re.sub(rf"<!-- picture {n} -->\n.*?<!-- /picture -->",
                      lambda m: f"<!-- picture {n} -->\n{svg.strip()}\n<!-- /picture -->",
                      text, flags=re.S)
    open(page, "w", encoding="utf-8").write(text)
PY
echo "docs/habermel-1.png docs/habermel-2.png and the help pages drawn"
