#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"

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

// One projected sample.
struct SunPoint {
  double x = 0, y = 0;
  bool above = false;    // sun above (and, for plain dials, on the face)
  bool visible = false;  // above and inside the rectangle
  bool on_face = false;  // sun on the side of the plane that carries the dial
};

// Draws the part of the segment prev -> cur inside the rectangle.
void DrawClippedSegment(PenSink& pen, const Rect& r, const SunPoint& prev,
                        const SunPoint& cur);

// Follows a curve given by its points at rising (or falling) values of its
// own parameter (hour angle, day, azimuth), drawing it through the
// clipping rules of DrawClippedSegment, but true to the curve: between two
// given points it inserts points of the curve wherever the chord would
// stray more than the setup's chord tolerance from it, and a line cut at
// the border of the rectangle ends where the curve itself crosses it
// (bisection on the parameter), not where the chord does. `at(t)` gives
// the projected point of parameter t. With `face_rule` false (the altitude
// lines) the border cut does not ask for the sun on the face. A line known
// to be straight (`straight`: the apparent-time, Babylonian and Italian
// lines of the plain dials) is drawn from its given points alone.
template <class Curve>
class CurveTracer {
 public:
  // `s` gives the rectangle the lines are clipped to (`s.clip`) and the
  // chord tolerance (`s.chord_tolerance`), both kept by reference.
  template <class Setup>
  CurveTracer(const Setup& s, PenSink& pen, const Curve& at,
              bool face_rule = true, bool straight = false)
      : clip_(s.clip),
        chord_tolerance_(s.chord_tolerance),
        pen_(pen),
        at_(at),
        face_rule_(face_rule),
        straight_(straight) {}

  ~CurveTracer() { Finish(); }

  // Starts the curve at a point that is not drawn to (the pen stays).
  void Start(double t, const SunPoint& p) {
    started_ = true;
    a_ = {t, p};
    bend_a_ = kUnknown;
  }

  // The next given point; the first one only moves the pen (to `p`, which
  // the caller may have moved, as the date lines do). A segment is drawn
  // once the point after it is known.
  void Add(double t, const SunPoint& p) {
    if (!started_) {
      pen_.MoveTo(p.x, p.y);
      Start(t, p);
      return;
    }
    if (!has_b_) {
      b_ = {t, p};
      has_b_ = true;
      return;
    }
    const double bend_b = Bend(a_, b_, {t, p});
    // The first segment has only the curvature at its end.
    DrawPending(bend_a_ == kUnknown || bend_b == kUnknown
                    ? std::min(bend_a_, bend_b)
                    : (bend_a_ + bend_b) / 2);
    a_ = b_;
    bend_a_ = bend_b;
    b_ = {t, p};
  }

  // Draws what is still pending; call before drawing anything else.
  void Finish() {
    if (has_b_) DrawPending(bend_a_);
    has_b_ = false;
  }

 private:
  struct Given {
    double t = 0;
    SunPoint p;
  };
  static constexpr double kUnknown = 1e300;

  // The curvature of the curve at b, as the second divided difference of
  // three given points (the second derivative by the parameter).
  static double Bend(const Given& a, const Given& b, const Given& c) {
    if (!(a.p.visible && b.p.visible && c.p.visible)) return kUnknown;
    const double h1 = b.t - a.t, h2 = c.t - b.t, h = c.t - a.t;
    if (h1 == 0 || h2 == 0 || h == 0) return kUnknown;
    const double dx = 2 * ((c.p.x - b.p.x) / h2 - (b.p.x - a.p.x) / h1) / h;
    const double dy = 2 * ((c.p.y - b.p.y) / h2 - (b.p.y - a.p.y) / h1) / h;
    return std::hypot(dx, dy);
  }

  // The segment a -> b: a chord bent by f'' strays by about f'' h^2 / 8
  // from its curve; where the curvature at both ends says half the
  // tolerance, the chord is drawn without looking at its middle.
  void DrawPending(double bend) {
    const double h = b_.t - a_.t;
    if (!straight_ && a_.p.visible && b_.p.visible &&
        bend * h * h / 8 < chord_tolerance_) {
      pen_.LineTo(b_.p.x, b_.p.y);
      return;
    }
    Segment(a_.t, a_.p, b_.t, b_.p, 0);
  }

  static constexpr int kMaxDepth = 10;
  static constexpr int kMaxBisections = 60;

  // Distance of m from the segment a-b.
  static double Stray(const SunPoint& m, const SunPoint& a, const SunPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double u = len2 > 0 ? ((m.x - a.x) * dx + (m.y - a.y) * dy) / len2 : 0;
    u = u < 0 ? 0 : (u > 1 ? 1 : u);
    return std::hypot(m.x - a.x - u * dx, m.y - a.y - u * dy);
  }

