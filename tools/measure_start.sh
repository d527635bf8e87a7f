#!/usr/bin/env bash
# Starts the desktop program several times on Qt's offscreen platform and
# reports, per run and as the median, the time from launching the process
# to the line it writes when its main window is first painted ("outside":
# measured here, with loading the program) and the time the program itself
# reports from entering main ("inside").
#
#   tools/measure_start.sh [path/to/lumtar] [runs]
#
# Each run gets an empty program directory (LUMTAR_HOME), so no settings
# file of the user is read.
set -euo pipefail

bin=${1:-build/src/gui/lumtar}
runs=${2:-5}
if [[ ! -x $bin ]]; then
  echo "measure_start: no program at $bin" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

outside=()
inside=()
for ((i = 1; i <= runs; i++)); do
  home=$work/home$i
  mkdir -p "$home"
  fifo=$work/stderr$i
  mkfifo "$fifo"
  t0=$(date +%s%N)
  LUMTAR_HOME=$home QT_QPA_PLATFORM=offscreen "$bin" 2>"$fifo" >/dev/null &
  pid=$!
  t1=
  ms=
  while IFS= read -r -t 30 line; do
    if [[ $line =~ painted\ ([0-9]+)\ ms ]]; then
      t1=$(date +%s%N)
      ms=${BASH_REMATCH[1]}
      break
    fi
  done <"$fifo"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [[ -z $t1 ]]; then
    echo "measure_start: run $i: no first paint within 30 s" >&2
    exit 1
  fi
  o=$(((t1 - t0) / 1000000))
  outside+=("$o")
  inside+=("$ms")
  echo "run $i: ${o} ms from launch, ${ms} ms from main"
done
echo "median: $(printf '%s\n' "${outside[@]}" | median) ms from launch," \
  "$(printf '%s\n' "${inside[@]}" | median) ms from main"
