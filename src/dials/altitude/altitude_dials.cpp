/*
 * Computes the lines of the shepherd's dial and the Hidokei. PlanAltitudeDial decides from the
 * model which hour systems and ranges to draw, and PlannedLines turns that plan into AltitudeLine
 * records. TraceAltitudeLine then follows each line along the date axis with LineTracer.
 * LineTracer supplies DayLineTracer with one sample per day, a visibility test, edge refinement
 * and the diversion through the Hidokei's bend; Bracket locates the crossing days. The rest builds
 * geometry from the model, month lines, pens and colours, header texts, and label positions;
 * LabelPlacer keeps every box it placed so that later labels avoid earlier ones.
 */
#include "dials/altitude/altitude_dials.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/sun_position.h"
#include "dials/altitude/day_line_tracer.h"
#include "texts/text_table.h"

namespace lumtar::dials {
namespace {

constexpr double kRad = std::numbers::pi / 180;
// Largest distance of a chord from the sampled curve (mm at true size);
// below the 0.05 mm that a drawing may be off.
constexpr double kChordTolerance = 0.02;
constexpr int kMaxDepth = 14;  // a 3-day step halved down to ~16 s

// Removes leading spaces only, such as the padding of the fixed-width formatters; a string of
// nothing but spaces comes back empty, because erase(0, npos) clears it.
std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// Values within 1e-9 of a whole hour print as a plain integer, so 3.0000000001 gives "3"; any
// other value uses the fixed-point text with its padding trimmed.
std::string HourName(double hour) {
  if (std::fabs(hour - std::nearbyint(hour)) < 1e-9)
    return std::to_string(static_cast<int>(std::nearbyint(hour)));
  return Trimmed(astro::FormatFixed(2, 2, hour));
}

// The line's state on one day. The default sin_alt of -1 puts an unevaluated sample below every
// dial edge.
struct Sample {
  double day = 0;
  bool ok = false;      // the hour exists on this day (and is in the morning
                        // for Babylonian and Italian hours)
  double sin_alt = -1;  // sine of the sun's altitude
  double hour_angle = 0;
  Point p{};  // x, y in the dial's frame
};

// The day between a and b (f(a) > 0 >= f(b)) where the continuous f
// changes sign, by regula falsi with the Illinois step, to a millionth of
// a day (the date moves by less than 1e-5 mm). Returns the samples on
// both sides. A probe that lands on the root stops the search only on a's
// side: on b's side a would stay where it was, up to a whole step away.
template <class Eval, class F>
std::pair<Sample, Sample> Bracket(Sample a, Sample b, Eval eval, F f) {
  // side records which end moved on the last probe. When the same end moves twice in a row, the
  // other end's value is halved (the Illinois step), which pulls the next secant point toward the
  // end that is not moving.
  double fa = f(a), fb = f(b);
  int side = 0;
  for (int i = 0; i < 60 && std::fabs(b.day - a.day) > 1e-6; ++i) {
    // Bisection is the fallback when the secant cannot be used: a non-finite value, equal values,
    // or a root outside the open interval.
    double d = 0.5 * (a.day + b.day);
    if (std::isfinite(fa) && std::isfinite(fb) && fa != fb) {
      // The secant root through (a.day, fa) and (b.day, fb). With a.day 0, fa 1, b.day 3 and fb -2
      // this gives (0 - 3) / (-3) = 1.
      const double r = (a.day * fb - b.day * fa) / (fb - fa);
      const double lo = std::min(a.day, b.day), hi = std::max(a.day, b.day);
      if (r > lo && r < hi) d = r;
    }
    const Sample m = eval(d);
    const double fm = f(m);
    // Each probe replaces the end with the same sign, which keeps f(a) > 0 >= f(b) true
    // throughout.
    if (fm > 0) {
      a = m;
      fa = fm;
      if (side == 1) fb /= 2;
      side = 1;
    } else {
      b = m;
      fb = fm;
      if (side == -1) fa /= 2;
      side = -1;
    }
    if (fm > 0 && fm < 1e-13) break;
  }
  return {a, b};
}

double SinDeg(double deg) {
  // Altitudes of 90 degrees and more map just above 1, so the strict test sin_alt < sin_high_
  // still admits the sun at the zenith.
  if (deg >= 90) return 1 + 1e-12;  // above every altitude
  return std::sin(deg * kRad);
}

// The shadow coordinate from the sine of the altitude (-90..90 degrees).
double ShadowFromSine(const AltitudeDialGeometry& g, double s, double sin_a) {
  // The cosine is never negative here because altitudes lie in -90..90.
  const double c = std::sqrt(std::max(0.0, 1 - s * s));
  if (g.kind == AltitudeDialKind::kShepherd)
    return c <= 1e-5 ? 100000 : g.gnomon_mm * s / c;
  const double H = g.gnomon_mm, W = g.width_mm;
  // Above the bend altitude a = atan(H/W) the shadow falls on the face at H / tan h; below it, it
  // falls at W + H - W tan h. Both give W at h = a. With H 30 and W 40, the bend lies at 36.87
  // degrees, and the horizon gives 70.
  if (s > sin_a) return std::fabs(s) <= 1e-7 ? 10000000 : H * c / s;
  if (c <= 1e-7) return 10000000;
  return W + H - W * s / c;
}

class LineTracer : public DayLineTracer<LineTracer, Sample> {
 public:
  LineTracer(const AltitudeDialGeometry& g, const HourSystemSite& site,
             const AltitudeLine& line, EphemerisDays& ephemeris, PenSink& pen)
      : DayLineTracer({kChordTolerance, kMaxDepth, 0.25, 20, false}),
        g_(g),
        site_(site),
        lat_(site.latitude),
        line_(line),
        eph_(ephemeris),
        pen_(pen),
        range_(VisibleAltitudes(g)) {
    // The altitude bounds are kept as sines, so visibility is tested without an arcsine per
    // sample.
    sin_low_ = SinDeg(range_.low);
    sin_high_ = SinDeg(range_.high);
    // Without a Hidokei width the bend is put at 90 degrees, and sin_a_ then exceeds every sine.
    const double a = g.kind == AltitudeDialKind::kHidokei && g.width_mm > 0
                         ? std::atan(g.gnomon_mm / g.width_mm) / kRad
                         : 90;
    sin_a_ = SinDeg(a);
    morning_only_ = line.system == HourSystem::kBabylonian ||
                    line.system == HourSystem::kItalian;
    // Only the vertical-face Hidokei shows altitudes on both sides of the bend; the flat one
    // starts at the bend (VisibleAltitudes).
    bend_ = g.kind == AltitudeDialKind::kHidokei && g.vertical_face &&
            g.width_mm > 0;
  }

