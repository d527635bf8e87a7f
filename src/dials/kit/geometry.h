#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace lumtar::dials {

// Points and rectangles of a drawing, in the units of its device or in
// millimetres of its frame, x to the right; which way y runs is the
// user's (device units: downward).

struct Rect {
  double left, top, right, bottom;
};

struct Point {
  double x, y;
};

// A sheet of millimetres from its top-left corner, y downward, placed on
// a device: device = (ox, oy) + u * mm.
struct Sheet {
  double ox = 0, oy = 0;  // device position of sheet mm (0, 0)
  double u = 1;           // device units per mm
  double text_mm = 3;     // label height
  double X(double x) const { return ox + u * x; }
  double Y(double y) const { return oy + u * y; }
};

// A coordinate in device units rounded to the nearest integer, halves
// away from zero (as lround, without the library call: the whole part of
// |v| <= 1e7 converts exactly and the fraction left over is exact too).
// Device coordinates become integers only within +-1e7; not a number
// gives 0.
inline int ToDevice(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::clamp(v, -1e7, 1e7);
  const int whole = static_cast<int>(v);  // towards zero
  const double fraction = v - whole;
  return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

// A value of magnitude below 10^-k becomes (sign + 0.2) 10^-k, so that it
// keeps a side and later divisions stay finite.
double Guard(double v, int k);

// The point where the segment from `inside` to `outside` meets the closed
// rectangle (at most one adjustment per axis). When `inside` is itself
// outside, `outside` is returned unchanged.
Point ClipToRectangle(Point outside, Point inside, const Rect& r);

// The part of the segment a -> b inside the closed rectangle, in the same
// direction; nullopt when none of it is inside. Pure.
std::optional<std::pair<Point, Point>> ClipSegment(Point a, Point b,
                                                   const Rect& r);

}  // namespace lumtar::dials
