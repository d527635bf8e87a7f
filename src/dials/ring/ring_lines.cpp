#include "dials/ring/ring_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"
#include "dials/kit/curve_tracer.h"
#include "dials/kit/exact_key_cache.h"
#include "dials/kit/hour_steps.h"
#include "dials/kit/pen_filters.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

using astro::kRadPerDeg;

// Largest distance of a chord from the traced curve, mm at true size.
constexpr double kChordTolerance = 0.02;
// Latitude beyond which temporal, Babylonian and Italian hours are refused.
constexpr double kHourSystemLatitudeLimit = 65;

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

std::string HourName(double hour) {
  if (std::fabs(hour - std::nearbyint(hour)) < 1e-9)
    return std::to_string(static_cast<int>(std::nearbyint(hour)));
  return Trimmed(astro::FormatFixed(2, 2, hour));
}

std::string Text(const model::Model& m, texts::TextId id) {
  return std::string(texts::RawText(id, m.Language));
}

// One half of the day about `noon` when the range runs across it.
void HalfDay(int noon, int& from, int& to) {
  if (!(from < noon && noon < to)) return;
  if (to - noon >= noon - from)
    from = noon;
  else
    to = noon;
}

// The semi-diurnal arc for |latitude| and a declination (degrees): 90
// when the product of the tangents is below 1e-12, 0 in polar night, 180
// under the midnight sun.
// `p` is tan |latitude| tan declination.
double HalfDayArcOfProduct(double p) {
  return astro::SemiDiurnalArcOfProduct(-p);
}
double HalfDayArc(double abs_latitude, double declination) {
  return HalfDayArcOfProduct(astro::TanDeg(abs_latitude) *
                             astro::TanDeg(declination));
}

RingLine MakeLine(RingHours system, double value, LineRole full_role,
                  LineRole part_role, const std::string& label) {
  RingLine l;
  l.system = system;
  l.value = value;
  l.full_hour = static_cast<int>(std::floor(value + 1e-9));
  l.full = std::fabs(value - l.full_hour) < 1e-9;
  l.role = l.full ? full_role : part_role;
  l.label = label;
  return l;
}

}  // namespace

RingPlan PlanRingDial(const model::Model& m, RingOutput output,
                      platform::Ui& ui) {
  RingPlan plan;
  const auto& p = m.parameters;
  if (!(p.RingDiameter > 0) || !(p.RingWidth > 0)) {
    plan.empty_reason = Text(m, texts::kRingSizeZeroNothingDrawn);
    if (output == RingOutput::kPlot)
      ui.Message(platform::Caption::kProblem, plan.empty_reason);
    return plan;
  }
  const double abs_latitude = std::fabs(p.Latitude);
  // The spot's place follows the sun's altitude alone, the same at the
  // hour angles H and -H: on either ring the morning hour lines lie on the
  // afternoon ones, and only one half of the day is drawn.
  if (m.options.HourTimeKind == model::kHourTimeTemporal) {
    if (abs_latitude > kHourSystemLatitudeLimit) {
      plan.refused = true;
      if (output == RingOutput::kPlot)
        ui.Message(platform::Caption::kError,
                   Text(m, texts::kTemporalHoursImpossible) + "\r\n" +
                       Text(m, texts::kDialNotConstructed));
      return plan;
    }
    int from = m.times.TemporalHoursFrom, to = m.times.TemporalHoursTo;
    if (from < 0 || to > 12 || from > 12 || to < 0) {
      ui.Message(platform::Caption::kError,
                 Text(m, texts::kTemporalHoursRange) + "\r\n" +
                     Text(m, texts::kCorrectTimesWithF7));
      from = 6;
      to = 12;
    }
    HalfDay(6, from, to);
    plan.temporal_from = from;
    plan.temporal_to = to;
  } else {
    int from = std::max(m.times.HourLinesFrom, 0);
    int to = std::min(m.times.HourLinesTo, 24);
    HalfDay(12, from, to);
    plan.clock_from = from;
    plan.clock_to = to;
  }
  plan.babylonian = m.options.ShowBabylonianHours;
  plan.italian = m.options.ShowItalianHours;
  if ((plan.babylonian || plan.italian) &&
      abs_latitude > kHourSystemLatitudeLimit) {
    ui.Message(platform::Caption::kProblem,
               Text(m, texts::kItalianAndBabylonianHours) + "\r\n" +
                   Text(m, texts::kNotPossibleLatitudeTooHigh));
    plan.babylonian = plan.italian = false;
  }
  return plan;
}