  // Inside the rectangle the lines are clipped to (hidden there for another
  // reason: the sun off the face, or something standing on it).
  bool InsideClip(const SunPoint& p) const {
    const Rect& r = clip_;
    return r.left <= p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
  }

  // Within half the sheet's size of the sheet.
  bool NearTheSheet(const SunPoint& p) const {
    const Rect& r = clip_;
    const double d = 0.5 * std::max(std::fabs(r.right - r.left),
                                    std::fabs(r.bottom - r.top));
    return p.x > r.left - d && p.x < r.right + d && p.y > r.top - d &&
           p.y < r.bottom + d;
  }

  void Segment(double t0, const SunPoint& p0, double t1, const SunPoint& p1,
               int depth) {
    // A straight line is its own chord: cut at the border by the chord,
    // but where one end lies off the face the chord towards it means
    // nothing, and the last point of the line is searched as for a curve.
    if (straight_ &&
        (p0.visible == p1.visible || (p0.visible ? p1.on_face : p0.on_face))) {
      DrawClippedSegment(pen_, clip_, p0, p1);
      return;
    }
    if (p0.visible && p1.visible) {
      if (depth < kMaxDepth) {
        const double tm = (t0 + t1) / 2;
        const SunPoint m = at_(tm);
        if (!m.visible || Stray(m, p0, p1) > chord_tolerance_) {
          Segment(t0, p0, tm, m, depth + 1);
          Segment(tm, m, t1, p1, depth + 1);
          return;
        }
      }
      pen_.LineTo(p1.x, p1.y);
      return;
    }
    if (!p0.visible && !p1.visible) {
      // Both ends hidden, one beyond the border and one where the sun has
      // left the face, say: where their chord runs across the sheet the
      // curve may come onto it in between (a figure-eight running off the
      // edge and back before the sun sets), so its middle is looked at.
      // Not where both ends lie far off the sheet: there the sun grazes
      // the plane and the chord says nothing of the curve; nor where both
      // lie on it, hidden alike (under what stands on the face, or the sun
      // off the face).
      if (depth >= kMaxDepth || !(p0.on_face || p1.on_face) ||
          (InsideClip(p0) && InsideClip(p1)) ||
          !(NearTheSheet(p0) || NearTheSheet(p1)) ||
          !ClipSegment({p0.x, p0.y}, {p1.x, p1.y}, clip_))
        return;
      const double tm = (t0 + t1) / 2;
      const SunPoint m = at_(tm);
      Segment(t0, p0, tm, m, depth + 1);
      Segment(tm, m, t1, p1, depth + 1);
      return;
    }
    // One end visible: the last visible and the first hidden point of the
    // curve, close together.
    double tv = p0.visible ? t0 : t1, tu = p0.visible ? t1 : t0;
    SunPoint v = p0.visible ? p0 : p1, u = p0.visible ? p1 : p0;
    const double span = std::fabs(t1 - t0);
    for (int k = 0; k < kMaxBisections; ++k) {
      if (std::fabs(tv - tu) <= 1e-12 * span) break;
      const double tm = (tv + tu) / 2;
      const SunPoint m = at_(tm);
      // The chord between the two is true to the curve once its middle
      // lies on it: the border cut of the chord is then one of the curve.
      const bool flat = u.on_face && Stray(m, v, u) < chord_tolerance_ / 4;
      if (m.visible) {
        tv = tm;
        v = m;
      } else {
        tu = tm;
        u = m;
      }
      if (flat && u.on_face) break;
    }
    const bool cut = !face_rule_ || u.on_face;
    // A cut line ends on the border itself: the border point stands for
    // the last visible point of the curve, a fraction of the tolerance
    // away.
    SunPoint end = v;
    if (cut) {
      const Point border = ClipToRectangle({u.x, u.y}, {v.x, v.y}, clip_);
      end.x = border.x;
      end.y = border.y;
    }
    if (p0.visible) {
      Segment(t0, p0, tv, end, depth + 1);
    } else {
      pen_.MoveTo(end.x, end.y);
      Segment(tv, end, t1, p1, depth + 1);
    }
  }

  const Rect& clip_;
  const double& chord_tolerance_;
  PenSink& pen_;
  const Curve& at_;
  bool face_rule_;
  bool straight_;
  bool started_ = false;
  bool has_b_ = false;
  Given a_, b_;
  double bend_a_ = kUnknown;
};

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
  void BeginCutOutline() override { inner_.BeginCutOutline(); }
  void EndCutOutline() override { inner_.EndCutOutline(); }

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
  void BeginCutOutline() override { inner_.BeginCutOutline(); }
  void EndCutOutline() override { inner_.EndCutOutline(); }
  const std::optional<Point>& first() const { return first_; }
  const std::optional<Point>& last() const { return last_; }

 private:
  PenSink& inner_;
  std::optional<Point> first_, last_;
};

}  // namespace lumtar::dials
