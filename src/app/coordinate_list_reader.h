#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dials/kit/geometry.h"

namespace lumtar::app {

// Reads a coordinate list back from its text, as the construction writes
// it or a maker edited it: an optional header ended by the line
// "Coordinates of the lines in mm ..." (either language), then blocks,
// each a name line followed by one point per line ("x y", millimetres,
// "." as decimal separator), blocks parted by empty lines. The text may be
// UTF-8 or Windows-1252; lines may end in CR LF, LF or CR.

struct ListBlock {
  std::string name;  // as written, UTF-8, e.g. "apparent time 14:30"
  int line = 0;      // line number of the name, 1 = the first line
  std::vector<dials::Point> points;  // mm from the gnomon foot
};

struct ListReading {
  std::vector<ListBlock> blocks;
  // The header: the lines before the one that states origin and axes,
  // trimmed, UTF-8 (empty for a list without it).
  std::vector<std::string> header;
  // 0 for a well-formed list; otherwise the number of the offending line
  // and one sentence saying what is wrong there.
  int error_line = 0;
  std::string error;
};

// A list is not well-formed when a point line does not hold exactly two
// numbers, points come before any block name, a block name has no points,
// a coordinate is beyond 1,000,000 mm, or the list holds no block at all.
ListReading ReadCoordinateList(std::string_view text);

// A decimal number as the list writes it: optional sign, digits with at
// most one ".", no exponent; whatever the locale.
std::optional<double> ParseListNumber(std::string_view word);

}  // namespace lumtar::app