std::vector<RingLine> PlannedRingLines(const model::Model& m,
                                       const RingPlan& plan) {
  std::vector<RingLine> lines;
  if (!plan.empty_reason.empty() || plan.refused) return lines;
  const auto& t = m.times;
  for (double v : HourValues(plan.clock_from, plan.clock_to,
                             HourParts(t.HourSubdivisions)))
    lines.push_back(MakeLine(RingHours::kClock, v, LineRole::kApparentHour,
                             LineRole::kApparentSubdivision,
                             "apparent time of the local meridian " +
                                 Trimmed(astro::FormatHoursMinutes(v))));
  for (double v : HourValues(plan.temporal_from, plan.temporal_to,
                             HourParts(t.TemporalSubdivisions)))
    lines.push_back(MakeLine(RingHours::kTemporal, v, LineRole::kTemporalHour,
                             LineRole::kTemporalSubdivision,
                             "temporal hour " + HourName(v)));
  if (plan.babylonian)
    for (double v :
         HourValues(std::max(t.BabylonianFrom, 0), std::min(t.BabylonianTo, 24),
                    HourParts(t.BabylonianSubdivisions)))
      lines.push_back(MakeLine(
          RingHours::kBabylonian, v, LineRole::kBabylonianHour,
          LineRole::kHourSystemSubdivision, "Babylonian hour " + HourName(v)));
  if (plan.italian)
    for (double v :
         HourValues(std::max(t.ItalianFrom, 0), std::min(t.ItalianTo, 24),
                    HourParts(t.ItalianSubdivisions)))
      lines.push_back(MakeLine(RingHours::kItalian, v, LineRole::kItalianHour,
                               LineRole::kHourSystemSubdivision,
                               "Italian hour " + HourName(v)));
  return lines;
}

namespace {

// The hour angle of a line where the semi-diurnal arc is `arc` (used by
// the temporal, Babylonian and Italian hours only).
double HourAngleForArc(const RingLine& line, double arc) {
  double h = 0;
  switch (line.system) {
    case RingHours::kClock:
      h = (line.value - 12) * 15;
      break;
    case RingHours::kTemporal:
      h = (line.value - 6) * arc / 6;
      break;
    case RingHours::kBabylonian:
      h = 15 * line.value - arc;
      break;
    case RingHours::kItalian:
      h = arc + 15 * line.value;
      // fmod by 360 (exact either way) where one turn is enough
      if (h >= 360 && h < 720)
        h -= 360;
      else if (!(h >= 0 && h < 360))
        h = std::fmod(h, 360);
      if (h > 180) h -= 360;
      if (h <= -180) h += 360;
      break;
  }
  if (std::fabs(h) < 0.016) h = 0;
  return h;
}

// How fast the sun's altitude can change along a line, degrees per degree
// of declination, for declinations within +-epsilon. The sun moves on the
// sphere by sqrt(1 + (cos d dH/dd)^2) per degree of declination and its
// altitude by no more: at a clock hour H is fixed (rate 1); the other
// systems move H by at most the change of the semi-diurnal arc H0, where
// cos d dH0/dd = tan phi / (cos d sin H0), largest at |d| = epsilon.
// Unbounded (no shortcut) where the arc nears 0 or 180 degrees.
double AltitudeRate(const RingLine& line, double abs_latitude, double epsilon) {
  if (line.system == RingHours::kClock) return 1;
  const double t = astro::TanDeg(abs_latitude);
  const double p = t * astro::TanDeg(std::fabs(epsilon));
  if (!(p * p < 0.99)) return std::numeric_limits<double>::infinity();
  const double r = t / (std::cos(epsilon * kRadPerDeg) * std::sqrt(1 - p * p));
  return std::sqrt(1 + r * r);
}

// Whether a line is the sunrise or the sunset line of its system.
bool OnTheHorizon(const RingLine& line) {
  switch (line.system) {
    case RingHours::kClock:
      return false;
    case RingHours::kTemporal:
      return line.value <= 0 || line.value >= 12;
    case RingHours::kBabylonian:
    case RingHours::kItalian:
      return line.value <= 0 || line.value >= 24;
  }
  return false;
}

// Slack of the altitude bound for the hour angles within 0.016 degrees of
// noon that are drawn at noon (the altitude differs by less than that).
constexpr double kSnapSlack = 0.02;

}  // namespace

