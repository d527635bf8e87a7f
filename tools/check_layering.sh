#!/usr/bin/env bash
# Checks the include lines of src/ against the layers of the core: a folder
# includes only folders of lower layers, never one beside it or above it.
# Inside dials/, kit/ includes only kit/; a family folder includes kit/ and
# itself (the compressed and mean-time dials also planar/); outside dials/
# only kit/ and a family's public header, dials/<family>/<family>.h, are
# included. Prints every include that breaks a rule and fails if there is
# one.
#
#   tools/check_layering.sh [source-root]      (default: src beside tools/)
set -euo pipefail

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}
[[ -d $root/dials/kit ]] || {
  echo "check_layering: no dials/kit/ below $root" >&2
  exit 2
}

# The layer of each folder of src/, lowest first; folders of one layer
# stand beside each other and do not include each other.
declare -A layer=(
  [texts]=0
  [platform]=1 [model]=1
  [astro]=2
  [output]=3
  [outlines]=4
  [dials]=5 [tables]=5 [terrain]=5
  [app]=6
  [cli]=7 [gui]=7
  # The browser page's binding reuses the command-line tool's verify report
  # and JSON writer rather than a second copy of them.
  [web]=8
)

# Families that may use another family, and which.
declare -A may_use=(
  [compressed]=planar
  [mean_time]=planar
)

faults=0
fault() {
  if [[ $2 == - ]]; then
    echo "$1: $3"
  else
    echo "$1: includes \"$2\": $3"
  fi
  faults=$((faults + 1))
}

while IFS= read -r file; do
  rel=${file#"$root"/}
  folder=${rel%%/*}
  [[ -n ${layer[$folder]+x} ]] || {
    fault "$rel" "-" "folder $folder has no layer"
    continue
  }
  family=
  if [[ $folder == dials ]]; then
    family=${rel#dials/}
    if [[ $family != */* ]]; then
      fault "$rel" "-" "dials/ holds only kit/ and family folders"
      family=
    else
      family=${family%%/*}
    fi
  fi
  while IFS= read -r target; do
    to=${target%%/*}
    if [[ $target != */* ]]; then
      fault "$rel" "$target" "an include names its folder"
      continue
    fi
    if [[ -z ${layer[$to]+x} ]]; then
      fault "$rel" "$target" "folder $to has no layer"
      continue
    fi
    if [[ $to != "$folder" ]]; then
      if ((layer[$to] >= layer[$folder])); then
        fault "$rel" "$target" "$to is not below $folder"
      elif [[ $to == dials ]]; then
        # From above: kit/ or a family's public header only.
        local_path=${target#dials/}
        fam=${local_path%%/*}
        if [[ $fam != kit && $local_path != "$fam/$fam.h" ]]; then
          fault "$rel" "$target" "inner file of family $fam"
        fi
      fi
      continue
    fi
    [[ $folder == dials ]] || continue
    local_path=${target#dials/}
    fam=${local_path%%/*}
    if [[ $local_path != */* ]]; then
      fault "$rel" "$target" "dials/ holds only kit/ and family folders"
    elif [[ -z $family ]]; then
      fault "$rel" "$target" "a dials file lies outside kit/ and the families"
    elif [[ $family == kit ]]; then
      [[ $fam == kit ]] || fault "$rel" "$target" "kit/ includes a family"
    elif [[ $fam != kit && $fam != "$family" &&
            " ${may_use[$family]:-} " != *" $fam "* ]]; then
      fault "$rel" "$target" "family $family includes family $fam"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if ((faults > 0)); then
  echo "check_layering: $faults include(s) against the layers"
  exit 1
fi
echo "check_layering: every include of $root points down"
