#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "dials/kit/day_sun.h"
#include "dials/kit/pen_sink.h"
#include "model/model.h"

namespace lumtar::dials {

// Geometry of the planar dials (horizontal 'h', vertical 'v', inclining
// 'i', plain or umbrella): the frame, the projection of the nodus shadow
// and the visibility and clipping rules that the screen drawer, the printer
// and the plot writer share. Device units, x to the right and y downward
// (the plot writer mirrors y); angles in degrees.

struct Rect {
  double left, top, right, bottom;
};

struct Point {
  double x, y;
};

// The plane of one construction and its frame.
struct PlanarSetup {
  char kind = 'h';
  bool umbrella = false;
  double latitude = 0;          // phi of the site
  double longitude = 0;         // lambda, west positive
  double zone_meridian = 0;     // lambda_z
  double wall_declination = 0;  // D
  double inclination = 0;       // i
  double disk_ratio = 0;        // r: disk radius / rod height
  int year = 2020;
  double obliquity = 23.44;  // of the year, rounded to 0.01

  // The plane description: latitude used, time shift (hours), azimuth
  // offset, and the normal of the lit face (azimuth, altitude, with their
  // sines and cosines: every projected sample tests the face).
  double phi_e = 0;
  double e_hours = 0;
  double azimuth_offset = 0;
  astro::DegTrig normal_azimuth{0.0};
  astro::DegTrig normal_altitude{90.0};
  // The latitude used, and the turn of the plane's own axes against the
  // meridian (the azimuth offset, or the wall's declination for 'v'),
  // with their sines and cosines for the projection of sun directions.
  astro::DegTrig phi_e_trig{0.0};
  astro::DegTrig face_turn{0.0};