double RingHourAngle(const RingLine& line, double abs_latitude,
                     double declination) {
  return HourAngleForArc(line, line.system == RingHours::kClock
                                   ? 90.0
                                   : HalfDayArc(abs_latitude, declination));
}

// What an hour line keeps per declination for its twin: the altitude with
// its sine and cosine, and the spot's basis. Open addressing on the
// declination's bits (as ExactKeyCache), emptied by a new generation when
// another line begins; at most kMaxValues values, beyond which they are
// computed and not kept. A reference returned by Get holds until the next
// call (the values never move: their room is taken at the start).
class RingBandSamples::LineMemo {
 public:
  struct Values {
    double altitude_deg = 0;
    double sin_cos_altitude[2] = {0, 1};
    RingSpotBasis basis;
  };
  LineMemo() { values_.reserve(kMaxValues); }

  // Keeps what is kept when `line` is the line used last.
  void Use(const RingLine& line) {
    if (generation_ != 0 && line.system == system_ && line.value == value_)
      return;
    system_ = line.system;
    value_ = line.value;
    ++generation_;
    values_.clear();
  }

  // The values at `dec`, computed by `make(dec)` the first time.
  template <typename Make>
  const Values& Get(double dec, const Make& make) {
    const std::uint64_t bits = ExactKeyBits(dec);
    const std::size_t mask = kSlots - 1;
    std::size_t i = static_cast<std::size_t>(
                        (bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15u >> 20) &
                    mask;
    while (slots_[i].generation == generation_) {
      if (slots_[i].key == bits) return values_[slots_[i].place];
      i = (i + 1) & mask;
    }
    if (values_.size() >= kMaxValues) {
      spare_ = make(dec);
      return spare_;
    }
    slots_[i] = {bits, generation_, static_cast<std::uint32_t>(values_.size())};
    values_.push_back(make(dec));
    return values_.back();
  }

 private:
  static constexpr std::size_t kSlots = 1024;
  static constexpr std::size_t kMaxValues = kSlots / 2;
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t generation = 0;  // of the line it belongs to; 0 empty
    std::uint32_t place = 0;       // index into values_
  };
  RingHours system_ = RingHours::kClock;
  double value_ = 0;
  std::uint32_t generation_ = 0;
  std::array<Slot, kSlots> slots_{};
  std::vector<Values> values_;
  Values spare_;
};

RingBandSamples::RingBandSamples(const RingGeometry& g, const RingBand& band)
    : g_(g),
      band_(band),
      tan_latitude_(astro::TanDeg(g.abs_latitude)),
      hour_samples_(band.HourSamples()),
      system_samples_(band.HourSystemSamples()),
      line_memo_(std::make_unique<LineMemo>()) {}

RingBandSamples::~RingBandSamples() = default;

const RingBandSamples::Values& RingBandSamples::At(double declination) {
  return values_.Get(declination, [this](double dec) { return Compute(dec); });
}

