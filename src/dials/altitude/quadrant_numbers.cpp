#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dials/altitude/quadrant.h"

namespace lumtar::dials {

Point HourNumberPlace(const std::vector<Point>& line, double inset, Rect box,
                      const std::vector<double>& arcs,
                      std::vector<Rect>& taken) {
  if (line.empty()) return {0, 0};
  // The line's points from its inner end outward.
  std::vector<Point> out = line;
  std::sort(out.begin(), out.end(), [](const Point& a, const Point& b) {
    return std::hypot(a.x, a.y) < std::hypot(b.x, b.y);
  });
  const auto inside = [&](const Point& p) {
    const double r = std::hypot(p.x, p.y);
    const double k = r > 0 ? std::max(r - inset, 0.0) / r : 1;
    return Point{p.x * k, p.y * k};
  };
  const auto box_at = [&](const Point& a) {
    return Rect{a.x + box.left, a.y + box.top, a.x + box.right,
                a.y + box.bottom};
  };
  const auto free = [&](const Rect& b) {
    return std::none_of(taken.begin(), taken.end(), [&](const Rect& t) {
      return b.left < t.right && t.left < b.right && b.top < t.bottom &&
             t.top < b.bottom;
    });
  };
  // A box off the apex's axes: its nearest and farthest corners bound it.
  const auto clear_of_arcs = [&](const Rect& b) {
    double near = std::numeric_limits<double>::infinity(), far = 0;
    for (const double x : {b.left, b.right})
      for (const double y : {b.top, b.bottom}) {
        near = std::min(near, std::hypot(x, y));
        far = std::max(far, std::hypot(x, y));
      }
    return std::none_of(arcs.begin(), arcs.end(),
                        [&](double r) { return r > near && r < far; });
  };
  // Steps of about half a millimetre along the line.
  Point place = inside(out.front());
  Point last = out.front();
  bool found = free(box_at(place));
  for (std::size_t i = 1; i < out.size() && !found; ++i) {
    const Point a = out[i - 1], b = out[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int n = std::max(1, static_cast<int>(std::ceil(length / 0.5)));
    for (int k = 1; k <= n && !found; ++k) {
      last = {a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
      const Point at = inside(last);
      if (free(box_at(at)) && clear_of_arcs(box_at(at))) {
        place = at;
        found = true;
      }
    }
  }
  // No room anywhere along the line: at its inner end, as always.
  if (!found) place = inside(out.front());
  taken.push_back(box_at(place));
  return place;
}

std::vector<double> QuadrantArcRadii(const model::Model& model,
                                     const QuadrantPlan& plan,
                                     const QuadrantPanel& panel) {
  std::vector<double> radii;
  if (plan.layout == QuadrantLayout::kGunter) {
    const QuadrantScale scale = ScaleOf(plan, panel, model);
    for (const GunterParallel& p : GunterParallels(model))
      radii.push_back(scale.RadiusOfDeclination(p.declination));
    return radii;
  }
  radii = {plan.radius_mm / 2, plan.radius_mm};
  for (const QuadrantMark& mk : QuadrantMarks(model, plan, panel))
    if (mk.major && !mk.on_x_edge) radii.push_back(mk.radius);
  return radii;
}

}  // namespace lumtar::dials
