#!/usr/bin/env bash
# Regenerates the sample-dial pictures of the desktop program's gallery
# (resources/gallery/*.jpg) from our own constructions: lumtar-cli draws
# each sample as a true-size SVG, ImageMagick turns it into a JPEG of at
# most 600 x 600 pixels on white. The pictures are committed, so a build
# never runs this script.
#
#   tools/make_gallery.sh [build-dir]      (default: build)
#
# Needs: a built lumtar-cli, and ImageMagick's convert with SVG support
# (Debian: imagemagick, librsvg2-bin).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli="$root/${1:-build}/src/cli/lumtar-cli"
out="$root/resources/gallery"
[ -x "$cli" ] || { echo "no lumtar-cli at $cli (run make build)" >&2; exit 1; }
command -v convert >/dev/null || { echo "ImageMagick convert is missing" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# name | settings (NAME=VALUE words for --set) [| x0,y0,x1,y1: the part of
# the sheet to show, in mm from its top-left corner, for drawings that
# leave much of the sheet empty]. The order is the order of the gallery and
# its slide show; the first two are the front pictures.
samples=(
  "vertical_declining|DialKind=v ShowBabylonianHours=true ShowItalianHours=true"
  "horizontal|DialKind=h ShowAnalemmaMarks=false"
  "vertical_south|DialKind=v WallDeclination=0"
  "vertical_east|DialKind=v WallDeclination=-60 ShowAnalemmaMarks=false"
  "vertical_west_mean_time|DialKind=v WallDeclination=45 ShowMeanHourLines=true ShowHourLines=false"
  "reclining|DialKind=i Inclination=60 WallDeclination=20"
  "horizontal_altitude_lines|DialKind=h ShowAltitudeLines=true ShowAnalemmaMarks=false"
  "horizontal_temporal|DialKind=h ShowTemporalHours=true ShowAnalemmaMarks=false"
  "horizontal_sydney|DialKind=h Latitude=-33.87 Longitude=-151.21 ZoneMeridian=-150"
  "umbrella_horizontal|DialKind=h UmbrellaFlag=1"
  "umbrella_vertical|DialKind=v UmbrellaFlag=1 WallDeclination=0"
  "shepherd|DialKind=z HourLinesLocalMeridian=true HourSubdivisions=1 HourLinesFrom=5 HourLinesTo=12"
  "hat|DialKind=z CylinderVariant=1"
  "cylinder_radial|DialKind=z CylinderVariant=2"
  "hidokei|DialKind=k HourLinesMeanTime=true HourLinesFrom=7 HourLinesTo=17"
  "quadrant|DialKind=q HourLinesFrom=6 HourLinesTo=18 HourSubdivisions=1"
  "gunter_quadrant|DialKind=q DateCircleMode=2 HourLinesFrom=5 HourLinesTo=19"
  "habermel_one|DialKind=q AltitudeVariant=1 HabermelGnomon=40 HabermelDiameter=120.8 HourLinesFrom=5 HourLinesTo=12 HourSubdivisions=1"
  "habermel_two|DialKind=q AltitudeVariant=2 HabermelGnomon=40 HabermelDiameter=198 HourLinesFrom=5 HourLinesTo=12 HourSubdivisions=1"
  # The azimuthal dials: the disc with its compass words (and the side
  # view of the stereographic dial), without the title block.
  "azimuthal_date|DialKind=a AzimuthCircles=0 BasePlateDiameter=200 ShowItalianHours=true|120,34,345,255"
  "azimuthal_zodiac|DialKind=a AzimuthCircles=0 BasePlateDiameter=200 DateCircleMode=1 ShowTemporalHours=true|120,34,345,255"
  "azimuthal_stereographic|DialKind=a AzimuthCircles=1 AzimuthScale=2 BasePlateDiameter=200 ShowTemporalHours=true ShowSunshineLines=true|35,34,345,255"
  "azimuthal_horizontoscope|DialKind=a AzimuthCircles=1 AzimuthScale=1 BasePlateDiameter=200 ShowBabylonianHours=true|120,34,345,255"
  "ring_dial|DialKind=r RingDiameter=110 RingWidth=50 RingHolePosition=30 OneHourLineBand=true NoonLineHorizontal=true HourLinesFrom=5 HourLinesTo=19"
  "ring_dial_fixed|DialKind=r RingDiameter=110 RingWidth=50 RingHolePosition=30 HourLinesFrom=5 HourLinesTo=19"
  "compressed|DialKind=c ConeAxisInclination=70 GnomonHeight=125 MeanHoursFrom=7 MeanHoursTo=17"
  "mean_time_cone|DialKind=m"
  "mean_time_cone_wall|DialKind=m ConePlane=1 WallDeclination=15 HourTimeKind=1"
  "sawyer_decliner|DialKind=w SawyerTimeMode=2 GnomonHeight=60 SawyerCentre=160"
  "peaucellier|DialKind=p HourSubdivisions=1"
)

for s in "${samples[@]}"; do
  IFS='|' read -r name settings part <<<"$s"
  sets=()
  for kv in $settings; do sets+=(--set "$kv"); done
  "$cli" draw --lang de --format svg -o "$tmp/$name.svg" "${sets[@]}"
  # The part of the sheet to show: the 410 x 287 mm sheet is brought to
  # 4 pixels per mm, then cut.
  crop=()
  if [ -n "$part" ]; then
    IFS=',' read -r x0 y0 x1 y1 <<<"$part"
    crop=(-resize '1640x1148!' -crop
      "$(((x1 - x0) * 4))x$(((y1 - y0) * 4))+$((x0 * 4))+$((y0 * 4))" +repage)
  fi
  # Crop to the drawing, thicken its hair lines, fit it into 600 x 600
  # with a white margin (landscape drawings stay landscape).
  convert -density 120 -background white "$tmp/$name.svg" -flatten \
    "${crop[@]}" -trim +repage -morphology Erode Disk:1.5 -resize 580x580 \
    -bordercolor white -border 10 \
    -strip -quality 88 "$out/$name.jpg"
  echo "$out/$name.jpg"
done
