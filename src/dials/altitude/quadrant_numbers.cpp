/*
 * Supplies the geometry for placing hour numbers on a quadrant: a path of candidate places along
 * an hour line, pulled in toward the apex, a test that a label box crosses no drawn arc, and the
 * radii of those arcs. All work in quadrant mm about the apex.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dials/altitude/quadrant.h"

namespace lumtar::dials {

std::vector<Point> HourNumberPath(const std::vector<Point>& line,
                                  double inset) {
  std::vector<Point> out = line;
  // Ordered by distance from the apex, so the path runs from the line's inner end outwards
  // whatever the tracing direction.
  std::sort(out.begin(), out.end(), [](const Point& a, const Point& b) {
    return std::hypot(a.x, a.y) < std::hypot(b.x, b.y);
  });
  const auto inside = [&](const Point& p) {
    const double r = std::hypot(p.x, p.y);
    // Each point moves inset mm toward the apex along its radius, stopping at the apex; the apex
    // itself stays put.
    const double k = r > 0 ? std::max(r - inset, 0.0) / r : 1;
    return Point{p.x * k, p.y * k};
  };
  std::vector<Point> path;
  if (out.empty()) return path;
  path.push_back(inside(out.front()));
  for (std::size_t i = 1; i < out.size(); ++i) {
    const Point a = out[i - 1], b = out[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Steps of at most 0.5 mm: a 1.2 mm gap gives n = 3, a point every 0.4 mm.
    const int n = std::max(1, static_cast<int>(std::ceil(length / 0.5)));
    for (int k = 1; k <= n; ++k)
      path.push_back(
          inside({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n}));
  }
  return path;
}

bool ClearOfArcs(const Rect& box, const std::vector<double>& arcs) {
  // A box off the apex's axes: its nearest and farthest corners bound it.
  double near = std::numeric_limits<double>::infinity(), far = 0;
  for (const double x : {box.left, box.right})
    for (const double y : {box.top, box.bottom}) {
      near = std::min(near, std::hypot(x, y));
      far = std::max(far, std::hypot(x, y));
    }
  // Strict bounds: an arc that only touches the nearest or farthest corner counts as clear.
  return std::none_of(arcs.begin(), arcs.end(),
                      [&](double r) { return r > near && r < far; });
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
  // The half-radius arc and the limb, plus each major mark's arc drawn across the y edge; marks on
  // the x edge draw no arc.
  radii = {plan.radius_mm / 2, plan.radius_mm};
  for (const QuadrantMark& mk : QuadrantMarks(model, plan, panel))
    if (mk.major && !mk.on_x_edge) radii.push_back(mk.radius);
  return radii;
}

}  // namespace lumtar::dials
