#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "dials/kit/pen_sink.h"
#include "dials/planar/planar_geometry.h"

namespace lumtar::dials {

// Traces a curve given point by point, for the dials whose lines are
// curves on a developed surface (millimetres at true size).
//
// The curve is a function of one parameter (a date, an hour angle, a
// declination). Each sample says whether the point exists and a margin
// that is positive where the point is visible and crosses zero
// continuously at the edges (the horizon, the far edge of the scale).
// Between the given parameters the tracer subdivides until each chord
// stays within `tolerance_mm` of the curve; where the visibility changes
// it finds the edge by bisection on the parameter, so a line ends on the
// curve exactly at the edge, not on a chord; where two neighbouring
// points lie more than `jump_mm` apart (the seam of an unrolled cylinder)
// the line is broken there. Bounded: at most 2^kMaxDepth pieces per step.
struct CurveSample {
  bool defined = false;
  Point p{};  // millimetres
  // > 0 where visible; given also where the point is not defined, when
  // it can be, so that the edge is found by interpolating the margin.
  double margin = 0;
  // An upper bound of the margin that changes by at most
  // TraceLimits::bound_rate per unit of the parameter (the sun's altitude
  // along a line whose altitude cannot change faster): where it is
  // negative at both ends of a step and cannot climb above zero between
  // them, the step holds no visible point and is not searched.
  double bound = std::numeric_limits<double>::infinity();
};

using CurveFunction = std::function<CurveSample(double)>;

struct TraceLimits {
  double tolerance_mm = 0.03;
  double jump_mm = 1e9;
  // The largest change of CurveSample::bound per unit of the parameter.
  double bound_rate = std::numeric_limits<double>::infinity();
};

// Sends the visible pieces of the curve to `pen` (MoveTo at each start,
// LineTo along it) in millimetres. Returns the number of points drawn.
int TraceCurve(const CurveFunction& f, const std::vector<double>& params,
               const TraceLimits& limits, PenSink& pen);

// The parameters from `a` to `b` in steps of `step`, the last step
// shortened to end exactly at `b` (at most 100000 values).
std::vector<double> Steps(double a, double b, double step);

// Passes line work given in millimetres of a dial frame (x right, y up) on
// to a pen in device units: device = origin + (x, -y) * units_per_mm.
class MmToDevicePen : public PenSink {
 public:
  MmToDevicePen(PenSink& inner, Point origin, double units_per_mm)
      : inner_(inner), origin_(origin), k_(units_per_mm) {}
  void BeginLine(LineRole role, double value, const char* label) override {
    inner_.BeginLine(role, value, label);
  }
  void MoveTo(double x, double y) override {
    inner_.MoveTo(origin_.x + x * k_, origin_.y - y * k_);
  }
  void LineTo(double x, double y) override {
    inner_.LineTo(origin_.x + x * k_, origin_.y - y * k_);
  }
  void Mark(double x, double y, bool filled) override {
    inner_.Mark(origin_.x + x * k_, origin_.y - y * k_, filled);
  }

 private:
  PenSink& inner_;
  Point origin_;
  double k_;
};

// Records, per line, the first point drawn (for the hour numbers).
class FirstPointPen : public PenSink {
 public:
  explicit FirstPointPen(PenSink& inner) : inner_(inner) {}
  void BeginLine(LineRole role, double value, const char* label) override {
    first_.reset();
    last_.reset();
    inner_.BeginLine(role, value, label);
  }
  void MoveTo(double x, double y) override {
    if (!first_) first_ = Point{x, y};
    last_ = Point{x, y};
    inner_.MoveTo(x, y);
  }
  void LineTo(double x, double y) override {
    if (!first_) first_ = Point{x, y};
    last_ = Point{x, y};
    inner_.LineTo(x, y);
  }
  void Mark(double x, double y, bool filled) override {
    inner_.Mark(x, y, filled);
  }
  const std::optional<Point>& first() const { return first_; }
  const std::optional<Point>& last() const { return last_; }

 private:
  PenSink& inner_;
  std::optional<Point> first_, last_;
};

}  // namespace lumtar::dials