  std::optional<Point> Trace() {
    // The samples of the month axis: d0, d0 + 3, ... and d1.
    TraceDays(g_.axis.d0, g_.axis.d1, 3, 1000);
    // The first point at which a stretch started, or nullopt if no part of the line was visible.
    return first_;
  }

 private:
  friend class DayLineTracer<LineTracer, Sample>;

  Sample Eval(double day) {
    Sample s;
    s.day = day;
    s.sin_alt = SinAltitudeAtHour(site_, lat_, line_.system, line_.value, day,
                                  eph_, &s.hour_angle);
    // A non-finite sine marks a day on which this hour does not occur.
    s.ok = std::isfinite(s.sin_alt);
    if (morning_only_) s.ok = s.ok && s.hour_angle < 0;  // east of meridian
    s.p = {g_.axis.X(day), ShadowFromSine(g_, s.sin_alt, sin_a_)};
    return s;
  }
  bool Visible(const Sample& s) const {
    // Strict on both bounds, so a sample lying exactly on an edge counts as invisible.
    return s.ok && s.sin_alt > sin_low_ && s.sin_alt < sin_high_;
  }
  // Positive where the line is on the dial, continuous across its edges.
  double Margin(const Sample& s) const {
    // For morning-only lines the hour angle, in radians, is a third bound; it reaches zero at the
    // meridian, so that edge is found continuously as well.
    if (!std::isfinite(s.sin_alt)) return -1;
    double m = std::min(s.sin_alt - sin_low_, sin_high_ - s.sin_alt);
    if (morning_only_) m = std::min(m, -s.hour_angle * kRad);
    return m;
  }