RingBandSamples::Values RingBandSamples::Compute(double dec) const {
  Values v;
  const double d = dec * kRadPerDeg;
  v.sin_d = std::sin(d);
  v.cos_d = std::cos(d);
  v.half_day_arc = HalfDayArcOfProduct(tan_latitude_ * astro::TanDeg(dec));
  v.basis = RingSpotBasisAt(g_, band_, dec);
  return v;
}

RingTrace TraceRingLine(const RingGeometry& g, const RingBand& band,
                        const RingLine& line, bool corrected,
                        double label_declination, PenSink& pen) {
  RingBandSamples samples(g, band);
  return TraceRingLine(samples, line, corrected, label_declination, pen);
}

namespace {

// The sun's altitude along one hour line for |latitude|, a declination's
// shared values and the line's hour angle there:
//   sin h = sin phi sin d + cos phi cos d cos H.
// A clock hour's hour angle is the same at every declination.
class LineAltitude {
 public:
  LineAltitude(const RingLine& line, double abs_latitude)
      : line_(line),
        sin_lat_(std::sin(abs_latitude * kRadPerDeg)),
        cos_lat_(std::cos(abs_latitude * kRadPerDeg)),
        clock_(line.system == RingHours::kClock),
        cos_clock_hour_(std::cos(HourAngleForArc(line, 90) * kRadPerDeg)) {}

  // The altitude in degrees, with its sine and cosine.
  struct Sun {
    double deg = 0;
    double sin_cos[2] = {0, 1};
  };
  Sun At(const RingBandSamples::Values& v) const {
    const double cos_hour =
        clock_ ? cos_clock_hour_
               : std::cos(HourAngleForArc(line_, v.half_day_arc) * kRadPerDeg);
    const double s = std::clamp(
        sin_lat_ * v.sin_d + cos_lat_ * v.cos_d * cos_hour, -1.0, 1.0);
    Sun sun;
    sun.sin_cos[0] = s;
    sun.sin_cos[1] = std::sqrt((1 - s) * (1 + s));
    sun.deg = std::asin(s) * astro::kDegPerRad;
    return sun;
  }
  double Degrees(const RingBandSamples::Values& v) const { return At(v).deg; }
  // What the line keeps for its twin at a declination.
  RingBandSamples::LineMemo::Values Kept(
      const RingBandSamples::Values& v) const {
    const Sun sun = At(v);
    RingBandSamples::LineMemo::Values kept;
    kept.altitude_deg = sun.deg;
    kept.sin_cos_altitude[0] = sun.sin_cos[0];
    kept.sin_cos_altitude[1] = sun.sin_cos[1];
    kept.basis = v.basis;
    return kept;
  }

 private:
  const RingLine& line_;
  double sin_lat_, cos_lat_;
  bool clock_;
  double cos_clock_hour_;
};

// What a corrected line's sample at a declination found: 0 sun down,
// 1 correctable, 2 not correctable, with the margin of correctability
// (RingSpot::margin_mm).
struct Correctability {
  int state = 0;
  double margin = 0;
};

// The curve of one hour line for the tracer: the spot at a declination,
// visible while the sun stands above the horizon (uncorrected; the
// sunrise and sunset lines, which lie on it, while it stands above the
// horizon less half a degree) or above it and the spot is correctable
// (corrected). Below the horizon no light passes the pin hole, so the
// line ends at its last real spot.
// Keeps what the corrected samples at the band's declination samples found
// (the tracer takes them in order), for the edges of correctability.
class RingLineCurve {
 public:
  RingLineCurve(RingBandSamples& samples, const LineAltitude& altitude,
                const std::vector<double>& params, bool corrected,
                bool on_the_horizon)
      : samples_(samples),
        altitude_(altitude),
        params_(params),
        corrected_(corrected),
        below_(on_the_horizon ? 0.5 : 0.0),
        found_(params.size()) {}

