#pragma once

#include <cmath>

#include "model/model.h"

namespace lumtar::dials {

// A vector of three dimensions, the one of every shadow simulator and 3-D
// construction. Its frame is its user's, stated where it is used: the
// horizon frame (x south, y west, z up) of the planar, azimuthal,
// compressed and mean-time dials, (x east, y north, z up) of the altitude
// dials and the Sawyer decliner, or an instrument's own axes.
struct Vec {
  double x, y, z;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
inline double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// `a` scaled to length 1; the zero vector stays as it is.
inline Vec Unit(Vec a) {
  const double n = std::sqrt(Dot(a, a));
  return n > 0 ? (1 / n) * a : a;
}

// The face of a planar dial in the horizon frame (x south, y west, z up):
// its outward normal, and its axes x (to the right) and y (up the face) as
// the drawing's axes run, seen from in front.
struct PlaneBasis {
  Vec normal, x_axis, y_axis;
};

// The face inclined by `inclination` degrees from the horizontal, its
// normal turned to the azimuth `declination` (degrees, 0 south, west
// positive).
PlaneBasis PlaneBasisOf(double inclination, double declination);

// The face of the model's planar kind: 'h' horizontal, 'v' vertical and
// 'i' inclined by Inclination, the walls turned by WallDeclination.
PlaneBasis PlanarFaceBasis(const model::Model& model);

}  // namespace lumtar::dials
