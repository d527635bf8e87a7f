#include "dials/ring/ring_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"

namespace lumtar::dials {

namespace {

using astro::kDegPerRad;
using astro::kRadPerDeg;

// Space between the summer and the winter band of the fixed ring.
constexpr double kBandGapMm = 12;

// A root of f in [lo, hi] where f(lo) < 0 <= f(hi): Newton steps that stay
// inside the bracket, else bisection; at most 60 steps. `f` returns the
// value and its first and second derivative. The variable is u = cot psi,
// so a step du moves psi by du / (1 + u^2): the steps stop when psi moves
// by less than 1e-12 radians (1e-10 mm of the arc on the largest ring), or
// when the step just taken leaves the root closer than a tenth of that:
// Newton's step of s from near the root leaves it about |f'' / 2 f'| s^2
// away, so that the step that would only confirm it is not taken.
template <typename F>
double BracketedNewton(const F& f, double lo, double hi, double start) {
  const auto tolerance = [](double u) { return 1e-12 * (1 + u * u); };
  double x = start > lo && start < hi ? start : 0.5 * (lo + hi);
  for (int i = 0; i < 60; ++i) {
    double v = 0, dv = 0, d2v = 0;
    f(x, v, dv, d2v);
    if (v < 0)
      lo = x;
    else
      hi = x;
    if (v == 0) return x;
    const double newton = dv != 0 ? x - v / dv : lo - 1;
    const double step = std::fabs(newton - x);
    if (step < tolerance(x)) return std::clamp(newton, lo, hi);
    if (newton > lo && newton < hi &&
        std::fabs(d2v) * step * step < 0.2 * std::fabs(dv) * tolerance(newton))
      return newton;
    const double next = newton > lo && newton < hi ? newton : 0.5 * (lo + hi);
    if (hi - lo < tolerance(lo)) return next;
    x = next;
  }
  return x;
}

}  // namespace

RingOffset RingOffsetGeometry(double x_deg, double g_deg, double alpha_deg,
                              double diameter_mm) {
  const double sx = std::sin(x_deg * kRadPerDeg);
  const double cx = std::cos(x_deg * kRadPerDeg);
  const double sg = std::sin(g_deg * kRadPerDeg);
  const double cg = std::cos(g_deg * kRadPerDeg);
  const double sa = std::sin(alpha_deg * kRadPerDeg);
  const double ca = std::cos(alpha_deg * kRadPerDeg);
  RingOffset o;
  // A horizontal ray along the axis never meets the ring again.
  const double den = std::max(sg * sg + cg * cg * cx * cx, 1e-15);
  o.q = 2 * (sg * ca + cg * sa * cx) / den;
  o.yd = cg * (diameter_mm / 2 * o.q) * sx;
  o.j = ca - o.q * sg;
  o.k = diameter_mm / 2 * (o.q * cg * cx - sa);
  // arcsin j, taken with the spot's horizontal distance from the centre
  // (|k|) so that it keeps its precision near the top and the bottom.
  o.l_deg =
      diameter_mm > 0
          ? std::atan2(o.j, std::fabs(o.k) / (diameter_mm / 2)) * kDegPerRad
          : std::asin(std::clamp(o.j, -1.0, 1.0)) * kDegPerRad;
  o.beta_deg = o.k >= 0 ? 90 - alpha_deg - o.l_deg - 2 * g_deg
                        : o.l_deg + 270 - alpha_deg - 2 * g_deg;
  return o;
}

// The search works on the spot's place rather than on the turn: with psi
// half the arc from the pin hole to the spot (psi = g for the ray in the
// plane of the ring, 90 degrees for a turn of 90), the ray of altitude g
// drops R (cos alpha - cos theta) over the horizontal run from the hole,
// so the lateral distance is d(psi) = 2 R / sin g * sin(psi + alpha) *
// sqrt(sin^2 psi - sin^2 g). It rises from 0 to one maximum and falls
// again; the first turn that reaches d lies on the rising part.
//
// In u = cot psi (psi in (0, 90] degrees) the square of that distance is
// (2 R / sin g)^2 G(u) with
//   G(u) = (cos a + u sin a)^2 (cos^2 g - sin^2 g u^2) / (1 + u^2)^2,
// so both the farthest reach (a root of a cubic) and the turn that reaches
// d (a root of a quartic) are roots of polynomials: Newton steps without
// trigonometry. u runs from cot g (psi = g, d = 0) down to the top of the
// arc the turns reach.
namespace {

// What the search for one lateral distance, altitude and pin hole works
// with: the sines and cosines of g and alpha, k^2 = (d sin g / 2 R)^2 (the
// square of d in units of the reach 2 R / sin g), and the ends of the arc
// the turns reach in u.
struct OffsetProblem {
  double d_mm = 0, radius = 0;
  double g = 0;  // radians
  double sg = 0, cg = 1, sg2 = 0, cg2 = 1;
  double sa = 0, ca = 1;
  double k2 = 0;
  double u_g = 0;    // cot g: the spot of the untilted ray
  double u_top = 0;  // the top of the arc the turns reach
  double reach = 0;  // 2 R / sin g: d = reach * sqrt(G)
  // G(u), the square of the lateral distance in units of the reach.
  double ReachSquared(double u) const {
    const double a = ca + u * sa, b = cg2 - sg2 * u * u, w = 1 + u * u;
    return a * a * b / (w * w);
  }
};

// The far end of the rising part of d(u), or that d is beyond reach.
struct RisingPart {
  bool reaches = true;
  double u_hi = 0;       // the end of the rising part nearest the top, in u
  double margin_mm = 0;  // see RingOffsetSearch::margin_mm
};

// The farthest reach of the turns: at the top of the arc when d still
// rises there, else at the maximum of G, where its derivative has the sign
// of -Q with
//   Q(u) = cos a sin^2 g u^3 - sin a (1 + sin^2 g) u^2
//          - cos a (1 + cos^2 g) u + sin a cos^2 g,
// Q > 0 beyond the maximum (towards u_top) and Q < 0 at cot g. Where the
// margin is seen to reach `enough_mm` near the maximum, the exact maximum
// is not searched and the margin is some value of at least `enough_mm`.
RisingPart FindRisingPart(const OffsetProblem& p, double enough_mm) {
  RisingPart r;
  r.u_hi = p.u_top;
  const double v_top = p.ReachSquared(p.u_top);
  if (v_top >= p.k2) {
    r.margin_mm = p.reach * std::sqrt(v_top) - p.d_mm + 1e-6;
    return r;
  }
  const double c3 = p.ca * p.sg2, c2 = -p.sa * (1 + p.sg2),
               c1 = -p.ca * (1 + p.cg2), c0 = p.sa * p.cg2;
  // Started at the root of its quadratic part (exact for a sun on the
  // horizon, where the farthest reach is at psi = 90 - alpha / 2).
  const double disc = c1 * c1 - 4 * c2 * c0;
  const double start =
      c2 < 0 && disc >= 0 ? (-c1 - std::sqrt(disc)) / (2 * c2) : -1.0;
  // Near the farthest reach already: where the distance there passes d by
  // `enough_mm`, the spot lies between it and cot g (the distance rises to
  // its one maximum and falls again) and the exact farthest reach is not
  // needed.
  const double v_start =
      start > p.u_top && start < p.u_g ? p.ReachSquared(start) : -1.0;
  if (v_start >= p.k2 && p.reach * std::sqrt(v_start) - p.d_mm >= enough_mm) {
    r.u_hi = start;
    r.margin_mm = p.reach * std::sqrt(v_start) - p.d_mm;
    return r;
  }
  r.u_hi = BracketedNewton(
      [&](double u, double& val, double& der, double& der2) {
        val = -(((c3 * u + c2) * u + c1) * u + c0);
        der = -((3 * c3 * u + 2 * c2) * u + c1);
        der2 = -(6 * c3 * u + 2 * c2);
      },
      p.u_top, p.u_g, start);
  const double v = p.ReachSquared(r.u_hi);
  r.margin_mm = p.reach * std::sqrt(std::max(v, 0.0)) - p.d_mm;
  r.reaches = v >= p.k2;
  return r;
}

// The spot at the lateral distance d on the rising part: the root in
// (u_hi, cot g) of
//   P(u) = (cos a + u sin a)^2 (cos^2 g - sin^2 g u^2) - k^2 (1 + u^2)^2,
// which is >= 0 at u_hi and < 0 at cot g. Started where sin^2(psi + alpha)
// keeps its value q at psi = g: sin^2 psi = sin^2 g + k^2 / q, so that
// u^2 = cot^2 psi = (q cos^2 g - k^2) / (q sin^2 g + k^2).
double SolveSpotOnRisingPart(const OffsetProblem& p, double u_hi) {
  const double sga = p.sg * p.ca + p.cg * p.sa;
  const double q = sga * sga;
  double start = 0.5 * (u_hi + p.u_g);
  if (q > 1e-12)
    start = std::sqrt(std::max(0.0, (q * p.cg2 - p.k2) / (q * p.sg2 + p.k2)));
  return BracketedNewton(
      [&](double x, double& val, double& der, double& der2) {
        const double a = p.ca + x * p.sa, b = p.cg2 - p.sg2 * x * x,
                     w = 1 + x * x;
        val = -(a * a * b - p.k2 * w * w);
        der = -(2 * p.sa * a * b - 2 * p.sg2 * x * a * a - 4 * p.k2 * x * w);
        der2 = -(2 * p.sa * p.sa * b - 8 * p.sa * p.sg2 * x * a -
                 2 * p.sg2 * a * a - 4 * p.k2 * (1 + 3 * x * x));
      },
      u_hi, p.u_g, start);
}

// psi - g (radians) for the spot at u = cot psi: atan t with
// t = tan(psi - g) = (cot g - u) / (1 + u cot g), by its series where
// |t| <= 1/8 (the terms up to t^17 leave less than 1e-18 of t), else
// atan2(1, u) - g.
double HalfShift(const OffsetProblem& p, double u) {
  const double t = (p.u_g - u) / (1 + u * p.u_g);
  if (!(std::fabs(t) <= 0.125)) return std::atan2(1.0, u) - p.g;
  const double t2 = t * t;
  constexpr double c3 = -1.0 / 3, c5 = 1.0 / 5, c7 = -1.0 / 7, c9 = 1.0 / 9,
                   c11 = -1.0 / 11, c13 = 1.0 / 13, c15 = -1.0 / 15,
                   c17 = 1.0 / 17;
  // In pairs (Estrin's scheme), so that the products do not wait on one
  // another.
  const double t4 = t2 * t2, t8 = t4 * t4;
  const double series = (c3 + c5 * t2) + t4 * (c7 + c9 * t2) +
                        t8 * ((c11 + c13 * t2) + t4 * (c15 + c17 * t2));
  return t + t * t2 * series;
}

// The turn of the ring for the spot at u and the shift along the ring,
// into `r`. The turn is atan(d / run) with the horizontal run from the
// hole to the spot, 2 R sin(psi + alpha) cos psi; it is computed only
// where `want_angle` is set or where it decides the result (near 0.02 and
// 90 degrees). A turn below 0.02 degrees shifts nothing; one of 90 or more
// is not correctable.
void SetTurnAndShift(const OffsetProblem& p, double u, bool want_angle,
                     RingOffsetSearch& r) {
  // run = along / across
  const double along = 2 * p.radius * (p.ca + u * p.sa) * u;
  const double across = 1 + u * u;
  constexpr double kTanSmall = 3.4906592e-4;  // tan 0.02 degrees
  // d / run between 1.1 tan 0.02 degrees and 1e6, told without dividing.
  const bool clear = along > 0 && p.d_mm * across > 1.1 * kTanSmall * along &&
                     p.d_mm * across < 1e6 * along;
  double x_deg = 45;  // somewhere between the limits
  if (want_angle || !clear) {
    const double run = along / across;
    const double t = run > 0 ? p.d_mm / run : -1;
    if (!want_angle && t > 0 && t < 0.9 * kTanSmall) return;
    x_deg = std::atan2(p.d_mm, run) * kDegPerRad;
  }
  if (want_angle) r.x_deg = x_deg;
  if (x_deg >= 90) {
    r.correctable = false;
    r.x_deg = 90;
    return;
  }
  if (x_deg < 0.02) return;
  // The spot's arc from the pin hole is 2 psi instead of 2 g: this is
  // RingOffsetGeometry's beta at x (tested), without its trigonometry.
  r.beta_deg = 2 * HalfShift(p, u) * kDegPerRad;
}

// FindRingOffset with the sine and cosine of alpha given (the hour lines
// keep them per declination), and those of g when `sin_cos_g` is given.
// The turn x_deg is computed only where `want_angle` is set or where it
// decides the result; elsewhere it stays 0. Where the margin is seen to
// reach `enough_mm` before the farthest reach is searched, that search is
// left out and the margin returned is some value of at least `enough_mm`.
RingOffsetSearch SearchRingOffset(
    double d_mm, double g_deg, double alpha_deg, double sa, double ca,
    double diameter_mm, bool want_angle, const double* sin_cos_g = nullptr,
    double enough_mm = std::numeric_limits<double>::infinity()) {
  RingOffsetSearch r;
  const double radius = diameter_mm / 2;
  if (!(d_mm > 1e-9)) {
    r.margin_mm = diameter_mm;
    return r;
  }
  const auto beyond_reach = [&] {
    r.correctable = false;
    r.margin_mm = -d_mm;
    return r;
  };
  if (!(g_deg > 0) || !(g_deg < 90) || !(radius > 0)) return beyond_reach();
  OffsetProblem p;
  p.d_mm = d_mm;
  p.radius = radius;
  p.g = g_deg * kRadPerDeg;
  const double alpha = alpha_deg * kRadPerDeg;
  p.sg = sin_cos_g ? sin_cos_g[0] : std::sin(p.g);
  p.cg = sin_cos_g ? sin_cos_g[1] : std::cos(p.g);
  p.sg2 = p.sg * p.sg;
  p.cg2 = p.cg * p.cg;
  p.sa = sa;
  p.ca = ca;
  const double k = d_mm * p.sg / (2 * radius);
  p.k2 = k * k;
  // The turns 0..90 degrees reach the arc from psi = g to 90 degrees, or
  // to 180 - alpha for a pin hole below the ring's centre, where the ray
  // turned along the axis leaves the ring at the hole.
  const double top = std::min(std::numbers::pi / 2, std::numbers::pi - alpha);
  if (!(top > p.g)) return beyond_reach();
  p.u_g = p.cg / p.sg;
  p.u_top = top < std::numbers::pi / 2 ? -ca / sa : 0.0;
  p.reach = 2 * radius / p.sg;
  const RisingPart rising = FindRisingPart(p, enough_mm);
  r.margin_mm = rising.margin_mm;
  if (!rising.reaches) {
    r.correctable = false;
    return r;
  }
  SetTurnAndShift(p, SolveSpotOnRisingPart(p, rising.u_hi), want_angle, r);
  return r;
}

}  // namespace

RingOffsetSearch FindRingOffset(double d_mm, double g_deg, double alpha_deg,
                                double diameter_mm) {
  const double alpha = alpha_deg * kRadPerDeg;
  return SearchRingOffset(d_mm, g_deg, alpha_deg, std::sin(alpha),
                          std::cos(alpha), diameter_mm, true);
}

double RingBand::TopDeclination() const {
  return kind == RingBandKind::kWinter ? 0.0 : epsilon;
}

double RingBand::BottomDeclination() const {
  return kind == RingBandKind::kSummer ? 0.0 : -epsilon;
}

double RingBand::Y(double d) const {
  switch (kind) {
    case RingBandKind::kSummer:
      return top_mm + width_mm * (epsilon - d) / epsilon;
    case RingBandKind::kWinter:
      return top_mm + width_mm * std::fabs(d) / epsilon;
    case RingBandKind::kSingle:
      break;
  }
  return top_mm + width_mm * (epsilon - d) / (2 * epsilon);
}

double RingBand::NumberDeclination(double wanted) const {
  if (other_hole_line && std::fabs(wanted - *other_hole_line) < 2)
    return wanted + (wanted >= 0 ? 6 : -6);
  return wanted;
}

double RingBand::Lateral(double d) const {
  return std::fabs(Y(d) - Y(hole_declination));
}

namespace {

// Samples cut to the band, snapped to the pin hole, without repeats.
std::vector<double> Snapped(const RingBand& b, const std::vector<double>& raw) {
  const double hi = b.TopDeclination(), lo = b.BottomDeclination();
  std::vector<double> out;
  for (double d : raw) {
    d = std::clamp(d, lo, hi);
    if (std::fabs(d - b.hole_declination) < 0.5 && b.hole_declination <= hi &&
        b.hole_declination >= lo)
      d = b.hole_declination;
    if (out.empty() || std::fabs(out.back() - d) > 1e-12) out.push_back(d);
  }
  return out;
}

}  // namespace

std::vector<double> RingBand::HourSamples() const {
  std::vector<double> raw;
  switch (kind) {
    case RingBandKind::kSummer:
      raw.push_back(epsilon);
      for (int i = 23; i >= 0; --i) raw.push_back(i);
      break;
    case RingBandKind::kWinter:
      for (int i = 0; i <= 23; ++i) raw.push_back(-i);
      raw.push_back(-epsilon);
      break;
    case RingBandKind::kSingle:
      for (int i = 0; i < 48; ++i) raw.push_back(23.5 - i);
      break;
  }
  return Snapped(*this, raw);
}

std::vector<double> RingBand::HourSystemSamples() const {
  std::vector<double> raw;
  switch (kind) {
    case RingBandKind::kSummer:
      for (int i = 24; i >= 0; --i) raw.push_back(i);
      break;
    case RingBandKind::kWinter:
      for (int i = 0; i <= 23; ++i) raw.push_back(-i);
      raw.push_back(-23.5);
      break;
    case RingBandKind::kSingle:
      for (int i = 0; i < 48; ++i) raw.push_back(23.5 - i);
      break;
  }
  return Snapped(*this, raw);
}

double RingGeometry::Length() const {
  return std::numbers::pi * diameter_mm / 2;
}

const RingBand& RingGeometry::BandFor(double declination) const {
  if (bands.size() > 1 && declination < 0) return bands[1];
  return bands.front();
}

double RingGeometry::Bottom() const {
  const RingBand& b = bands.back();
  return b.top_mm + b.width_mm;
}

double RingNoonAltitude(double abs_latitude, double declination) {
  return 90 - std::fabs(abs_latitude - declination);
}

RingGeometry MakeRingGeometry(const model::Model& m) {
  RingGeometry g;
  const auto& p = m.parameters;
  g.diameter_mm = p.RingDiameter;
  g.width_mm = p.RingWidth;
  g.hole_deg = p.RingHolePosition;
  g.epsilon = astro::ZodiacDeclinations(p.Year).by_longitude[0];
  g.abs_latitude = std::min(std::fabs(p.Latitude), 90.0);
  g.southern = p.Latitude < 0;
  g.movable = m.options.OneHourLineBand;
  // Measuring the hours from the day's noon moves the pin hole along the
  // ring with the date (RingHoleAngle). The movable hole follows its drawn
  // slot; the fixed ring's holes cannot move, so it keeps the hole where it
  // is made and its noon line curved, whatever the option says.
  g.noon_straight = g.movable && m.options.NoonLineHorizontal;
  g.correction = std::min<int>(m.options.LightOffsetCorrection, 2);
  const double e = g.epsilon;
  const double summer_max = g.abs_latitude < e ? 90.0 : 90 - g.abs_latitude + e;
  RingBand b;
  b.width_mm = g.width_mm;
  b.epsilon = e;
  if (g.movable) {
    b.kind = RingBandKind::kSingle;
    b.hole_declination = std::clamp(m.values.RingHoleOffset, -e, e);
    b.max_noon_altitude = summer_max;
    g.bands.push_back(b);
    return g;
  }
  g.gap_mm = kBandGapMm;
  b.kind = RingBandKind::kSummer;
  b.hole_declination =
      std::clamp(m.ExpertMode ? m.values.RingHoleOffset2 : e / 2, 0.0, e);
  b.max_noon_altitude = summer_max;
  g.bands.push_back(b);
  b.kind = RingBandKind::kWinter;
  b.top_mm = g.width_mm + g.gap_mm;
  b.hole_declination = std::clamp(m.values.RingHoleOffset3, -e, 0.0);
  b.max_noon_altitude = 90 - g.abs_latitude;
  g.bands.push_back(b);
  g.bands[0].other_hole_line = -g.bands[1].hole_declination;
  g.bands[1].other_hole_line = -g.bands[0].hole_declination;
  return g;
}

double RingHoleAngle(const RingGeometry& g, const RingBand& band,
                     double declination) {
  if (!g.noon_straight) return g.hole_deg;
  const double noon = RingNoonAltitude(g.abs_latitude, declination);
  return g.hole_deg + 2 * (band.max_noon_altitude - noon);
}

RingSpotBasis RingSpotBasisAt(const RingGeometry& g, const RingBand& band,
                              double declination) {
  RingSpotBasis b;
  b.hole_deg = RingHoleAngle(g, band, declination);
  b.sin_hole = std::sin(b.hole_deg * kRadPerDeg);
  b.cos_hole = std::cos(b.hole_deg * kRadPerDeg);
  b.y = band.Y(declination);
  b.lateral_mm = band.Lateral(declination);
  return b;
}

RingSpot RingSpotAt(const RingGeometry& g, const RingSpotBasis& b,
                    double altitude_deg, bool corrected) {
  return RingSpotAt(g, b, altitude_deg, nullptr, corrected);
}

RingSpot RingSpotAt(const RingGeometry& g, const RingSpotBasis& b,
                    double altitude_deg, const double* sin_cos_altitude,
                    bool corrected) {
  RingSpot s;
  double arc = b.hole_deg + 2 * altitude_deg;
  s.y = b.y;
  if (corrected) {
    const RingOffsetSearch o = SearchRingOffset(
        b.lateral_mm, altitude_deg, b.hole_deg, b.sin_hole, b.cos_hole,
        g.diameter_mm, false, sin_cos_altitude, std::max(altitude_deg, 0.0));
    s.correctable = o.correctable;
    s.margin_mm = o.margin_mm;
    arc += o.beta_deg;
  }
  s.x = g.Radius() * arc * kRadPerDeg;
  return s;
}

RingSpot RingSpotAt(const RingGeometry& g, const RingBand& band,
                    double declination, double altitude_deg, bool corrected) {
  return RingSpotAt(g, RingSpotBasisAt(g, band, declination), altitude_deg,
                    corrected);
}

}  // namespace lumtar::dials
