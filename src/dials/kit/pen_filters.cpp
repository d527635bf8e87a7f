/*
 * ClipPen and HidePen sit between the sampling code and another pen and leave out the line work
 * outside a rectangle or inside a covered area. Each remembers where the traced line stands, so
 * every segment can be judged from its two ends. Each also restarts its move state at BeginLine,
 * so the first visible piece of every line begins with a move.
 */
#include "dials/kit/pen_filters.h"

namespace lumtar::dials {

void ClipPen::BeginLine(LineRole role, double value, const char* label) {
  inner_.BeginLine(role, value, label);
  // The inner pen may still stand at the end of the previous line, so the next visible piece must
  // start with a move.
  inner_valid_ = false;
}

void ClipPen::MoveTo(double x, double y) { at_ = {x, y}; }

void ClipPen::LineTo(double x, double y) {
  const Point to{x, y};
  const auto part = ClipSegment(at_, to, rect_);
  at_ = to;
  if (!part) return;
  const auto [a, b] = *part;
  // A piece that starts exactly where the last one ended continues the run. A piece that comes
  // back after leaving the rectangle starts with a move.
  if (!inner_valid_ || a.x != inner_at_.x || a.y != inner_at_.y)
    inner_.MoveTo(a.x, a.y);
  inner_.LineTo(b.x, b.y);
  inner_at_ = b;
  inner_valid_ = true;
}

void ClipPen::Mark(double x, double y, bool filled) {
  if (x < rect_.left || x > rect_.right || y < rect_.top || y > rect_.bottom)
    return;
  inner_.Mark(x, y, filled);
}

void HidePen::BeginLine(LineRole role, double value, const char* label) {
  inner_.BeginLine(role, value, label);
  at_valid_ = false;
}

void HidePen::MoveTo(double x, double y) {
  at_ = {x, y};
  at_valid_ = true;
  at_hidden_ = hidden_(at_);
  if (!at_hidden_) inner_.MoveTo(x, y);
}

void HidePen::LineTo(double x, double y) {
  // A LineTo with no MoveTo since BeginLine acts as the line's starting point.
  if (!at_valid_) {
    MoveTo(x, y);
    return;
  }
  const Point to{x, y};
  const bool to_hidden = hidden_(to);
  if (!at_hidden_ && !to_hidden) {
    inner_.LineTo(x, y);
  } else if (!at_hidden_) {
    const Point b = Border(at_, to);
    inner_.LineTo(b.x, b.y);
  } else if (!to_hidden) {
    const Point b = Border(to, at_);
    inner_.MoveTo(b.x, b.y);
    inner_.LineTo(x, y);
  }
  at_ = to;
  at_hidden_ = to_hidden;
}

void HidePen::Mark(double x, double y, bool filled) {
  if (!hidden_({x, y})) inner_.Mark(x, y, filled);
}

Point HidePen::Border(Point outside, Point inside) const {
  // Bisection along the segment; the result stays on the outer side.
  double lo = 0, hi = 1;
  // Thirty halvings narrow the crossing to 2^-30 (about 9.3e-10) of the segment. Returning lo
  // keeps the point on the visible side.
  for (int k = 0; k < 30; ++k) {
    const double mid = (lo + hi) / 2;
    const Point p{outside.x + mid * (inside.x - outside.x),
                  outside.y + mid * (inside.y - outside.y)};
    if (hidden_(p))
      hi = mid;
    else
      lo = mid;
  }
  return {outside.x + lo * (inside.x - outside.x),
          outside.y + lo * (inside.y - outside.y)};
}

}  // namespace lumtar::dials