  CurveSample operator()(double dec) {
    const RingBandSamples::LineMemo::Values& v = samples_.line_memo().Get(
        dec, [this](double d) { return altitude_.Kept(samples_.At(d)); });
    const double h = v.altitude_deg;
    // Whether `dec` is the next of the band's declination samples (told
    // without a branch: it alternates with the tracer's own points).
    const bool at_param = (next_ < params_.size()) &
                          (dec == params_[std::min(next_, params_.size() - 1)]);
    Correctability& found = at_param ? found_[next_] : spare_;
    next_ += at_param;
    CurveSample s;
    if (!corrected_) {
      const RingSpot spot = RingSpotAt(samples_.geometry(), v.basis, h, false);
      s.defined = true;
      s.p = {spot.x, spot.y};
      s.margin = h + below_;
      s.bound = s.margin + kSnapSlack;
      return s;
    }
    s.bound = h + kSnapSlack;  // the margin never exceeds the altitude
    if (!(h > 0)) {
      s.margin = h;
      return s;
    }
    const RingSpot spot =
        RingSpotAt(samples_.geometry(), v.basis, h, v.sin_cos_altitude, true);
    found = {spot.correctable ? 1 : 2, spot.margin_mm};
    s.defined = spot.correctable;
    s.p = {spot.x, spot.y};
    s.margin = std::min(h, spot.margin_mm);
    return s;
  }

  // At each of the band's declination samples, for a corrected line.
  const std::vector<Correctability>& found() const { return found_; }

 private:
  RingBandSamples& samples_;
  const LineAltitude& altitude_;
  const std::vector<double>& params_;
  bool corrected_;
  double below_;  // degrees below the horizon the line still runs
  std::size_t next_ = 0;
  std::vector<Correctability> found_;
  Correctability spare_;  // what the other points found
};

// The corrected spot's correctability at a declination no other line
// samples.
Correctability ProbeCorrectability(const RingBandSamples& samples,
                                   const LineAltitude& altitude, double dec) {
  const RingBandSamples::Values v = samples.Compute(dec);
  const double h = altitude.Degrees(v);
  if (!(h > 0)) return {};
  const RingSpot spot = RingSpotAt(samples.geometry(), v.basis, h, true);
  return {spot.correctable ? 1 : 2, spot.margin_mm};
}

// The declination between a and b where a corrected line stops being
// correctable while the sun is up, to 1e-10 degrees (about 1e-10 mm on
// the band): false position on the margin, which is positive on the
// correctable side and crosses 0 continuously at the edge, with the
// Illinois rule (the margin of an end kept twice is halved); halving where
// a margin does not have the sign of its side or a step did not halve the
// bracket. At most 60 probes; stops where a probe finds the sun down.
double EdgeOfCorrectability(const RingBandSamples& samples,
                            const LineAltitude& altitude, double a,
                            Correctability at_a, double b,
                            Correctability at_b) {
  const int sa = at_a.state, sb = at_b.state;
  double ma = at_a.margin, mb = at_b.margin;
  const auto usable = [](int state, double margin) {
    return std::isfinite(margin) && (state == 1 ? margin > 0 : margin <= 0);
  };
  bool halve = false;
  int kept = 0;  // which end stayed last: +1 a, -1 b
  for (int k = 0; k < 60 && std::fabs(b - a) > 1e-10; ++k) {
    const double width = std::fabs(b - a);
    double mid = 0.5 * (a + b);
    bool false_position = false;
    if (!halve && usable(sa, ma) && usable(sb, mb)) {
      const double x = a + (b - a) * ma / (ma - mb);
      const double lo = std::min(a, b), hi = std::max(a, b);
      if (std::isfinite(x)) {
        mid = std::clamp(x, lo + 2.5e-11, hi - 2.5e-11);
        false_position = true;
      }
    }
    const Correctability pm = ProbeCorrectability(samples, altitude, mid);
    if (pm.state == sa) {
      a = mid;
      ma = pm.margin;
      if (kept == 1) mb /= 2;
      kept = 1;
    } else {
      b = mid;
      mb = pm.margin;
      if (kept == -1) ma /= 2;
      kept = -1;
    }
    if (pm.state == 0) break;
    halve = false_position && std::fabs(b - a) > width / 2;
  }
  return sa == 1 ? a : b;
}

// A Mark where a corrected line stops being correctable while the sun is
// up, between each two neighbouring declination samples that found it
// correctable at one and not at the other.
void MarkEdgesOfCorrectability(const RingBandSamples& samples,
                               const LineAltitude& altitude,
                               const std::vector<double>& params,
                               const std::vector<Correctability>& found,
                               PenSink& pen) {
  for (std::size_t i = 0; i + 1 < params.size(); ++i) {
    const int sa = found[i].state, sb = found[i + 1].state;
    if (sa == sb || sa == 0 || sb == 0) continue;
    const double edge = EdgeOfCorrectability(
        samples, altitude, params[i], found[i], params[i + 1], found[i + 1]);
    const RingBandSamples::Values v = samples.Compute(edge);
    const RingSpot spot =
        RingSpotAt(samples.geometry(), v.basis, altitude.Degrees(v), true);
    pen.Mark(spot.x, spot.y, false);
  }
}

// The spot for the hour number at `label_declination` (within the band),
// when it lies on the band right of the horizontal ray's point.
void PlaceLabel(RingBandSamples& samples, const LineAltitude& altitude,
                bool corrected, double label_declination, RingTrace& result) {
  const RingGeometry& g = samples.geometry();
  const RingBand& band = samples.band();
  const double d = std::clamp(label_declination, band.BottomDeclination(),
                              band.TopDeclination());
  const RingBandSamples::LineMemo::Values& v = samples.line_memo().Get(
      d, [&](double dec) { return altitude.Kept(samples.At(dec)); });
  const double h = v.altitude_deg;
  if (!(h > 0)) return;
  const RingSpot spot = RingSpotAt(g, v.basis, h, corrected);
  const double horizontal = g.Radius() * v.basis.hole_deg * kRadPerDeg;
  if (spot.correctable && spot.x > horizontal && spot.x <= g.Length()) {
    result.label_at = true;
    result.label = {spot.x, spot.y};
  }
}

}  // namespace

