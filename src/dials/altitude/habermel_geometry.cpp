// The disc, date scale, hour lines and checks of the Habermel altitude
// dials.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "astro/calendar.h"
#include "astro/format.h"
#include "dials/altitude/day_line_tracer.h"
#include "dials/altitude/habermel_dials.h"
#include "dials/kit/golden_section.h"
#include "texts/text_table.h"

namespace lumtar::dials {
namespace {

constexpr double kRad = std::numbers::pi / 180;
// Largest distance of a chord from the sampled curve (mm at true size).
constexpr double kChordTolerance = 0.02;
constexpr int kMaxDepth = 16;
constexpr double kSampleStep = 2;  // days

// The noon sun may neither pass the zenith nor stay near the horizon for
// the layout in which the shadow of noon reaches the rim.
constexpr double kLowestNoonForRim = 1;    // degrees
constexpr double kHighestNoonForRim = 89;  // degrees
// How far the rim of the scale lies beyond the noon shadow's circle when
// the diameter belongs to the gnomon (mm).
constexpr double kRimBeyondNoonMm = 0.001;

double Clamp1(double v) { return std::clamp(v, -1.0, 1.0); }

// The day in [lo, hi] where f is largest, by golden-section search (60
// steps: far below a millionth of a day).
template <class F>
double ArgMax(double lo, double hi, F f) {
  return GoldenSectionMax(lo, hi, 60, f);
}

double NoonAltitude(double latitude, double declination) {
  return 90 - std::fabs(latitude - declination);
}

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

}  // namespace

double ApparentNoonDeclination(double day, double longitude,
                               EphemerisDays& ephemeris) {
  // Local apparent noon is (longitude - E) / 15 hours after 12 h UT.
  const double e = ephemeris.At(day + longitude / 360).eot_deg;
  return ephemeris.At(day + (longitude - e) / 360).declination_deg;
}

namespace {

// The year's highest and lowest apparent noon at the site, and the share
// of the dial in them.
struct NoonExtremes {
  double day_high = 0, day_low = 0;  // near the June and December solstice
  double declination_high = 0, declination_low = 0;
  double altitude_high = 0, altitude_low = 0;
  bool beyond_tropic = false;  // the noon sun never reaches the zenith
};

NoonExtremes NoonExtremesOf(double latitude, double longitude,
                            EphemerisDays& eph) {
  NoonExtremes n;
  // The extremes of the apparent-noon declination: near the June and the
  // December solstice (a week earlier in the Julian calendar).
  const auto dec = [&](double d) {
    return ApparentNoonDeclination(d, longitude, eph);
  };
  n.day_high = ArgMax(158, 186, dec);
  n.day_low = ArgMax(342, 370, [&](double d) { return -dec(d); });
  n.declination_high = dec(n.day_high);
  n.declination_low = dec(n.day_low);
  const bool north = latitude >= 0;
  n.altitude_high = north ? NoonAltitude(latitude, n.declination_high)
                          : NoonAltitude(latitude, n.declination_low);
  n.altitude_low = north ? NoonAltitude(latitude, n.declination_low)
                         : NoonAltitude(latitude, n.declination_high);
  // Outside the tropics the noon altitude climbs and falls with the
  // declination; the sun never reaches the zenith.
  n.beyond_tropic =
      north ? latitude > n.declination_high : latitude < n.declination_low;
  return n;
}

// Millimetres of diameter per millimetre of gnomon at which the noon
// shadow ends on the rim: tan a_hi + tan a_lo (dial I), 2 tan a_hi (dial
// II); none where no diameter belongs to a gnomon.
std::optional<double> DiameterPerGnomon(int variant, const NoonExtremes& n) {
  if (!n.beyond_tropic || n.altitude_high > kHighestNoonForRim) return {};
  if (variant == 2) return 2 * std::tan(n.altitude_high * kRad);
  if (n.altitude_low < kLowestNoonForRim) return {};
  return std::tan(n.altitude_high * kRad) + std::tan(n.altitude_low * kRad);
}

int VariantOf(const model::Model& m) {
  return m.selectors.AltitudeVariant == model::kHabermelIVariant ? 1 : 2;
}

std::optional<double> DiameterPerGnomon(const model::Model& m) {
  EphemerisDays eph(m.parameters.Year);
  return DiameterPerGnomon(
      VariantOf(m),
      NoonExtremesOf(m.parameters.Latitude, m.parameters.Longitude, eph));
}

}  // namespace

std::optional<double> HabermelDiameterOfGnomon(const model::Model& m,
                                               double gnomon) {
  const auto per_mm = DiameterPerGnomon(m);
  if (!per_mm) return {};
  return kHabermelRimBand + *per_mm * gnomon;
}

std::optional<double> HabermelGnomonOfDiameter(const model::Model& m,
                                               double diameter) {
  const auto per_mm = DiameterPerGnomon(m);
  if (!per_mm || !(*per_mm > 0)) return {};
  return (diameter - kHabermelRimBand) / *per_mm;
}

HabermelGeometry MakeHabermelGeometry(const model::Model& m,
                                      EphemerisDays& eph) {
  HabermelGeometry g;
  g.variant = VariantOf(m);
  g.year = m.parameters.Year;
  g.latitude = m.parameters.Latitude;
  g.longitude = m.parameters.Longitude;
  g.north = g.latitude >= 0;
  g.disc_radius_mm = m.parameters.HabermelDiameter / 2;
  g.scale_radius_mm = (m.parameters.HabermelDiameter - kHabermelRimBand) / 2;
  g.gnomon_mm = m.parameters.HabermelGnomon;
  g.days = static_cast<double>(DayCount(31, 12, g.year));

  const NoonExtremes n = NoonExtremesOf(g.latitude, g.longitude, eph);
  g.day_high = n.day_high;
  g.day_low = n.day_low;
  g.declination_high = n.declination_high;
  g.declination_low = n.declination_low;
  const double t_hi = g.gnomon_mm * std::tan(n.altitude_high * kRad);
  const double t_lo = g.gnomon_mm * std::tan(n.altitude_low * kRad);
  // Where the gnomon and the diameter belong together (within a tenth of
  // a millimetre, as the pages and files give them), the rim of the scale
  // is put where the noon shadow ends, a micrometre beyond it, so that the
  // noon line runs on it and rounding never cuts it into pieces.
  const auto per_mm = DiameterPerGnomon(g.variant, n);
  const bool in_step =
      per_mm && g.gnomon_mm > 0 &&
      std::fabs(kHabermelRimBand + *per_mm * g.gnomon_mm -
                m.parameters.HabermelDiameter) <= kHabermelInStepMm;
  if (in_step) {
    g.scale_radius_mm =
        (g.variant == 2 ? t_hi : (t_hi + t_lo) / 2) + kRimBeyondNoonMm;
    g.disc_radius_mm = g.scale_radius_mm + kHabermelRimBand / 2;
  }
  if (g.variant == 2) return g;

  // Dial I: the shadow of noon reaches the rim on every day only when the
  // disc belongs to the gnomon; otherwise the arm stands at half the
  // scale's radius, inside the scale, and the date follows the
  // declination.
  g.noon_on_rim = in_step;
  if (g.noon_on_rim) {
    g.noon_low_mm = t_lo;
    g.noon_high_mm = t_hi;
    g.arm_radius_mm = (t_hi - t_lo) / 2;
  } else {
    g.arm_radius_mm = g.scale_radius_mm / 2;
  }
  return g;
}

void FillHabermelGrid(HabermelGeometry& g, EphemerisDays& eph) {
  g.grid_angles_deg.clear();
  if (g.variant != 1) return;
  std::vector<double> angles;
  for (double day = 1; day <= g.days + 1 + kSampleStep; day += kSampleStep)
    angles.push_back(HabermelDateAngle(g, day, eph));
  g.grid_angles_deg = std::move(angles);
}

HabermelGeometry MakeHabermelGeometry(const model::Model& m) {
  EphemerisDays eph(m.parameters.Year);
  return MakeHabermelGeometry(m, eph);
}

Point DirectionAt(double angle_deg) {
  return {std::sin(angle_deg * kRad), std::cos(angle_deg * kRad)};
}

double HabermelDateAngle(const HabermelGeometry& g, double day,
                         EphemerisDays& eph) {
  if (g.variant == 2) return 360 * (day - 1) / g.days;
  // A day of the tracing grid: computed once per construction.
  const double k = (day - 1) / kSampleStep;
  if (k >= 0 && k == std::floor(k) &&
      static_cast<std::size_t>(k) < g.grid_angles_deg.size())
    return g.grid_angles_deg[static_cast<std::size_t>(k)];
  const double dec = ApparentNoonDeclination(day, g.longitude, eph);
  double c = 0;
  if (g.noon_on_rim) {
    // The arm's angle at which the noon shadow, t below the gnomon,
    // reaches the rim of radius (t_hi + t_lo) / 2 from an arm of
    // (t_hi - t_lo) / 2: cos = (t^2 - t_hi t_lo) / ((t_hi - t_lo) t).
    const double t_lo = g.noon_low_mm, t_hi = g.noon_high_mm;
    const double t =
        g.gnomon_mm * std::tan(NoonAltitude(g.latitude, dec) * kRad);
    c = t > 0 ? (t * t - t_hi * t_lo) / ((t_hi - t_lo) * t) : -1;
  } else {
    const double span = g.declination_high - g.declination_low;
    const double u = span > 0 ? (dec - g.declination_low) / span : 0.5;
    c = g.north ? 2 * u - 1 : 1 - 2 * u;
  }
  const double theta = std::acos(Clamp1(c)) / kRad;
  // The noon sun climbs from the lowest to the highest noon: in the north
  // after the December solstice and before the June one.
  const bool after_june = day > g.day_high && day < g.day_low;
  const bool climbing = g.north ? !after_june : after_june;
  return climbing ? theta : -theta;
}

namespace {

// The shadow point for the date's direction `u` on the disc.
Point ShadowPointFrom(const HabermelGeometry& g, Point u, double sin_altitude,
                      double cos_altitude) {
  const double drop =
      cos_altitude > 1e-12 ? g.gnomon_mm * sin_altitude / cos_altitude : 1e9;
  if (g.variant == 2) return {drop * u.x, drop * u.y};
  return {g.arm_radius_mm * u.x, g.arm_radius_mm * u.y - drop};
}

}  // namespace

Point HabermelShadowPoint(const HabermelGeometry& g, double day,
                          double sin_altitude, double cos_altitude,
                          EphemerisDays& eph) {
  return ShadowPointFrom(g, DirectionAt(HabermelDateAngle(g, day, eph)),
                         sin_altitude, cos_altitude);
}

std::string HabermelEmptyReason(const model::Model& m) {
  if (!(m.parameters.HabermelDiameter > 15) ||
      !(m.parameters.HabermelGnomon > 0))
    return std::string(
        texts::RawText(texts::kHabermelSizeZeroNothingDrawn, m.Language));
  return {};
}

HourSystemSite HabermelClock(const model::Model& m) {
  HourSystemSite s;
  s.year = m.parameters.Year;
  s.latitude = m.parameters.Latitude;
  s.longitude = m.parameters.Longitude;
  s.zone_meridian = m.parameters.ZoneMeridian;
  s.local_time = m.options.HourTimeKind != model::kHourTimeZone;
  s.mean_time = m.options.ConstructWithEoT;
  return s;
}

HabermelPlan PlanHabermelDial(const model::Model& m) {
  HabermelPlan p;
  const bool temporal = m.options.HourTimeKind == model::kHourTimeTemporal;
  if (temporal) {
    // One latitude limit for screen, printer and plot.
    if (std::fabs(m.parameters.Latitude) > 65) {
      p.refused = true;
      return p;
    }
    const int from = std::clamp<int>(m.times.TemporalHoursFrom, 0, 12);
    const int to = std::clamp<int>(m.times.TemporalHoursTo, 0, 12);
    // Temporal hours 0 and 12 are sunrise and sunset: the sun on the
    // horizon casts the tip's shadow onto the gnomon's foot, no line.
    for (AltitudeLine& l : TemporalLines(m, from, to))
      if (l.value > 1e-9 && l.value < 12 - 1e-9) p.lines.push_back(l);
    return p;
  }
  const HourSystemSite clock = HabermelClock(m);
  int from = std::max(m.times.HourLinesFrom, 0);
  int to = std::min(m.times.HourLinesTo, 24);
  // In local apparent time the afternoon repeats the morning exactly:
  // one half is drawn, the longer one.
  if (clock.local_time && !clock.mean_time && from < 12 && to > 12) {
    p.both_halves_in_one = true;
    if (to - 12 < 12 - from)
      to = 12;
    else
      from = 12;
  }
  const char* kind = clock.mean_time ? "mean time " : "apparent time ";
  const char* meridian =
      clock.local_time ? "of local meridian " : "of zone meridian ";
  for (double t : HourValues(from, to, HourParts(m.times.HourSubdivisions))) {
    AltitudeLine l;
    l.system = HourSystem::kClock;
    l.value = t;
    l.full_hour = static_cast<int>(std::floor(t + 1e-9));
    l.full = std::fabs(t - l.full_hour) < 1e-9;
    l.role = clock.mean_time
                 ? (l.full ? LineRole::kMeanHour : LineRole::kMeanSubdivision)
                 : (l.full ? LineRole::kApparentHour
                           : LineRole::kApparentSubdivision);
    l.label =
        std::string(kind) + meridian + Trimmed(astro::FormatHoursMinutes(t));
    p.lines.push_back(std::move(l));
  }
  return p;
}

std::string HabermelHourNumber(const HabermelPlan& plan,
                               const AltitudeLine& line) {
  const std::string n = std::to_string(line.full_hour);
  if (!plan.both_halves_in_one || line.full_hour == 12) return n;
  const std::string other = std::to_string(24 - line.full_hour);
  return line.full_hour < 12 ? n + "/" + other : other + "/" + n;
}

namespace {

// The sine of the sun's altitude at a line's moment of day `day` (with a
// fraction), as the line's name defines the moment:
//  - apparent time T: hour angle 15 (T - 12), less the longitude
//    difference to the zone meridian for the zone's clock, with the
//    declination of that instant;
//  - mean time T: the instant of clock time T (of the site's own meridian
//    or of the zone meridian), its hour angle with the equation of time;
//  - temporal hour u: H0 (u / 6 - 1), H0 half the geometric day arc, both
//    with the declination of 12 h zone time.
// NaN when the hour does not exist that day.
double SinAltitude(const HourSystemSite& s, const LatitudeTrig& lat,
                   const AltitudeLine& line, double day, EphemerisDays& eph) {
  const double lon = s.longitude, zm = s.zone_meridian;
  const double dl = s.local_time ? 0 : lon - zm;
  double h = 0;
  EphemerisDays::Sun sun{};
  if (line.system == HourSystem::kClock && !s.mean_time) {
    h = 15 * (line.value - 12) - dl;
    const double e = eph.At(day + (h + lon) / 360).eot_deg;
    sun = eph.At(day + (h + lon - e) / 360);
  } else if (line.system == HourSystem::kClock) {
    // Zone time of the clock reading.
    const double zone = line.value + (s.local_time ? (lon - zm) / 15 : 0);
    sun = eph.At(day + (zone + zm / 15 - 12) / 24);
    h = 15 * (zone - 12) - (lon - zm) + sun.eot_deg;
  } else {
    sun = eph.At(day + zm / 360);
    const double m = -lat.tan * sun.sin_declination / sun.cos_declination;
    if (!(std::fabs(m) < 1)) return std::nan("");
    const double h0 = std::acos(m) / kRad;
    h = h0 * (line.value / 6 - 1);
  }
  return lat.sin * sun.sin_declination +
         lat.cos * sun.cos_declination * lat.CosHourAngle(h);
}

struct Sample {
  double day = 0;
  bool ok = false;
  double sin_alt = -1;
  Point p{};
};

class Tracer : public DayLineTracer<Tracer, Sample> {
 public:
  Tracer(const HabermelGeometry& g, const HourSystemSite& site,
         const AltitudeLine& line, EphemerisDays& eph, HabermelDays& days,
         PenSink& pen)
      : DayLineTracer(Limits()),
        g_(g),
        site_(site),
        lat_(site.latitude),
        line_(line),
        eph_(eph),
        days_(days),
        pen_(pen) {}

