#pragma once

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
