#pragma once

#include <limits>

namespace lumtar::app {

// The accepted values of a model field. Each field's range is in its row of
// the field table (field_table.h), which the settings reader, "--set" and
// the range checks read, so a value that the one accepts the other accepts
// too. Where the dialogs accept a value on one page and refuse it on
// another, the range is the union of the pages. Every bound is exact at the
// number of decimals the settings file keeps for the field, so a value in
// range stays in range when it is written and read.
struct ValueRange {
  double min;
  double max;
  constexpr bool Contains(double v) const { return v >= min && v <= max; }
};

namespace ranges {

inline constexpr double kAny = std::numeric_limits<double>::max();
inline constexpr ValueRange kUnbounded{-kAny, kAny};

// The ranges of the model's fields are the rows of the field table
// (field_table.h); here are the ranges that several rows share and those
// of the parameter pages that accept less than the field holds.

// Interval indexes of the hour lines: 60, 30, 20, 15, 10 minutes.
inline constexpr ValueRange kHourInterval{0, 4};
// A colour 0x00BBGGRR.
inline constexpr ValueRange kColour{0, 0xFFFFFF};

// Gnomon heights of the planar [3, 120] and Sawyer [5, 200] pages and the
// cone height [5, 500] (the field holds (0, 500]).
inline constexpr ValueRange kPlanarGnomonHeight{3, 120};
inline constexpr ValueRange kSawyerGnomonHeight{5, 200};
inline constexpr ValueRange kConeHeight{5, 500};
// The page accepts [9, 100]; the kind dialog derives smaller lengths from
// the diameter.
inline constexpr ValueRange kHabermelGnomonPage{9, 100};
// The cone page adds 180 to a negative entry (the field holds [1, 180]).
inline constexpr ValueRange kConeAxisInclinationPage{-175, 175};

}  // namespace ranges

// Umbrella dials stand on these planes.
inline constexpr char kUmbrellaPlaneLetters[] = "hiv";

}  // namespace lumtar::app