  std::vector<Point> Trace() {
    // Over the reference year, 1 January to 31 December. The line stays
    // open between them: the sun of 1 January of the next year stands at
    // the disc's 1 January mark up to half a millimetre from this year's
    // 1 January shadow, and no shadow of the year falls between the two.
    TraceDays(1, g_.days, kSampleStep, 400);
    return drawn_;
  }

 private:
  friend class DayLineTracer<Tracer, Sample>;

  static DayLineLimits Limits() {
    DayLineLimits l;
    l.tolerance_mm = kChordTolerance;
    l.max_depth = kMaxDepth;
    l.flat_share = 0.5;
    l.longest_chord_mm = 10;
    l.halve_reversals = true;
    return l;
  }

  Sample Eval(double day) {
    Sample s;
    s.day = day;
    const HabermelDays::Values& v = days_.At(day);
    if (line_.system == HourSystem::kClock || !days_.temporal_hours()) {
      s.sin_alt = SinAltitude(site_, lat_, line_, day, eph_);
    } else if (std::isnan(v.half_day_arc)) {
      s.sin_alt = std::nan("");
    } else {
      // The temporal hour's sun, as SinAltitude has it.
      const double h = v.half_day_arc * (line_.value / 6 - 1);
      s.sin_alt = lat_.sin * v.sin_declination +
                  lat_.cos * v.cos_declination * lat_.CosHourAngle(h);
    }
    s.ok = std::isfinite(s.sin_alt);
    if (s.ok) {
      const double c = std::sqrt(std::max(0.0, 1 - s.sin_alt * s.sin_alt));
      s.p = ShadowPointFrom(g_, v.direction, s.sin_alt, c);
    }
    return s;
  }
  // Positive where the shadow lies on the scale: the sun up and the point
  // within the rim (a hair's breadth beyond it counts, for the noon line
  // that runs along the rim).
  double Margin(const Sample& s) const {
    if (!s.ok) return -1;
    const double r = std::sqrt(s.p.x * s.p.x + s.p.y * s.p.y);
    const double rim = g_.scale_radius_mm;
    return std::min(s.sin_alt, (rim + 1e-7 - r) / std::max(rim, 1.0));
  }
  bool Visible(const Sample& s) const { return s.ok && Margin(s) > 0; }