RingTrace TraceRingLine(RingBandSamples& samples, const RingLine& line,
                        bool corrected, double label_declination,
                        PenSink& pen) {
  const RingGeometry& g = samples.geometry();
  const RingBand& band = samples.band();
  RingTrace result;
  // Lines of sunrise and sunset (temporal hours 0 and 12, Babylonian and
  // Italian hours 0 and 24) are the horizon: the light passes the pin hole
  // level, and no turn of the ring moves the spot across the band. Their
  // altitude is 0 to within rounding, which alone would decide where a
  // corrected twin showed.
  if (corrected && OnTheHorizon(line)) return result;
  const LineAltitude altitude(line, g.abs_latitude);
  samples.line_memo().Use(line);
  const std::vector<double>& params =
      samples.Samples(line.system == RingHours::kBabylonian ||
                      line.system == RingHours::kItalian);
  RingLineCurve curve(samples, altitude, params, corrected, OnTheHorizon(line));

  pen.BeginLine(line.role, line.value, line.label.c_str());
  constexpr double kEdge = 1e-6;
  const Rect rect{-kEdge, band.top_mm - kEdge, g.Length() + kEdge,
                  band.top_mm + band.width_mm + kEdge};
  ClipPen clipped(pen, rect);
  FirstPointPen first(clipped);
  TraceLimits limits;
  limits.tolerance_mm = kChordTolerance;
  limits.bound_rate = AltitudeRate(line, g.abs_latitude, band.epsilon);
  TraceCurve(std::ref(curve), params, limits, first);
  result.drawn = first.first().has_value();
  if (corrected)
    MarkEdgesOfCorrectability(samples, altitude, params, curve.found(),
                              clipped);
  PlaceLabel(samples, altitude, corrected, label_declination, result);
  return result;
}

