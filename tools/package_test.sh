#!/usr/bin/env bash
# The Debian package from end to end: builds it (`make package`, reusing
# the build folder), installs it with apt-get, runs the installed programs
# from another folder, checks the desktop entry, the AppStream data, the
# manual pages and the bash completion, starts the desktop program the way
# its menu entry does, removes the package and checks that nothing of it
# is left. Installs and removes packages: needs root or sudo.
#   tools/package_test.sh
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package_test: $*" >&2
  exit 1
}
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || fail "needs root or sudo"
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

make package
debs=(lumtar_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found: ${debs[*]}"
deb=$(realpath "${debs[0]}")
app_id=$(sed -n 's/^set(LUMTAR_APP_ID \(.*\))$/\1/p' CMakeLists.txt)
[ -n "$app_id" ] || fail "no LUMTAR_APP_ID in CMakeLists.txt"

# The files the package holds (its folders of its own are checked too).
mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}')
own_folders=(/usr/share/doc/lumtar)

if dpkg-query -W -f='${Status}' lumtar 2>/dev/null | grep -q 'ok installed'; then
  echo "package_test: removing the lumtar package installed before"
  $sudo apt-get remove -y lumtar >/dev/null
fi

work=$(mktemp -d /tmp/lumtar_package_test_XXXXXX)
cleanup() {
  rm -rf "$work"
  if dpkg-query -W -f='${Status}' lumtar 2>/dev/null | grep -q 'ok installed'; then
    $sudo apt-get remove -y lumtar >/dev/null || true
  fi
}
trap cleanup EXIT

$sudo apt-get install -y "$deb"

[ "$(command -v lumtar-cli)" = /usr/bin/lumtar-cli ] || fail "lumtar-cli not in /usr/bin"
[ "$(command -v lumtar)" = /usr/bin/lumtar ] || fail "lumtar not in /usr/bin"
# Every file of the package is in place, except where dpkg's own settings
# leave paths out (minimal images often drop manual pages and docs).
mapfile -t installed < <(dpkg -L lumtar)
for f in "${files[@]}"; do
  if printf '%s\n' "${installed[@]}" | grep -qxF "$f"; then
    [ -e "$f" ] || fail "$f missing after the install"
  else
    echo "package_test: $f left out by dpkg's settings"
  fi
done

# The version the package and the program give.
version=$(dpkg-query -W -f='${Version}' lumtar)
[ "$(lumtar-cli --version)" = "lumtar-cli ${version%-*}" ] ||
  fail "lumtar-cli --version says '$(lumtar-cli --version)', the package $version"

# A drawing, from a folder that has nothing to do with the program.
(
  cd "$work"
  lumtar-cli draw --format svg -o x.svg
  head -c 200 x.svg | grep -q '<svg' || fail "x.svg is no SVG drawing"
  [ "$(stat -c %s x.svg)" -gt 10000 ] || fail "x.svg is nearly empty"
  # The print shop's PDF (the sheet at true size, fonts embedded through
  # the installed cairo and fonts) and the web's PNG.
  lumtar-cli draw --format pdf -o x.pdf
  head -c 5 x.pdf | grep -q '%PDF-' || fail "x.pdf is no PDF file"
  grep -aq '/MediaBox \[ 0 0 1162\.20' x.pdf || fail "x.pdf is not 410 mm wide"
  grep -aq '/FontFile' x.pdf || fail "x.pdf embeds no font"
  lumtar-cli draw --format png --dpi 100 -o x.png
  [ "$(head -c 8 x.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "x.png is no PNG image"
  # IHDR: the width 410 mm x 100 / 25.4 = 1614 pixels (0x64e).
  [ "$(od -An -tx1 -j16 -N4 x.png | tr -d ' \n')" = 0000064e ] ||
    fail "x.png is not 1614 pixels wide"
)

# The desktop entry, the AppStream data and the icon they name.
desktop=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
report=$(desktop-file-validate "$desktop" 2>&1) ||
  fail "desktop-file-validate: $report"
if grep -E 'error|warning' <<<"$report"; then
  fail "desktop-file-validate complains about $desktop"
fi
appstreamcli validate --no-net --pedantic --strict "$metainfo" ||
  fail "appstreamcli validate rejects $metainfo"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
  [ -f "/usr/share/icons/hicolor/$size/apps/$icon.png" ] ||
    fail "no $size icon named $icon"
done
[ -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "no scalable icon named $icon"

# Manual pages (where installed, and man and groff are there) and the
# completion.
for page in lumtar lumtar-cli; do
  file=/usr/share/man/man1/$page.1.gz
  if [ ! -e "$file" ] || ! command -v man >/dev/null ||
    ! command -v groff >/dev/null; then
    echo "package_test: $page(1) not checked (no page, man or groff)"
    continue
  fi
  [ "$(man -w "$page")" = "$file" ] || fail "man cannot find $page(1)"
  warnings=$(zcat "$file" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page(1): $warnings"
done
completion=$(bash -c 'source /usr/share/bash-completion/completions/lumtar-cli
  COMP_WORDS=(lumtar-cli draw --format ""); COMP_CWORD=3; _lumtar_cli
  echo "${COMPREPLY[*]}"')
[ "$completion" = "svg pdf png hpgl dxf coords" ] ||
  fail "bash completion of draw --format gives '$completion'"

# The desktop program as its menu entry starts it, on the offscreen
# platform, for a user whose settings folder is empty: it must come up and
# keep running (it waits for an answer about lum.ini), keep its settings in
# the user's folder and write nothing beside the program.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
mkdir -p "$work/config"
status=0
(cd "$work" && env -u LUMTAR_HOME XDG_CONFIG_HOME="$work/config" \
  QT_QPA_PLATFORM=offscreen timeout 5 $exec_line) >/dev/null 2>&1 ||
  status=$?
[ "$status" -eq 124 ] || fail "'$exec_line' stopped with status $status"
[ -d "$work/config/lumtar" ] || fail "no settings folder $work/config/lumtar"
[ ! -e /usr/bin/lum.ini ] || fail "the program wrote /usr/bin/lum.ini"

$sudo apt-get remove -y lumtar
if dpkg-query -W -f='${Status}' lumtar 2>/dev/null | grep -q 'ok installed'; then
  fail "lumtar still installed after apt-get remove"
fi
for f in "${files[@]}" "${own_folders[@]}"; do
  [ ! -e "$f" ] || fail "$f left after apt-get remove"
done
echo "package_test: $(basename "$deb") installed, used and removed cleanly"