  void Start(Point p) {
    pen_.MoveTo(p.x, p.y);
    drawn_.push_back(p);
  }
  void To(Point p) {
    pen_.LineTo(p.x, p.y);
    drawn_.push_back(p);
  }

  // The last visible sample between a visible and an invisible one, by
  // bisection to a millionth of a day; on the rim or the horizon it is
  // put exactly onto that edge.
  Sample Edge(Sample in, Sample out) {
    for (int i = 0; i < 40 && std::fabs(out.day - in.day) > 1e-5; ++i) {
      const Sample m = Eval(0.5 * (in.day + out.day));
      if (Visible(m))
        in = m;
      else
        out = m;
    }
    const double r = std::hypot(in.p.x, in.p.y);
    const double rim = g_.scale_radius_mm;
    if (out.ok && out.sin_alt > 0 && r > 0 && g_.variant == 2) {
      in.p = {in.p.x * rim / r, in.p.y * rim / r};
    }
    return in;
  }

  bool MayBeVisibleBetween(const Sample& a, const Sample& b) const {
    if (!a.ok && !b.ok) return false;
    // The sun moves by less than 1 degree in two days at a fixed hour.
    const double margin = 0.035;
    if (a.ok && b.ok && a.sin_alt < -margin && b.sin_alt < -margin)
      return false;
    return true;
  }