std::vector<RingDateLine> RingDateLines(int year) {
  const auto table = astro::ZodiacDeclinations(year).by_longitude;
  std::vector<RingDateLine> lines;
  for (int i = 0; i <= 36; i += 2) lines.push_back({table[i], i % 6 == 0});
  return lines;
}

namespace {

// The declination the sun has when it stands at `declination` of the
// scale: turned for a southern site.
double SunDeclination(const RingGeometry& g, double declination) {
  const double d = g.southern ? -declination : declination;
  return d == 0 ? 0.0 : d;  // no "-0.000" in a name
}

void Straight(PenSink& pen, LineRole role, double value,
              const std::string& label, Point a, Point b) {
  pen.BeginLine(role, value, label.c_str());
  pen.MoveTo(a.x, a.y);
  pen.LineTo(b.x, b.y);
}

}  // namespace

void TraceRingFrameAndDates(const RingGeometry& g, int year, PenSink& pen) {
  const double length = g.Length();
  const std::vector<RingDateLine> dates = RingDateLines(year);
  for (std::size_t i = 0; i < g.bands.size(); ++i) {
    const RingBand& b = g.bands[i];
    const double top = b.top_mm, bottom = b.top_mm + b.width_mm;
    const char* frame = b.kind == RingBandKind::kSummer   ? "summer band frame"
                        : b.kind == RingBandKind::kWinter ? "winter band frame"
                                                          : "band frame";
    // The band's frame is the outline to cut.
    pen.BeginCutOutline();
    pen.BeginLine(LineRole::kScale, 0, frame);
    pen.MoveTo(0, top);
    pen.LineTo(length, top);
    pen.LineTo(length, bottom);
    pen.LineTo(0, bottom);
    pen.LineTo(0, top);
    pen.EndCutOutline();
    for (const RingDateLine& d : dates) {
      if (d.declination > b.TopDeclination() + 1e-9 ||
          d.declination < b.BottomDeclination() - 1e-9)
        continue;
      const double sun = SunDeclination(g, d.declination);
      const double y = b.Y(d.declination);
      Straight(pen, LineRole::kDeclination, sun,
               "declination " + Trimmed(astro::FormatFixed(7, 3, sun)), {0, y},
               {length, y});
    }
  }
  if (g.bands.size() == 2) {
    // Each band carries the pin hole of the other one, which lies on its
    // part of the ring.
    const RingBand& summer = g.bands[0];
    const RingBand& winter = g.bands[1];
    const double ys = summer.Y(-winter.hole_declination);
    const double yw = winter.Y(-summer.hole_declination);
    Straight(pen, LineRole::kScale, winter.hole_declination,
             "pin hole of the winter band (on the opposite ring part)", {0, ys},
             {length, ys});
    Straight(pen, LineRole::kScale, summer.hole_declination,
             "pin hole of the summer band (on the opposite ring part)", {0, yw},
             {length, yw});
  }
}

double RingSlotX(const RingGeometry& g, double declination) {
  return g.Radius() * RingHoleAngle(g, g.bands.front(), declination) *
         kRadPerDeg;
}

double RingStripLength(const RingGeometry& g) {
  const RingBand& b = g.bands.front();
  double far = 0;
  for (double d = b.BottomDeclination(); d <= b.TopDeclination() + 1e-9;
       d += 0.5)
    far = std::max(far, RingSlotX(g, std::min(d, b.TopDeclination())));
  return std::min(far + 10, g.Length());
}

void TraceRingHoleSlot(const RingGeometry& g, PenSink& pen) {
  const RingBand& b = g.bands.front();
  const double top = b.top_mm, bottom = b.top_mm + b.width_mm;
  const double length = RingStripLength(g);
  pen.BeginLine(LineRole::kScale, 0, "pin hole strip frame");
  pen.MoveTo(0, top);
  pen.LineTo(length, top);
  pen.LineTo(length, bottom);
  pen.LineTo(0, bottom);
  pen.LineTo(0, top);
  pen.BeginLine(LineRole::kScale, 0, kRingSlotName);
  std::vector<double> params;
  for (double d = b.TopDeclination(); d > b.BottomDeclination(); d -= 1)
    params.push_back(d);
  params.push_back(b.BottomDeclination());
  TraceLimits limits;
  limits.tolerance_mm = kChordTolerance;
  TraceCurve(
      [&](double dec) {
        CurveSample s;
        s.defined = true;
        s.margin = 1;
        s.p = {RingSlotX(g, dec), b.Y(dec)};
        return s;
      },
      params, limits, pen);
}