  double G = 0;    // gnomon height in device units
  Point origin{};  // O, the foot of the nodus
  Rect rect{};
  double top_border = 0;  // top of the rectangle or the horizon line below it
  // The rectangle the lines are clipped to: the drawing rectangle, for
  // vertical and inclined planes cut at the horizon line.
  Rect clip{};
  // The longest line drawn from the foot point of the polar style towards
  // an hour line, in device units (hour lines to the foot point).
  double foot_line_limit = 2000;
  // The largest distance, in device units, by which a drawn chord may
  // stray from its curve: a little under 0.05 mm on the dial at true size
  // (the gnomon as drawn, GnomonHeight x zoom), whatever the device's scale.
  double chord_tolerance = 0.05;
  // What stands on the face and covers it (the mean-time dial's cone), in
  // device units: a point it covers is not visible, so that a curve is
  // cut where it, not its chord, meets the covered area. Empty: nothing.
  std::function<bool(Point)> hidden;
};

// Builds the setup of the model's planar kind for a drawing rectangle,
// gnomon units and origin. For the plain inclining dial the plane becomes
// the horizontal dial of the same plane (latitude phi', time shift
// -dlambda'/15, azimuth offset D').
PlanarSetup MakePlanarSetup(const model::Model& model, const Rect& rect,
                            double gnomon_units, Point origin);

// The drawn gnomon height in mm: GnomonHeight x zoom to 0.01 mm, at least
// 5 mm; `zoom` is raised when the floor applies.
double DrawnGnomonMm(double gnomon_height, double& zoom);

// One projected sample.
struct SunPoint {
  double x = 0, y = 0;
  bool above = false;    // sun above (and, for plain dials, on the face)
  bool visible = false;  // above and inside the rectangle
  bool on_face = false;  // sun on the side of the plane that carries the dial
};

// Shadow of the nodus for the sun at altitude h and azimuth A.
SunPoint ProjectSun(const PlanarSetup& s, double altitude, double azimuth);

// The sun's direction as a unit vector in the horizon frame of a latitude:
// its parts towards the west, the south and the zenith.
struct HorizonVector {
  double west = 0, south = 0, up = 0;
};

// An hour angle in degrees brought into [-180, 180], with its sine and
// cosine.
astro::DegTrig HourAngleTrig(double hour_angle);

// The direction of the sun at declination `declination` and hour angle
// `hour_angle` (degrees, west positive) seen from `latitude`.
HorizonVector HorizonVectorOf(const astro::DegTrig& latitude,
                              const astro::DegTrig& declination,
                              double hour_angle);
// The same with the hour angle's sine and cosine given (HourAngleTrig).
HorizonVector HorizonVectorOf(const astro::DegTrig& latitude,
                              const astro::DegTrig& declination,
                              const astro::DegTrig& hour_angle);

// The cosine of the angle between the sun's direction `v` and the normal of
// the plane of `s`: positive while the sun lights the face.
double FaceIncidence(const PlanarSetup& s, const HorizonVector& v);

// Shadow of the nodus for the sun at declination `declination` and hour
// angle `hour_angle` seen from the latitude of the plane description
// (phi_e, with the hour angle of that frame): the point ProjectSun gives
// for the sun's altitude and azimuth there, with the same visibility
// rules. Plain planes project the sun's direction itself (a sine and a
// cosine of the hour angle, no arc functions); the two agree to far less
// than a micrometre at true size. Umbrella planes go through altitude and
// azimuth.
SunPoint ProjectHourAngle(const PlanarSetup& s,
                          const astro::DegTrig& declination, double hour_angle);
// The same with the hour angle's sine and cosine given (HourAngleTrig), for
// the many points of one hour angle.
SunPoint ProjectHourAngle(const PlanarSetup& s,
                          const astro::DegTrig& declination,
                          const astro::DegTrig& hour_angle);

// The point where the segment from `inside` to `outside` meets the closed
// rectangle (at most one adjustment per axis). When `inside` is itself
// outside, `outside` is returned unchanged.
Point ClipToRectangle(Point outside, Point inside, const Rect& r);

// The part of the segment a -> b inside the closed rectangle, in the same
// direction; nullopt when none of it is inside. Pure.
std::optional<std::pair<Point, Point>> ClipSegment(Point a, Point b,
                                                   const Rect& r);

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
  CurveTracer(const PlanarSetup& s, PenSink& pen, const Curve& at,
              bool face_rule = true, bool straight = false)
      : s_(s), pen_(pen), at_(at), face_rule_(face_rule), straight_(straight) {}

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
        bend * h * h / 8 < s_.chord_tolerance) {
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
    const Rect& r = s_.clip;
    return r.left <= p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
  }

  // Within half the sheet's size of the sheet.
  bool NearTheSheet(const SunPoint& p) const {
    const Rect& r = s_.clip;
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
      DrawClippedSegment(pen_, s_.clip, p0, p1);
      return;
    }
    if (p0.visible && p1.visible) {
      if (depth < kMaxDepth) {
        const double tm = (t0 + t1) / 2;
        const SunPoint m = at_(tm);
        if (!m.visible || Stray(m, p0, p1) > s_.chord_tolerance) {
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
          !ClipSegment({p0.x, p0.y}, {p1.x, p1.y}, s_.clip))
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
      const bool flat = u.on_face && Stray(m, v, u) < s_.chord_tolerance / 4;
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
      const Point border = ClipToRectangle({u.x, u.y}, {v.x, v.y}, s_.clip);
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

  const PlanarSetup& s_;
  PenSink& pen_;
  const Curve& at_;
  bool face_rule_;
  bool straight_;
  bool started_ = false;
  bool has_b_ = false;
  Given a_, b_;
  double bend_a_ = kUnknown;
};

// The foot point offset (dx, dy) of the polar style for 'v' (i = 90) and
// 'i'; F = (O_x + dx, O_y - dy).
Point StyleFootOffset(double gnomon, double inclination, double latitude,
                      double wall_declination);

// The 13 declinations of whole-hour day lengths: entry 0 = 0, entry k the
// declination of a day of 12 + k hours; 999 beyond the obliquity, 0 below
// one degree.
std::array<double, 13> SunshineDeclinations(double latitude, double obliquity);

// The morning azimuth at which the sun reaches `altitude` at the summer
// (or winter) solstice of `year` at latitude |phi|; -180 when the sun is
// above that altitude all the time searched, or never reaches it.
double SolsticeAzimuthAtAltitude(double altitude, double abs_latitude,
                                 bool summer, int year);

// The sun of the June (summer) or December solstice of `year`: of the
// day, among those around the 21st, whose noon declination is the most
// extreme; clock times of the zone meridian given.
DaySun SolsticeSun(bool summer, int year, double zone_meridian);

// As above with that day's sun made once for many altitudes, at a latitude
// of either sign (south of the equator the morning azimuth lies towards
// the north, the azimuth of the sun itself).
double SolsticeAzimuthAtAltitude(double altitude, double latitude,
                                 const DaySun& solstice_sun);

}  // namespace lumtar::dials