  void Start(Point p) {
    pen_.MoveTo(p.x, p.y);
    // first_ keeps the very first start across all stretches, not the latest one.
    if (!first_) first_ = p;
  }

  // The sample on the visible side of the edge between a visible and an
  // invisible sample; on the altitude edges it lies exactly on the edge.
  Sample Edge(Sample in, Sample out) {
    const auto eval = [this](double d) { return Eval(d); };
    // The sign is forced to agree with Visible: at least 1e-300 when visible, at most 0 otherwise.
    // This meets Bracket's f(a) > 0 >= f(b) even where the strict bounds and Margin disagree at an
    // edge.
    const auto margin = [this](const Sample& s) {
      return Visible(s) ? std::max(Margin(s), 1e-300)
                        : std::min(Margin(s), 0.0);
    };
    std::tie(in, out) = Bracket(in, out, eval, margin);
    // Only an altitude edge is snapped onto its exact coordinate. At a missing hour or at the
    // meridian the bracketed sample is kept as it is.
    if (out.ok && (out.sin_alt <= sin_low_ || out.sin_alt >= sin_high_)) {
      const bool low = out.sin_alt <= sin_low_;
      in.p.y = ShadowCoordinate(g_, low ? range_.low : range_.high);
      in.sin_alt = low ? sin_low_ : sin_high_;
    }
    return in;
  }

  // Whether two invisible samples three days apart may hold a visible
  // stretch: not when the hour is missing on both days or the sun stays
  // well below the dial's lower altitude (it moves by less than 1.5
  // degrees in three days at a fixed hour).
  bool MayBeVisibleBetween(const Sample& a, const Sample& b) const {
    if (!a.ok && !b.ok) return false;
    // A sine changes by no more than the change of its angle in radians. The 1.5 degrees (0.026)
    // of three days therefore cannot close a 0.035 gap.
    const double margin = 0.035;  // sin 2 degrees
    if (a.ok && b.ok && a.sin_alt < sin_low_ - margin &&
        b.sin_alt < sin_low_ - margin)
      return false;
    return true;
  }

  // A step across the bend between the faces is drawn through its vertex.
  bool Divert(const Sample& a, const Sample& b, int depth) {
    // Samples on opposite sides of sin_a_ have a negative product, so the step crosses the bend.
    if (bend_ && (a.sin_alt - sin_a_) * (b.sin_alt - sin_a_) < 0) {
      // A vertex on the bend between the faces.
      const double sign = a.sin_alt > sin_a_ ? 1 : -1;
      const auto eval = [this](double d) { return Eval(d); };
      const Sample lo = Bracket(a, b, eval, [&](const Sample& s) {
                          return sign * (s.sin_alt - sin_a_);
                        }).first;
      // The vertex keeps the day and x of the sample on a's side but sits exactly on the bend: y =
      // W and the sine of the bend altitude.
      Sample v = lo;
      v.sin_alt = sin_a_;
      v.p.y = g_.width_mm;
      // Both halves are emitted at one level below kMaxDepth at most; the function returns whether
      // it emitted the step itself.
      Emit(a, v, std::min(depth, kMaxDepth - 1));
      Emit(v, b, std::min(depth, kMaxDepth - 1));
      return true;
    }
    return false;
  }

  void To(Point p) { pen_.LineTo(p.x, p.y); }