  const HabermelGeometry& g_;
  const HourSystemSite& site_;
  LatitudeTrig lat_;
  const AltitudeLine& line_;
  EphemerisDays& eph_;
  HabermelDays& days_;
  PenSink& pen_;
  std::vector<Point> drawn_;
};

}  // namespace

std::vector<Point> TraceHabermelLine(const HabermelGeometry& g,
                                     const HourSystemSite& site,
                                     const AltitudeLine& line,
                                     EphemerisDays& eph, PenSink& pen,
                                     HabermelDays* days) {
  if (!(g.scale_radius_mm > 0) || !(g.gnomon_mm > 0)) return {};
  pen.BeginLine(line.role, line.value, line.label.c_str());
  HourSystemSite s = site;
  if (line.system != HourSystem::kClock) {
    s.local_time = true;
    s.mean_time = false;
  }
  if (days == nullptr) {
    HabermelDays own(g, site, eph, line.system != HourSystem::kClock);
    Tracer t(g, s, line, eph, own, pen);
    return t.Trace();
  }
  Tracer t(g, s, line, eph, *days, pen);
  return t.Trace();
}

const HabermelDays::Values& HabermelDays::At(double day) {
  return values_.Get(day, [this](double d) {
    Values v;
    v.direction = DirectionAt(HabermelDateAngle(g_, d, eph_));
    if (!temporal_) return v;
    // The sun of the temporal hours: 12 h at the zone meridian.
    const EphemerisDays::Sun sun = eph_.At(d + site_.zone_meridian / 360);
    v.sin_declination = sun.sin_declination;
    v.cos_declination = sun.cos_declination;
    const double m = -latitude_.tan * sun.sin_declination / sun.cos_declination;
    v.half_day_arc = std::fabs(m) < 1 ? std::acos(m) / kRad : std::nan("");
    return v;
  });
}

std::vector<HabermelTick> HabermelTicks(const HabermelGeometry& g,
                                        EphemerisDays& eph) {
  std::vector<HabermelTick> ticks;
  for (int month = 1; month <= 12; ++month)
    for (int day : {1, 11, 21}) {
      const int d = DayCount(day, month, g.year);
      ticks.push_back({month, day, HabermelDateAngle(g, d, eph)});
    }
  return ticks;
}

namespace {

// A circle about the disc's centre as a polygon of 720 sides, from and
// back to its top.
void TraceDiscCircle(PenSink& pen, const char* name, double r) {
  if (!(r > 0)) return;
  pen.BeginLine(LineRole::kScale, r, name);
  pen.MoveTo(0, r);
  for (int k = 1; k <= 720; ++k) {
    const Point u = DirectionAt(0.5 * k);
    pen.LineTo(r * u.x, r * u.y);
  }
}

}  // namespace

void TraceHabermelDiscEdge(const HabermelGeometry& g, PenSink& pen) {
  TraceDiscCircle(pen, "disc edge", g.disc_radius_mm);
}

void TraceHabermelScale(const HabermelGeometry& g, EphemerisDays& eph,
                        PenSink& pen) {
  const auto circle = [&](const char* name, double r) {
    TraceDiscCircle(pen, name, r);
  };
  circle("scale rim", g.scale_radius_mm);
  if (g.variant == 1) circle("gnomon circle", g.arm_radius_mm);
  const double rim = g.scale_radius_mm;
  for (const HabermelTick& t : HabermelTicks(g, eph)) {
    const std::string name = "date mark " + std::to_string(t.day) + "." +
                             std::to_string(t.month) + ".";
    const double len = t.day == 1 ? 6 : 2.5;
    const Point u = DirectionAt(t.angle_deg);
    pen.BeginLine(LineRole::kScale, t.day, name.c_str());
    pen.MoveTo(rim * u.x, rim * u.y);
    pen.LineTo((rim + len) * u.x, (rim + len) * u.y);
  }
}

}  // namespace lumtar::dials
