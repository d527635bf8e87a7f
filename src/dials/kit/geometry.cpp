#include "dials/kit/geometry.h"

#include <cmath>

#include "astro/pascal_math.h"

namespace lumtar::dials {

double Guard(double v, int k) {
  const double limit = std::pow(10.0, -k);
  return std::fabs(v) < limit ? (astro::Sign(v) + 0.2) * limit : v;
}

Point ClipToRectangle(Point outside, Point inside, const Rect& r) {
  const bool inside_ok = inside.x >= r.left && inside.x <= r.right &&
                         inside.y >= r.top && inside.y <= r.bottom;
  if (!inside_ok) return outside;
  Point p = outside;
  if (p.x < r.left || p.x > r.right) {
    const double edge = p.x < r.left ? r.left : r.right;
    const double d = Guard(p.x - inside.x, 6);
    p.y = inside.y + (p.y - inside.y) * (edge - inside.x) / d;
    p.x = edge;
  }
  if (p.y < r.top || p.y > r.bottom) {
    const double edge = p.y < r.top ? r.top : r.bottom;
    const double d = Guard(p.y - inside.y, 6);
    p.x = inside.x + (p.x - inside.x) * (edge - inside.y) / d;
    p.y = edge;
  }
  return p;
}

std::optional<std::pair<Point, Point>> ClipSegment(Point a, Point b,
                                                   const Rect& r) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
      !std::isfinite(b.y))
    return std::nullopt;
  // Both ends inside: the edge tests below would give t0 = 0 and t1 = 1
  // (rounding is monotonic, so no quotient falls inside (0, 1)), that is
  // the segment itself; most segments of a construction are such.
  const auto inside = [&r](Point p) {
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
  };
  if (inside(a) && inside(b)) return std::make_pair(a, b);
  // The part a + t (b - a), t0 <= t <= t1, inside every edge. Each
  // crossing keeps t and 1 - t, both from the ends' own distances to the
  // edge, and a point is placed from the end nearer to it: an end far off
  // (a line that runs to infinity) would otherwise leave t1 rounded to 1
  // and the other end uncut.
  struct Crossing {
    double t, rest;  // rest = 1 - t
  };
  // Whether c lies further along than d: by the rest where it tells them
  // apart (t near 1 rounds, 1 - t does not), else by t.
  const auto later = [](const Crossing& c, const Crossing& d) {
    return c.rest != d.rest ? c.rest < d.rest : c.t > d.t;
  };
  Crossing enter{0, 1}, leave{1, 0};
  // fa, fb: how far a and b lie inside the edge (negative outside).
  const auto edge = [&](double fa, double fb) {
    if (fa >= 0 && fb >= 0) return true;
    if (fa < 0 && fb < 0) return false;
    const double span = fa - fb;
    const Crossing c{fa / span, -fb / span};
    if (fa < 0) {
      if (later(c, enter)) enter = c;
    } else if (later(leave, c)) {
      leave = c;
    }
    return true;
  };
  if (!edge(a.x - r.left, b.x - r.left) ||
      !edge(r.right - a.x, r.right - b.x) || !edge(a.y - r.top, b.y - r.top) ||
      !edge(r.bottom - a.y, r.bottom - b.y) || later(enter, leave))
    return std::nullopt;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const auto at = [&](const Crossing& c) {
    return c.t <= 0.5 ? Point{a.x + c.t * dx, a.y + c.t * dy}
                      : Point{b.x - c.rest * dx, b.y - c.rest * dy};
  };
  // No crossing leaves an end as it is.
  const Point p = enter.t == 0 ? a : at(enter);
  const Point q = leave.rest == 0 ? b : at(leave);
  return std::make_pair(p, q);
}

}  // namespace lumtar::dials