  const AltitudeDialGeometry& g_;
  const HourSystemSite& site_;
  LatitudeTrig lat_;
  const AltitudeLine& line_;
  EphemerisDays& eph_;
  PenSink& pen_;
  AltitudeRange range_;
  double sin_low_ = 0, sin_high_ = 1, sin_a_ = 1;
  bool bend_ = false;
  bool morning_only_ = false;
  std::optional<Point> first_;
};

}  // namespace

// On the half-year axis, days outside d0..d1 are reflected about the nearer end. If d0 were 172,
// day 150 would map to 194.
double DateAxis::AxisDay(double day) const {
  if (full_year) return day;
  if (day < d0) return 2.0 * d0 - day;
  if (day > d1) return 2.0 * d1 - day;
  return day;
}

// A full year runs from day 1 to 31 December; otherwise the axis runs from 21 June to 21 December
// of the year.
DateAxis MakeDateAxis(int year, bool full_year, double length_mm) {
  DateAxis a;
  a.full_year = full_year;
  a.length_mm = length_mm;
  if (full_year) {
    a.d0 = 1;
    a.d1 = DayCount(31, 12, year);
  } else {
    a.d0 = DayCount(21, 6, year);
    a.d1 = DayCount(21, 12, year);
  }
  return a;
}

// The same shadow formulas as ShadowFromSine, taken from an altitude in degrees and with the bend
// computed from W and H here.
double ShadowCoordinate(const AltitudeDialGeometry& g, double h) {
  const double s = std::sin(h * kRad), c = std::cos(h * kRad);
  if (g.kind == AltitudeDialKind::kShepherd)
    return std::fabs(c) <= 1e-5 ? 100000 : g.gnomon_mm * s / c;
  const double H = g.gnomon_mm, W = g.width_mm;
  const double a = W > 0 ? std::atan(H / W) / kRad : 90;
  if (h > a) return std::fabs(s) <= 1e-7 ? 10000000 : H * c / s;
  if (std::fabs(c) <= 1e-7) return 10000000;
  return W + H - W * s / c;
}

// The shepherd's dial shows altitudes from 0 up to the one whose shadow just reaches
// shadow_limit_mm, atan(limit / G); G 50 and a limit of 50 give 45 degrees. A gnomon of 0 gives
// {0, 0}, so nothing is visible.
AltitudeRange VisibleAltitudes(const AltitudeDialGeometry& g) {
  if (g.kind == AltitudeDialKind::kShepherd) {
    const double hi =
        g.gnomon_mm > 0 ? std::atan(g.shadow_limit_mm / g.gnomon_mm) / kRad : 0;
    return {0, hi};
  }
  if (g.vertical_face) return {0, 90.0 + 1e-9};
  const double a =
      g.width_mm > 0 ? std::atan(g.gnomon_mm / g.width_mm) / kRad : 90;
  // The flat Hidokei shows only altitudes above the bend; the upper bound lies just past 90 so
  // that the zenith is included.
  return {a, 90.0 + 1e-9};
}

// The noon altitude at the summer solstice: 90 - phi + eps, which is 65.44 for phi 48 and eps
// 23.44. Nearer the equator the sun reaches the zenith; plots stop at 89.99 so that the tangent
// stays finite.
double ShepherdMaxAltitude(const model::Model& m, bool plot) {
  const double phi = std::fabs(m.parameters.Latitude);
  const double eps = m.values.Obliquity;
  if (phi >= eps) return 90 - phi + eps;
  return plot ? 89.99 : 90;
}

// The gnomon's shadow at the highest altitude plus 5%: G 50 at 65.44 degrees gives 50 x 2.188 x
// 1.05, about 115 mm.
double ShepherdHeightMm(const model::Model& m, double gnomon_mm, bool plot) {
  const double hmax = ShepherdMaxAltitude(m, plot);
  const double c = std::cos(hmax * kRad);
  if (std::fabs(c) < 1e-4) return 100000;
  return std::fabs(gnomon_mm * std::tan(hmax * kRad)) * 1.05;
}

AltitudeDialGeometry ShepherdPlotGeometry(const model::Model& m) {
  AltitudeDialGeometry g;
  g.kind = AltitudeDialKind::kShepherd;
  g.axis = MakeDateAxis(m.parameters.Year, m.options.FullYearScale,
                        m.values.CylinderScaleLength);
  g.gnomon_mm = m.parameters.ShepherdGnomon;
  // The plotted shadow length never exceeds 240 mm.
  g.shadow_limit_mm = std::min(ShepherdHeightMm(m, g.gnomon_mm, true), 240.0);
  return g;
}

AltitudeDialGeometry HidokeiGeometry(const model::Model& m) {
  AltitudeDialGeometry g;
  g.kind = AltitudeDialKind::kHidokei;
  g.axis = MakeDateAxis(m.parameters.Year, m.options.FullYearScale,
                        m.values.HidokeiScaleLength);
  g.gnomon_mm = m.parameters.HidokeiGnomon;
  g.width_mm = m.values.HidokeiScaleWidth;
  g.vertical_face = m.options.HidokeiVerticalFace;
  // On the vertical face a shadow can run over both faces, W + H in all; on the flat face it runs
  // over the width only.
  g.shadow_limit_mm = g.vertical_face ? g.width_mm + g.gnomon_mm : g.width_mm;
  return g;
}

HourSystemSite ClockSite(const model::Model& m) {
  HourSystemSite s;
  s.year = m.parameters.Year;
  s.latitude = m.parameters.Latitude;
  s.longitude = m.parameters.Longitude;
  s.zone_meridian = m.parameters.ZoneMeridian;
  s.local_time = m.options.HourLinesLocalMeridian;
  s.mean_time = m.options.HourLinesMeanTime;
  return s;
}

// The range is clamped to 0..24. The label prefix names the clock chosen by the two options.
std::vector<AltitudeLine> ClockLines(const model::Model& m, int from, int to) {
  const bool local = m.options.HourLinesLocalMeridian;
  const bool mean = m.options.HourLinesMeanTime;
  const char* clock =
      local ? (mean ? "local mean time " : "local apparent time ")
            : (mean ? "zone time " : "apparent time of zone meridian ");
  std::vector<AltitudeLine> lines;
  for (double t : HourValues(std::max(from, 0), std::min(to, 24),
                             HourParts(m.times.HourSubdivisions))) {
    AltitudeLine l;
    l.system = HourSystem::kClock;
    l.value = t;
    // The 1e-9 lets a value such as 2.9999999999 count as the full hour 3.
    l.full_hour = static_cast<int>(std::floor(t + 1e-9));
    l.full = std::fabs(t - l.full_hour) < 1e-9;
    l.role = mean ? (l.full ? LineRole::kMeanHour : LineRole::kMeanSubdivision)
                  : (l.full ? LineRole::kApparentHour
                            : LineRole::kApparentSubdivision);
    l.label = clock + Trimmed(astro::FormatHoursMinutes(t));
    lines.push_back(std::move(l));
  }
  return lines;
}

// The range is not clamped here; PlanAltitudeDial clamps it to 0..12 for plots.
std::vector<AltitudeLine> TemporalLines(const model::Model& m, int from,
                                        int to) {
  std::vector<AltitudeLine> lines;
  for (double u :
       HourValues(from, to, HourParts(m.times.TemporalSubdivisions))) {
    AltitudeLine l;
    l.system = HourSystem::kTemporal;
    l.value = u;
    l.full_hour = static_cast<int>(std::floor(u + 1e-9));
    l.full = std::fabs(u - l.full_hour) < 1e-9;
    l.role = l.full ? LineRole::kTemporalHour : LineRole::kTemporalSubdivision;
    l.label = "temporal hour " + HourName(u);
    lines.push_back(std::move(l));
  }
  return lines;
}

// Uses the model's own from and to, not the plan.
std::vector<AltitudeLine> BabylonianItalianLines(const model::Model& m,
                                                 bool babylonian) {
  const auto& t = m.times;
  const int from = babylonian ? t.BabylonianFrom : t.ItalianFrom;
  const int to = babylonian ? t.BabylonianTo : t.ItalianTo;
  const int parts =
      HourParts(babylonian ? t.BabylonianSubdivisions : t.ItalianSubdivisions);
  std::vector<AltitudeLine> lines;
  for (double v : HourValues(std::max(from, 0), std::min(to, 24), parts)) {
    AltitudeLine l;
    l.system = babylonian ? HourSystem::kBabylonian : HourSystem::kItalian;
    l.value = v;
    l.full_hour = static_cast<int>(std::floor(v + 1e-9));
    l.full = std::fabs(v - l.full_hour) < 1e-9;
    l.role = !l.full      ? LineRole::kHourSystemSubdivision
             : babylonian ? LineRole::kBabylonianHour
                          : LineRole::kItalianHour;
    l.label = std::string(babylonian ? "Babylonian hour " : "Italian hour ") +
              HourName(v);
    lines.push_back(std::move(l));
  }
  return lines;
}

// Applies only to local apparent time and only to a range that straddles noon; it then keeps the
// longer half. From 6 to 20 keeps 12..20, and a tie such as 8..16 also keeps the afternoon,
// 12..16.
void ApplyHalfDayRule(const model::Model& m, int& from, int& to) {
  if (!m.options.HourLinesLocalMeridian || m.options.HourLinesMeanTime) return;
  if (!(from < 12 && to > 12)) return;
  if (to - 12 < 12 - from)
    to = 12;
  else
    from = 12;
}

AltitudeDialPlan PlanAltitudeDial(const model::Model& m, AltitudeDialKind kind,
                                  AltitudeOutput output, platform::Ui& ui) {
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const bool shepherd = kind == AltitudeDialKind::kShepherd;
  const bool plot = output == AltitudeOutput::kPlot;
  const double phi = std::fabs(m.parameters.Latitude);
  AltitudeDialPlan p;
  // The shepherd's dial may show both systems; the Hidokei shows exactly one, chosen by
  // HourTimeKind.
  const bool temporal =
      shepherd ? m.options.ShowTemporalHours
               : m.options.HourTimeKind == model::kHourTimeTemporal;
  const bool clock = shepherd
                         ? m.options.ShowHourLines
                         : m.options.HourTimeKind != model::kHourTimeTemporal;
  // Temporal hours beyond 65 degrees refuse the whole dial; the error message appears only when
  // plotting.
  if (temporal && phi > 65) {
    p.refused = true;
    if (plot)
      ui.Message(platform::Caption::kError,
                 text(texts::kTemporalHoursImpossible) + "\r\n" +
                     text(texts::kDialNotConstructed));
    return p;
  }
  if (clock) {
    p.clock_from = m.times.HourLinesFrom;
    p.clock_to = m.times.HourLinesTo;
    // The half-day rule holds for the shepherd's dial outside plots, and for plots on a full-year
    // scale.
    if ((shepherd && !plot) || (plot && m.options.FullYearScale))
      ApplyHalfDayRule(m, p.clock_from, p.clock_to);
  }
  if (temporal) {
    p.temporal_from = m.times.TemporalHoursFrom;
    p.temporal_to = m.times.TemporalHoursTo;
    const bool beyond = p.temporal_from < 0 || p.temporal_to > 12 ||
                        p.temporal_from > 12 || p.temporal_to < 0;
    // Plots clamp an out-of-range temporal span to 0..12. Otherwise a message is shown, the
    // Hidokei falls back to 0..6, and the shepherd's dial keeps its values.
    if (beyond && plot) {
      p.temporal_from = std::clamp(p.temporal_from, 0, 12);
      p.temporal_to = std::clamp(p.temporal_to, 0, 12);
    } else if (beyond) {
      ui.Message(platform::Caption::kError,
                 text(texts::kTemporalHoursRange) + "\r\n" +
                     text(texts::kCorrectTimesWithF7));
      if (!shepherd) {
        p.temporal_from = 0;
        p.temporal_to = 6;
      }
    }
  }
  // Babylonian and Italian hours appear only on the shepherd's dial in expert mode, and not beyond
  // 65 degrees.
  if (shepherd && m.ExpertMode &&
      (m.options.ShowBabylonianHours || m.options.ShowItalianHours)) {
    if (phi > 65) {
      ui.Message(platform::Caption::kProblem,
                 text(texts::kItalianAndBabylonianHours) + "\r\n" +
                     text(texts::kNotPossibleLatitudeTooHigh));
    } else {
      p.babylonian = m.options.ShowBabylonianHours;
      p.italian = m.options.ShowItalianHours;
    }
  }
  p.altitude_scale = shepherd && m.options.ShowAltitudeLines;
  return p;
}

std::vector<AltitudeLine> PlannedLines(const model::Model& m,
                                       const AltitudeDialPlan& p) {
  std::vector<AltitudeLine> lines;
  // The line order is fixed: clock, temporal, Babylonian, Italian.
  if (p.refused) return lines;
  const auto add = [&](std::vector<AltitudeLine> more) {
    for (auto& l : more) lines.push_back(std::move(l));
  };
  add(ClockLines(m, p.clock_from, p.clock_to));
  add(TemporalLines(m, p.temporal_from, p.temporal_to));
  if (p.babylonian) add(BabylonianItalianLines(m, true));
  if (p.italian) add(BabylonianItalianLines(m, false));
  return lines;
}

std::string AltitudeDialEmptyReason(const model::Model& m,
                                    AltitudeDialKind kind) {
  const texts::Language lang = m.Language;
  const bool shepherd = kind == AltitudeDialKind::kShepherd;
  const double length =
      shepherd ? m.values.CylinderScaleLength : m.values.HidokeiScaleLength;
  const double gnomon =
      shepherd ? m.parameters.ShepherdGnomon : m.parameters.HidokeiGnomon;
  // The negated comparisons also catch NaN. An empty result means the dial can be drawn.
  if (!(length > 0) || !(gnomon > 0))
    return std::string(texts::RawText(texts::kMonthAxisZeroNothingDrawn, lang));
  if (!shepherd && !(m.values.HidokeiScaleWidth > 0))
    return std::string(
        texts::RawText(texts::kScaleWidthZeroNothingDrawn, lang));
  return {};
}

std::optional<Point> TraceAltitudeLine(const AltitudeDialGeometry& g,
                                       const HourSystemSite& site,
                                       const AltitudeLine& line,
                                       EphemerisDays& ephemeris, PenSink& pen) {
  // An empty or reversed axis yields nothing, and the pen is not told about the line.
  if (!(g.axis.length_mm > 0) || g.axis.d1 <= g.axis.d0) return std::nullopt;
  // BeginLine runs before the morning check below, so the pen sees the line even when it is then
  // skipped.
  pen.BeginLine(line.role, line.value, line.label.c_str());
  // A Babylonian or Italian hour outside the morning on every day of the
  // year is not traced.
  if (NeverInTheMorning(line.system, line.value, site.latitude))
    return std::nullopt;
  // Temporal, Babylonian and Italian hours are read in local apparent time.
  HourSystemSite s = site;
  // A copy is changed, so the caller's site stays the same for clock lines.
  if (line.system != HourSystem::kClock) {
    s.local_time = true;
    s.mean_time = false;
  }
  LineTracer tracer(g, s, line, ephemeris, pen);
  return tracer.Trace();
}

// Gives the 1st of each month, plus the 11th and 21st when with_decades is set, limited to the
// axis days and ordered by month, then day.
std::vector<MonthLine> MonthLines(const DateAxis& axis, int year,
                                  bool with_decades) {
  std::vector<MonthLine> lines;
  for (int month = 1; month <= 12; ++month)
    for (int day : {1, 11, 21}) {
      if (day != 1 && !with_decades) continue;
      const int d = DayCount(day, month, year);
      if (d < axis.d0 || d > axis.d1) continue;
      lines.push_back({month, day, d});
    }
  return lines;
}

int AltitudeScreenColor(LineRole role, double, int full_hour) {
  switch (role) {
    case LineRole::kApparentHour:
    case LineRole::kMeanHour:
      // Clock lines split at full hour 12, so every subdivision of hour 12 gets the morning
      // colour.
      return full_hour <= 12 ? 1 : 2;
    case LineRole::kApparentSubdivision:
    case LineRole::kMeanSubdivision:
      return full_hour <= 12 ? 4 : 5;
    case LineRole::kTemporalHour:
      return 9;
    case LineRole::kTemporalSubdivision:
      return 8;
    case LineRole::kBabylonianHour:
      return 5;
    case LineRole::kItalianHour:
      return 4;
    case LineRole::kHourSystemSubdivision:
      return 6;
    case LineRole::kAltitude:
      return 7;
    default:
      return 0;
  }
}

int AltitudePlotPen(LineRole role, double value) {
  switch (role) {
    case LineRole::kApparentHour:
    case LineRole::kMeanHour:
      // Plots split clock hours by value instead: 12 counts as morning, while subdivisions from
      // 12.0 on get the afternoon pen. Roles not listed take the screen colour plus one, so a
      // temporal hour gets 10.
      return value < 12.5 ? 2 : 3;
    case LineRole::kApparentSubdivision:
    case LineRole::kMeanSubdivision:
      return value >= 12.0 ? 6 : 5;
    default:
      return AltitudeScreenColor(role, value, 0) + 1;
  }
}

std::string AltitudeHourSystemLine(const model::Model& m, AltitudeDialKind kind,
                                   bool temporal) {
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  std::string s = m.options.HourLinesLocalMeridian
                      ? text(texts::kLocalTimeWord)
                      : text(texts::kApparentTimeOfZoneMeridianLead);
  s +=
      " " + (m.options.HourLinesMeanTime ? text(texts::kWithEquationOfTime)
                                         : text(texts::kWithoutEquationOfTime));
  if (temporal) {
    // On the Hidokei the temporal lead is set off in brackets.
    if (kind == AltitudeDialKind::kHidokei)
      s += "  [" + text(texts::kTemporalHoursLead) + " ]";
    else
      s += text(texts::kTemporalHoursLead);
  }
  return s;
}

std::string AltitudeSiteLine(const model::Model& m) {
  return std::string(
             texts::RawText(texts::kAltitudeDialLatitudeIs, m.Language)) +
         astro::FormatFixed(6, 2, m.parameters.Latitude) + " deg " +
         std::string(
             texts::RawText(texts::kAltitudeDialLongitudeIs, m.Language)) +
         astro::FormatFixed(5, 2, m.parameters.Longitude) + " deg ";
}

// Tries each point of the line in order and takes the first whose box overlaps no box placed so
// far and, for every point but the first, passes also_clear. If none fits, the first point is used
// anyway. Boxes that only touch do not count as overlapping.
Point LabelPlacer::Place(const std::vector<Point>& line, double dx, double dy,
                         double w, double h,
                         const std::function<bool(const Rect&)>& also_clear) {
  const auto box = [&](Point p) {
    return Rect{p.x + dx, p.y + dy, p.x + dx + w, p.y + dy + h};
  };
  const auto free = [&](const Rect& r) {
    for (const Rect& b : boxes_)
      if (r.left < b.right && b.left < r.right && r.top < b.bottom &&
          b.top < r.bottom)
        return false;
    return true;
  };
  // An empty line places the label at the origin, offset by dx and dy.
  Point at = line.empty() ? Point{0, 0} : line.front();
  for (std::size_t i = 0; i < line.size(); ++i)
    if (free(box(line[i])) &&
        (i == 0 || also_clear == nullptr || also_clear(box(line[i])))) {
      at = line[i];
      break;
    }
  // The chosen box is recorded even when it overlaps, so later labels avoid it.
  boxes_.push_back(box(at));
  return {at.x + dx, at.y + dy};
}

}  // namespace lumtar::dials
