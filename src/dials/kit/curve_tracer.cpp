#include "dials/kit/curve_tracer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumtar::dials {

namespace {

constexpr int kMaxDepth = 22;
constexpr int kEdgeSteps = 60;  // steps to an edge at most
// Chords longer than this (mm) are halved.
constexpr double kLongestChordMm = 20;

bool Visible(const CurveSample& s) { return s.defined && s.margin > 0; }

// Whether the margin of an invisible point can place the edge by
// interpolation (not where the point is invisible for another reason).
bool Usable(double margin) { return std::isfinite(margin) && margin <= 0; }

// Lengths on a drawing never overflow a square.
double Distance(Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Distance of p from the segment a-b, and where along it p lies (0 at a,
// 1 at b).
struct ChordPlace {
  double distance;
  double along;
};
ChordPlace PlaceOnChord(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  if (l2 <= 0) return {Distance(p, a), 0.5};
  double u = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
  u = u < 0 ? 0 : (u > 1 ? 1 : u);
  return {Distance(p, {a.x + u * dx, a.y + u * dy}), u};
}

class Tracer {
 public:
  Tracer(const CurveFunction& f, const TraceLimits& limits, PenSink& pen)
      : f_(f), limits_(limits), pen_(pen) {}

  void Start(const CurveSample& s) {
    if (Visible(s)) Move(s.p);
  }

  // The piece from a to b; the pen stands at sa when sa is visible.
  void Piece(double a, const CurveSample& sa, double b, const CurveSample& sb,
             int depth) {
    const bool va = Visible(sa), vb = Visible(sb);
    if (va && vb) {
      const double m = (a + b) / 2;
      const CurveSample sm = f_(m);
      const double chord = Distance(sa.p, sb.p);
      // The midpoint is drawn too, so the two half chords leave the curve
      // by about a quarter of the midpoint's distance from the whole
      // chord; a path through the midpoint much longer than the chord
      // means a fold or a sharp turn the midpoint alone would not show.
      const double detour = Distance(sa.p, sm.p) + Distance(sm.p, sb.p) - chord;
      const ChordPlace place = PlaceOnChord(sm.p, sa.p, sb.p);
      // Where the point moves unevenly along the curve the middle of the
      // step lies off the middle of the chord, and the curve strays most
      // elsewhere: an arc that strays by d at its middle strays by
      // 4 d u (1 - u) at the share u of the chord.
      const double u = place.along;
      const double off = place.distance / std::max(4 * u * (1 - u), 0.05);
      const bool lopsided = std::fabs(u - 0.5) > 0.2;
      // A chord of many millimetres is halved whatever its middle says:
      // one sample cannot show an S-bend or a second turn along it.
      const bool split =
          !Visible(sm) || chord > limits_.jump_mm ||
          off > 2 * limits_.tolerance_mm || detour > limits_.tolerance_mm ||
          (lopsided && off > limits_.tolerance_mm) || chord > kLongestChordMm;
      if (split && depth < kMaxDepth) {
        Piece(a, sa, m, sm, depth + 1);
        Piece(m, sm, b, sb, depth + 1);
        return;
      }
      if (chord > limits_.jump_mm) {
        Move(sb.p);  // the seam: the line goes on at the other edge
        return;
      }
      if (Visible(sm) && off > limits_.tolerance_mm) Line(sm.p);
      Line(sb.p);
      return;
    }
    if (va && !vb) {
      // From the visible side to the edge.
      double lo = a;
      CurveSample slo = sa;
      Edge(lo, slo, b, sb);
      if (lo != a) Piece(a, sa, lo, slo, depth + 1);
      down_ = false;
      return;
    }
    if (!va && vb) {
      double hi = b;
      CurveSample shi = sb;
      Edge(hi, shi, a, sa);
      Move(shi.p);
      if (hi != b) Piece(hi, shi, b, sb, depth + 1);
      return;
    }
    // Neither end visible: look once inside for a short visible arc,
    // unless the bound shows that none can lie there (the bound is at most
    // (bound_a + bound_b + rate (b - a)) / 2 anywhere between).
    if (depth < 2 &&
        !(sa.bound + sb.bound + limits_.bound_rate * std::fabs(b - a) < 0)) {
      const double m = (a + b) / 2;
      const CurveSample sm = f_(m);
      if (Visible(sm) || depth < 1) {
        Piece(a, sa, m, sm, depth + 1);
        Piece(m, sm, b, sb, depth + 1);
      }
    }
    down_ = false;
  }

  int points() const { return points_; }

  // Moves the visible end (t, st) towards the invisible end (u, su) until
  // it lies on the edge where the margin crosses zero, to a billionth of
  // the bracket it started with: false position with the Illinois rule
  // (the margin of an end kept twice is halved), each probe at least a
  // quarter of that precision inside the bracket, so that a probe next to
  // an end that is nearly on the edge closes the bracket there. Halving
  // where a margin is not usable and after a false-position probe that did
  // not halve the bracket, so that 60 probes always reach the precision.
  void Edge(double& t, CurveSample& st, double u, CurveSample su) {
    const double eps = std::fabs(u - t) * 1e-9;
    double mt = st.margin, mu = su.margin;
    bool usable = Usable(mu);
    bool halve = false;
    int kept = 0;  // which end stayed last: +1 visible, -1 invisible
    for (int i = 0; i < kEdgeSteps && std::fabs(u - t) > eps; ++i) {
      const double width = std::fabs(u - t);
      double m = (t + u) / 2;
      bool false_position = false;
      if (!halve && usable && std::isfinite(mt) && mt > 0 && mt - mu > 0) {
        const double x = t + (u - t) * mt / (mt - mu);
        const double lo = std::min(t, u), hi = std::max(t, u);
        if (std::isfinite(x)) {
          m = std::clamp(x, lo + eps / 4, hi - eps / 4);
          false_position = true;
        }
      }
      const CurveSample sm = f_(m);
      if (Visible(sm)) {
        t = m;
        st = sm;
        mt = sm.margin;
        if (kept == 1) mu /= 2;
        kept = 1;
      } else {
        u = m;
        mu = sm.margin;
        usable = Usable(mu);
        if (kept == -1) mt /= 2;
        kept = -1;
      }
      halve = false_position && std::fabs(u - t) > width / 2;
    }
  }

 private:
  void Move(Point p) {
    pen_.MoveTo(p.x, p.y);
    down_ = true;
    ++points_;
  }
  void Line(Point p) {
    if (!down_) {
      Move(p);
      return;
    }
    pen_.LineTo(p.x, p.y);
    ++points_;
  }

  const CurveFunction& f_;
  TraceLimits limits_;
  PenSink& pen_;
  bool down_ = false;
  int points_ = 0;
};

}  // namespace

int TraceCurve(const CurveFunction& f, const std::vector<double>& params,
               const TraceLimits& limits, PenSink& pen) {
  if (params.empty()) return 0;
  Tracer tracer(f, limits, pen);
  CurveSample prev = f(params[0]);
  tracer.Start(prev);
  for (std::size_t i = 1; i < params.size(); ++i) {
    const CurveSample s = f(params[i]);
    tracer.Piece(params[i - 1], prev, params[i], s, 0);
    prev = s;
  }
  return tracer.points();
}

std::vector<double> Steps(double a, double b, double step) {
  std::vector<double> v;
  if (!(step > 0) || !std::isfinite(a) || !std::isfinite(b)) return v;
  for (int i = 0; i < 100000; ++i) {
    const double t = a + i * step;
    if (t >= b - 1e-9 * step) break;
    v.push_back(t);
  }
  v.push_back(b);
  return v;
}

void DrawClippedSegment(PenSink& pen, const Rect& r, const SunPoint& prev,
                        const SunPoint& cur) {
  const Point p{prev.x, prev.y}, q{cur.x, cur.y};
  if (prev.visible && cur.visible) {
    pen.LineTo(q.x, q.y);
  } else if (cur.visible) {
    if (prev.on_face) {
      const Point b = ClipToRectangle(p, q, r);
      pen.MoveTo(b.x, b.y);
      pen.LineTo(q.x, q.y);
    } else {
      pen.MoveTo(q.x, q.y);
    }
  } else if (prev.visible) {
    if (cur.on_face) {
      const Point b = ClipToRectangle(q, p, r);
      pen.LineTo(b.x, b.y);
    } else {
      pen.MoveTo(q.x, q.y);
    }
  }
}

}  // namespace lumtar::dials