std::vector<RingHoleMark> RingHoleScale(const RingGeometry& g, int year) {
  std::vector<RingHoleMark> marks;
  const RingBand& b = g.bands.front();
  for (int month = 1; month <= 12; ++month)
    for (int day : {1, 11, 21}) {
      const double count = astro::JulianDayNumber(day, month, year) -
                           astro::JulianDayNumber(0, 1, year);
      const double sun = astro::SolarEphemeris(year, count).declination_deg;
      RingHoleMark k;
      k.month = month;
      k.day = day;
      k.declination =
          std::clamp(g.southern ? -sun : sun, -b.epsilon, b.epsilon);
      k.y = b.Y(k.declination);
      const double slot_x = RingSlotX(g, k.declination);
      const double len = day == 1 ? 4.0 : 2.0;
      if (month <= 6) {
        k.x1 = slot_x - len;
        k.x2 = slot_x;
      } else {
        k.x1 = slot_x;
        k.x2 = slot_x + len;
      }
      marks.push_back(k);
    }
  return marks;
}

std::string RingTitleLine(const model::Model& m, const RingPlan& plan) {
  std::string s = Text(m, texts::kRingDialHeading) + " " +
                  Text(m, texts::kHourLinesShow) +
                  Trimmed(Text(m, plan.temporal_to >= plan.temporal_from
                                      ? texts::kTemporalHoursLead
                                      : texts::kLocalApparentTimeLead));
  if (plan.italian) s += " / " + Text(m, texts::kItalianHour);
  if (plan.babylonian) s += " / " + Text(m, texts::kBabylonianHour);
  return s;
}

std::string RingDataLine(const model::Model& m, const RingGeometry& g,
                         double scale) {
  std::string s = Text(m, texts::kAltitudeDialLatitudeIs) +
                  Trimmed(astro::FormatFixed(6, 2, m.parameters.Latitude)) +
                  " deg, " + Text(m, texts::kRingDiameterIs) +
                  astro::FormatFixed(6, 1, g.diameter_mm * scale) + " mm" +
                  Text(m, texts::kRingWidthIs) +
                  astro::FormatFixed(6, 1, g.width_mm * scale) + " mm" +
                  Text(m, texts::kPinHoleAt) +
                  Trimmed(astro::FormatFixed(4, 0, g.hole_deg)) + " deg " +
                  ", " + Text(m, texts::kPinHoleOffset) + " =" +
                  astro::FormatFixed(6, 2, g.bands.front().hole_declination);
  if (g.bands.size() == 2)
    s += " /" + astro::FormatFixed(6, 2, g.bands[1].hole_declination);
  return s;
}

bool IsZodiacSignDeclination(const astro::ZodiacTable& year_table,
                             double declination) {
  for (double z : year_table.zodiac7)
    if (std::fabs(std::fabs(z) - std::fabs(declination)) < 1e-6) return true;
  return false;
}

int RingColour(LineRole role, bool sign) {
  switch (role) {
    case LineRole::kApparentHour:
      return 1;
    case LineRole::kApparentSubdivision:
    case LineRole::kTemporalSubdivision:
      return 2;
    case LineRole::kTemporalHour:
      return 9;
    case LineRole::kBabylonianHour:
      return 5;
    case LineRole::kItalianHour:
      return 4;
    case LineRole::kHourSystemSubdivision:
      return 8;
    case LineRole::kDeclination:
      return sign ? 3 : 10;
    case LineRole::kHorizon:
      return 7;
    default:
      return 0;
  }
}

}  // namespace lumtar::dials
