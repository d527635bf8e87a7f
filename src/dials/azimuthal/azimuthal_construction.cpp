#include "dials/azimuthal/azimuthal_construction.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"
#include "dials/kit/day_sun.h"
#include "dials/kit/hour_steps.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

// The direction from the end of a day's arc nearest to `label` towards
// it: a label beyond the arc's end moves on that way.
Point AwayFromArc(const std::vector<std::vector<Point>>& pieces, Point label) {
  const Point* near = nullptr;
  double best = 0;
  for (const auto& piece : pieces) {
    if (piece.empty()) continue;
    for (const Point* p : {&piece.front(), &piece.back()}) {
      const double d = std::hypot(label.x - p->x, label.y - p->y);
      if (near == nullptr || d < best) {
        near = p;
        best = d;
      }
    }
  }
  if (near == nullptr || best <= 0) return {0, 0};
  return {(label.x - near->x) / best, (label.y - near->y) / best};
}

using astro::CosDeg;
using astro::kDegPerRad;
using astro::SinDeg;
using astro::TanDeg;

// The sun is read only between the horizon and this altitude: nearer the
// zenith the pointer's shadow is too short to show a direction.
constexpr double kHighestAltitude = 89;
// Depth of the chord refinement of one day step.
constexpr int kMaxRefine = 12;
// Days between the first samples of a line through the year; each step is
// refined where its chord strays.
constexpr double kDayStep = 8;

// Whether p lies farther than `limit` from the chord a-b: the distance
// compared as std::hypot gives it. Its square decides unless it is within
// a millionth of the limit's square, where hypot itself is asked.
bool FartherFromChord(Point p, Point a, Point b, double limit) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double ex = p.x - a.x, ey = p.y - a.y;
  if (len2 > 0) {
    const double t = std::clamp((ex * dx + ey * dy) / len2, 0.0, 1.0);
    ex = p.x - (a.x + t * dx);
    ey = p.y - (a.y + t * dy);
  }
  const double d2 = ex * ex + ey * ey, l2 = limit * limit;
  if (std::fabs(d2 - l2) <= 1e-6 * l2) return std::hypot(ex, ey) > limit;
  return d2 > l2;
}

// A curve sampled at t = first, first + 1, ..., last: consecutive points
// are joined while the sampler gives a point. Where a chord would stray
// more than kAzimuthalChordMm from the curve, the step is halved (at most
// kMaxRefine times). Where the curve leaves its range (the sun sets or
// nears the zenith) the line is carried on to the edge of the range, found
// by bisection, and broken there.
// `Sampler`: std::optional<Point>(double t).
template <class Sampler>
class CurveTracer {
 public:
  explicit CurveTracer(const Sampler& f) : f_(f) {}

  // Samples every `step` from `first` to `last` (always included); each
  // step is refined until its chord lies within the tolerance.
  std::vector<std::vector<Point>> Trace(double first, double last,
                                        double step) {
    std::vector<double> ts;
    for (double t = first; t < last - 1e-9; t += step) ts.push_back(t);
    ts.push_back(last);
    std::vector<std::optional<Point>> s;
    s.reserve(ts.size());
    for (const double t : ts) s.push_back(f_(t));
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (!s[i]) {
        if (i > 0 && s[i - 1]) {
          // Leaving the range: on to its edge.
          const EdgePoint e = Edge(ts[i - 1], *s[i - 1], ts[i]);
          Refine(ts[i - 1], *s[i - 1], e.t, e.p, 0);
          Break();
        }
        continue;
      }
      if (i == 0) {
        piece_.push_back(*s[i]);
        continue;
      }
      if (!s[i - 1]) {
        // Entering the range: from its edge.
        const EdgePoint e = Edge(ts[i], *s[i], ts[i - 1]);
        piece_.push_back(e.p);
        Refine(e.t, e.p, ts[i], *s[i], 0);
        continue;
      }
      Refine(ts[i - 1], *s[i - 1], ts[i], *s[i], 0);
    }
    Break();
    return std::move(pieces_);
  }

 private:
  void Break() {
    if (piece_.size() >= 2) pieces_.push_back(std::move(piece_));
    piece_.clear();
  }
  // The last t from `inside` (where the curve is at `at`) towards
  // `outside` at which the curve is in its range, by bisection, with its
  // point.
  struct EdgePoint {
    double t;
    Point p;
  };
  EdgePoint Edge(double inside, Point at, double outside) {
    for (int k = 0; k < 12; ++k) {
      const double m = (inside + outside) / 2;
      if (const std::optional<Point> pm = f_(m)) {
        inside = m;
        at = *pm;
      } else {
        outside = m;
      }
    }
    return {inside, at};
  }
  // Adds the curve from (ta, pa), already added, to (tb, pb).
  void Refine(double ta, Point pa, double tb, Point pb, int depth) {
    if (depth < kMaxRefine) {
      const double tm = (ta + tb) / 2;
      const std::optional<Point> pm = f_(tm);
      if (!pm) {
        // The curve leaves its range between the samples.
        const EdgePoint ea = Edge(ta, pa, tm);
        Refine(ta, pa, ea.t, ea.p, depth + 1);
        Break();
        const EdgePoint eb = Edge(tb, pb, tm);
        piece_.push_back(eb.p);
        Refine(eb.t, eb.p, tb, pb, depth + 1);
        return;
      }
      if (FartherFromChord(*pm, pa, pb, kAzimuthalChordMm / 2)) {
        Refine(ta, pa, tm, *pm, depth + 1);
        Refine(tm, *pm, tb, pb, depth + 1);
        return;
      }
    }
    piece_.push_back(pb);
  }

  const Sampler& f_;
  std::vector<Point> piece_;
  std::vector<std::vector<Point>> pieces_;
};

// "14:30"
std::string HoursMinutes(double hours) {
  int minutes = static_cast<int>(std::lround(hours * 60));
  const int h = minutes / 60;
  minutes %= 60;
  return std::to_string(h) + ":" + (minutes < 10 ? "0" : "") +
         std::to_string(minutes);
}

// v with `decimals` places, no leading blanks.
std::string Number(int decimals, double v) {
  std::string text = astro::FormatFixed(decimals + 3, decimals, v);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// "3", "3.5" or "3.3333": enough decimals that the name gives back the
// hour of the line to a ten-thousandth.
std::string HourNumber(double hour) {
  if (std::fabs(hour - std::nearbyint(hour)) < 1e-9)
    return std::to_string(static_cast<int>(std::nearbyint(hour)));
  std::string text = Number(4, hour);
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

// The hours of a family: from its first hour while below its last + 0.01.
std::vector<std::pair<double, bool>> HourValues(int from, int to, int index,
                                                double lowest, double highest) {
  std::vector<std::pair<double, bool>> v;
  const int parts = HourParts(index);
  from = std::max(from, static_cast<int>(lowest));
  for (int n = from; n <= to && n <= highest; ++n)
    for (int j = 0; j < parts; ++j) {
      const double h = n + static_cast<double>(j) / parts;
      if (h >= to + 0.01 || h > highest + 1e-9) break;
      v.emplace_back(h, j == 0);
    }
  return v;
}

// Half the day arc for a declination; nullopt without rise and set (polar
// day, polar night) and at the poles, where the product is not defined.
std::optional<double> HalfDayArc(const astro::DegTrig& latitude,
                                 const astro::DegTrig& declination) {
  const double c = latitude.cos * declination.cos;
  if (std::fabs(c) < 1e-12) return std::nullopt;
  return astro::SemiDiurnalArcBetweenRiseAndSet(-latitude.sin *
                                                declination.sin / c);
}

struct Builder {
  const model::Model& m;
  const AzimuthalInputs& in;
  AzimuthalConstruction& c;
  const AzimuthalScale& s;
  double latitude, longitude, zone_meridian;
  int year;
  SunDays days;
  astro::DegTrig lat;
  // By day count, 0 .. days + 2, made on first use.
  mutable std::vector<std::optional<double>> noon_dec;
  struct DayArcs;
  mutable std::vector<std::optional<DayArcs>> day_arcs;

  Builder(const model::Model& model, const AzimuthalInputs& inputs,
          AzimuthalConstruction& out)
      : m(model),
        in(inputs),
        c(out),
        s(out.scale),
        latitude(model.parameters.Latitude),
        longitude(model.parameters.Longitude),
        zone_meridian(model.parameters.ZoneMeridian),
        year(model.parameters.Year),
        days(model.parameters.Year, model.parameters.ZoneMeridian),
        lat(model.parameters.Latitude),
        noon_dec(out.scale.days + 3),
        day_arcs(out.scale.days + 3) {}

  // The mark of the sun at clock time `hours` of day count t: the clock of
  // the site's own meridian (local) or of the zone meridian, mean time with
  // the equation of time, apparent time without. Between whole days the
  // hour angle and the declination of that clock time run on linearly from
  // day to day, so that the line joins the days' points smoothly.
  std::optional<Point> ClockMark(double t, double hours) const {
    const double lon = AzimuthalZoneTime(m) ? longitude : zone_meridian;
    const bool eot = m.options.ConstructWithEoT;
    const int day = static_cast<int>(std::floor(t));
    const double f = t - day;
    auto& d = const_cast<SunDays&>(days);
    if (f == 0) {
      const astro::SunPlace p = d.Day(day).At(hours, lat, lon, eot);
      return Mark(t, p.altitude_deg, p.azimuth_deg, p.declination_deg);
    }
    // Only the declination and the hour angle of the two days are needed.
    const DaySun::Clock p0 = d.Day(day).ClockAt(hours, 0, lon, eot);
    const DaySun::Clock p1 = d.Day(day + 1).ClockAt(hours, 0, lon, eot);
    const double dec =
        p0.declination_deg + f * (p1.declination_deg - p0.declination_deg);
    double dh = p1.hour_angle_deg - p0.hour_angle_deg;
    dh -= 360 * std::round(dh / 360);
    return MarkAtHourAngle(t, astro::DegTrig(dec), p0.hour_angle_deg + f * dh);
  }

  // The declination of 12 h zone time of the day count t, linear between
  // whole days.
  double NoonDeclination(double t) const {
    const int day = std::clamp(static_cast<int>(std::floor(t)), 0,
                               static_cast<int>(noon_dec.size()) - 2);
    const double f = t - day;
    const double d0 = NoonDeclinationOf(day);
    if (f == 0) return d0;
    return d0 + f * (NoonDeclinationOf(day + 1) - d0);
  }
  // The noon declination of a whole day with its sine and cosine, and
  // half its day arc, made on first use.
  struct DayArcs {
    astro::DegTrig dec;
    std::optional<double> h0;
  };
  const DayArcs& DayArcsOf(int day) const {
    day = std::clamp(day, 0, static_cast<int>(day_arcs.size()) - 1);
    auto& v = day_arcs[day];
    if (!v) {
      const double dec = NoonDeclinationOf(day);
      const astro::DegTrig trig(dec);
      v = DayArcs{trig, HalfDayArc(lat, trig)};
    }
    return *v;
  }
  double NoonDeclinationOf(int day) const {
    auto& v = noon_dec[day];
    if (!v) v = const_cast<SunDays&>(days).NoonDeclination(day);
    return *v;
  }

  // The mark of a sun direction on the day t, or nothing when the sun is
  // not read.
  std::optional<Point> Mark(double t, double altitude, double azimuth,
                            double declination) const {
    if (!(altitude > 0 && altitude < kHighestAltitude)) return std::nullopt;
    return AzimuthalPoint(azimuth, Radius(t, altitude, declination));
  }
  // The radius of a mark on the day t.
  double Radius(double t, double altitude, double declination) const {
    if (!s.date_circles) return s.AltitudeRadius(altitude);
    if (s.zodiac) return s.DeclinationRadius(declination);
    return s.DateRadius(t);
  }
  // The same for the sun of declination `dec` at `hour_angle`, from the
  // components of its direction in the horizon: the azimuth's sine and
  // cosine are those of the horizontal component, and no angle but the
  // altitude is taken.
  std::optional<Point> MarkAtHourAngle(double t, const astro::DegTrig& dec,
                                       double hour_angle) const {
    const double sin_h = SinDeg(hour_angle), cos_h = CosDeg(hour_angle);
    const double up = lat.sin * dec.sin + lat.cos * dec.cos * cos_h;
    const double west = dec.cos * sin_h;
    const double south = lat.sin * dec.cos * cos_h - lat.cos * dec.sin;
    const double horizontal = std::sqrt(west * west + south * south);
    if (!(up > 0) || !(horizontal > 0)) return std::nullopt;
    const double altitude = std::atan(up / horizontal) * kDegPerRad;
    if (!(altitude < kHighestAltitude)) return std::nullopt;
    const double r = Radius(t, altitude, dec.deg) / horizontal;
    return Point{-r * west, -r * south};
  }

  void AddLine(AzimuthalFamily family, double value, std::string name,
               std::vector<std::vector<Point>> pieces) {
    c.lines.push_back({family, value, std::move(name), std::move(pieces)});
  }

  // The hour number beyond the line's outermost point for hours within
  // five hours of noon, inside its innermost point otherwise.
  void NumberLine(const AzimuthalLine& line, AzimuthalLabelKind kind,
                  double hour, double noon) {
    if (line.pieces.empty()) return;
    const bool outer = std::fabs(hour - noon) <= 5 + 1e-9;
    Point best{0, 0};
    double best_r = outer ? -1 : 1e300;
    for (const auto& piece : line.pieces)
      for (const Point& p : piece) {
        const double r = std::hypot(p.x, p.y);
        if (outer ? r > best_r : r < best_r) {
          best_r = r;
          best = p;
        }
      }
    if (best_r <= 0) return;
    const double step = outer ? 3 : -3;
    // Where two systems' lines end together (temporal 6 on the noon
    // line) the later number moves on the same way, off the first.
    const Point way{(outer ? 1 : -1) * best.x / best_r,
                    (outer ? 1 : -1) * best.y / best_r};
    c.labels.push_back(
        {kind,
         {best.x + step * best.x / best_r, best.y + step * best.y / best_r},
         HourNumber(hour),
         way});
  }

  // The last day a line runs to: 31 December where the circles mark the
  // dates of the year (the scale ends there, at its last circle); on
  // altitude or zodiac circles 1 January of the next year, which closes a
  // mean-time line's loop.
  int LastDay() const {
    return s.date_circles && !s.zodiac ? s.days : s.days + 1;
  }

  // The days a line is traced over. A line whose marks depend on the
  // declination alone (its radius is no date's) runs the same way from
  // the summer to the winter solstice as back again: it is traced from
  // the day of the highest noon declination to that of the lowest, so
  // that every stretch is drawn once. Otherwise the whole year.
  std::pair<double, double> TracedDays(bool declination_only) const {
    if (!declination_only) return {1, LastDay()};
    int high = 1, low = 1;
    for (int day = 1; day <= s.days; ++day) {
      if (NoonDeclinationOf(day) > NoonDeclinationOf(high)) high = day;
      if (NoonDeclinationOf(day) < NoonDeclinationOf(low)) low = day;
    }
    return {std::min(high, low), std::max(high, low)};
  }
  // Whether the radius of a mark depends on the declination alone, not on
  // the date.
  bool RadiusOfDeclination() const { return !s.date_circles || s.zodiac; }

  void ClockHours() {
    const auto& t = m.times;
    const bool mean = m.options.ConstructWithEoT;
    // Apparent time: the hour angle is the same every day.
    const auto [first, last] = TracedDays(!mean && RadiusOfDeclination());
    for (const auto& [hour, whole] : HourValues(t.HourLinesFrom, t.HourLinesTo,
                                                t.HourSubdivisions, 0, 24)) {
      const double h = hour;
      const auto f = [&](double d) { return ClockMark(d, h); };
      AddLine(whole ? AzimuthalFamily::kClockHour
                    : AzimuthalFamily::kClockSubdivision,
              hour,
              std::string(mean ? "mean time " : "apparent time ") +
                  HoursMinutes(hour),
              CurveTracer(f).Trace(first, last, kDayStep));
      if (whole)
        NumberLine(c.lines.back(), AzimuthalLabelKind::kHourNumber, hour, 12);
    }
  }

  // Temporal, Babylonian and Italian hours: hour angles of the day's
  // declination (12 h zone time) and half day arc H0.
  void HourSystem(AzimuthalFamily family, int from, int to, int index,
                  double highest, const char* name) {
    // The hour angle comes from the day's declination alone.
    const auto [first, last] = TracedDays(RadiusOfDeclination());
    for (const auto& [hour, whole] : HourValues(from, to, index, 0, highest)) {
      const double n = hour;
      const auto f = [&](double d) -> std::optional<Point> {
        const double whole = std::floor(d);
        const DayArcs* cached =
            whole == d ? &DayArcsOf(static_cast<int>(whole)) : nullptr;
        const astro::DegTrig dec =
            cached ? cached->dec : astro::DegTrig(NoonDeclination(d));
        const auto h0 = cached ? cached->h0 : HalfDayArc(lat, dec);
        if (!h0) return std::nullopt;
        double h;
        if (family == AzimuthalFamily::kTemporalHour)
          h = *h0 * (n / 6 - 1);
        else if (family == AzimuthalFamily::kBabylonianHour)
          h = 15 * n - *h0;
        else
          h = *h0 - 15 * (24 - n);
        if (!(h > -*h0 && h < *h0)) return std::nullopt;
        return MarkAtHourAngle(d, dec, h);
      };
      AddLine(whole ? family : AzimuthalFamily::kHourSystemSubdivision, hour,
              std::string(name) + HourNumber(hour),
              CurveTracer(f).Trace(first, last, kDayStep));
      if (whole && family == AzimuthalFamily::kTemporalHour)
        NumberLine(c.lines.back(), AzimuthalLabelKind::kTemporalNumber, hour,
                   6);
    }
  }

  void HourLines() {
    const auto& t = m.times;
    const auto& o = m.options;
    ClockHours();
    if (o.ShowTemporalHours)
      HourSystem(AzimuthalFamily::kTemporalHour, t.TemporalHoursFrom,
                 t.TemporalHoursTo, t.TemporalSubdivisions, 12,
                 "temporal hour ");
    if (o.ShowBabylonianHours)
      HourSystem(AzimuthalFamily::kBabylonianHour, t.BabylonianFrom,
                 t.BabylonianTo, t.BabylonianSubdivisions, 24,
                 "Babylonian hour ");
    if (o.ShowItalianHours)
      HourSystem(AzimuthalFamily::kItalianHour, t.ItalianFrom, t.ItalianTo,
                 t.ItalianSubdivisions, 24, "Italian hour ");
  }

  // The arc of a circle of radius r over the azimuths the sun takes while
  // above the horizon on a day of declination `dec`; the label goes just
  // beyond the morning end.
  std::vector<std::vector<Point>> DayArc(double dec, double r,
                                         Point* morning_end) {
    std::vector<std::vector<Point>> pieces;
    if (r <= 0) return pieces;
    const double cp = CosDeg(latitude);
    double from, to;
    const double arg = std::fabs(cp) < 1e-12 ? 2 : -SinDeg(dec) / cp;
    if (!(std::fabs(arg) < 1)) {
      c.days_without_rise_set = true;
      // Midnight sun: the whole circle; polar night: nothing.
      const double noon = 90 - std::fabs(latitude - dec);
      if (!(noon > 0) || std::fabs(latitude + dec) <= 90) return pieces;
      from = -180;
      to = 180;
    } else {
      // The azimuths of the day run about the noon direction (south when
      // the noon sun passes south of the zenith, else north) out to the
      // rising and setting azimuths, or further where the sun's azimuth
      // turns back (its elongation) above the horizon.
      const double a0 = std::acos(arg) * kDegPerRad;  // from the south
      const bool south = latitude >= dec;
      double reach = south ? a0 : 180 - a0;  // from the noon direction
      if (latitude * dec > 0 &&
          std::fabs(SinDeg(latitude)) < std::fabs(SinDeg(dec))) {
        const double e = CosDeg(dec) / cp;
        if (std::fabs(e) <= 1)
          reach = std::max(reach, std::asin(std::fabs(e)) * kDegPerRad);
      }
      if (south) {
        from = -reach;  // east of south, through south, to the west
        to = reach;
      } else {
        // East of north, backwards through -180 (north), to the west.
        from = -180 + reach;
        to = -180 - reach;
      }
    }
    const double step_limit =
        2 * std::acos(std::max(-1.0, 1 - kAzimuthalChordMm / r)) * kDegPerRad;
    const double span = to - from;
    const int n = std::max(
        2, static_cast<int>(std::ceil(std::fabs(span) / step_limit)) + 1);
    std::vector<Point> piece;
    piece.reserve(n);
    for (int i = 0; i < n; ++i)
      piece.push_back(AzimuthalPoint(from + span * i / (n - 1), r));
    pieces.push_back(std::move(piece));
    if (morning_end != nullptr) {
      const double beyond = span > 0 ? -4 : 4;
      const Point p = AzimuthalPoint(from + beyond, r);
      *morning_end = p;
    }
    return pieces;
  }

  void DateCircles() {
    if (!m.options.AzimuthDateCircles) return;
    if (s.zodiac) {
      const astro::ZodiacTable z = astro::ZodiacDeclinations(year);
      for (int i = 0; i <= 36; i += 3) {
        const bool begin = i % 6 == 0;
        const double dec = z.by_longitude[i];
        const double longitude_deg = 90 + 5 * i;
        Point end{0, 0};
        auto pieces = DayArc(dec, s.DeclinationRadius(dec), &end);
        const std::string name = "declination " + Number(2, dec);
        if (!pieces.empty() && begin) {
          // The sign that begins here, as a glyph.
          const int sign = static_cast<int>(longitude_deg / 30) % 12;
          c.labels.push_back({AzimuthalLabelKind::kZodiacSign, end,
                              std::string(1, static_cast<char>(0x5E + sign)),
                              AwayFromArc(pieces, end)});
        }
        AddLine(begin ? AzimuthalFamily::kDateCircle
                      : AzimuthalFamily::kMidDateCircle,
                dec, name, std::move(pieces));
      }
      return;
    }
    for (int month = 1; month <= 13; ++month) {
      for (int day : {1, 16}) {
        if (month == 13 && day == 16) continue;
        const int dd = month == 13 ? 31 : day;
        const int mm = month == 13 ? 12 : month;
        const int n = DayCount(dd, mm, year);
        const double dec = NoonDeclination(n);
        Point end{0, 0};
        auto pieces = DayArc(dec, s.DateRadius(n), &end);
        const std::string date =
            std::to_string(dd) + "." + std::to_string(mm) + ".";
        if (!pieces.empty() && day == 1)
          c.labels.push_back({AzimuthalLabelKind::kDateLabel, end, date,
                              AwayFromArc(pieces, end)});
        AddLine(day == 1 ? AzimuthalFamily::kDateCircle
                         : AzimuthalFamily::kMidDateCircle,
                n, "date line " + date, std::move(pieces));
      }
    }
  }

  // The sunrise and sunset curves over the date circles, every day and
  // 1 January of the next year: where the sun stands at its rise and set
  // of that day, the upper limb on the horizon seen through the
  // atmosphere (the centre 50' below it), with the declination of that
  // moment.
  void RiseSetCurves() {
    constexpr double kRiseAltitude = -50.0 / 60;
    const double sh = SinDeg(kRiseAltitude), ch = CosDeg(kRiseAltitude);
    const double sp = SinDeg(latitude), cp = CosDeg(latitude);
    for (const bool rise : {true, false}) {
      const auto f = [&](double n) -> std::optional<Point> {
        if (std::fabs(cp) < 1e-12) return std::nullopt;
        auto& d = const_cast<SunDays&>(days);
        // The moment and its declination together: the hour angle of the
        // rise for the declination, then the declination of the zone time
        // that hour angle falls on (three passes leave well under a
        // second).
        double zone_time = 12 + (longitude - zone_meridian) / 15;
        double dec = NoonDeclination(n);
        for (int pass = 0; pass < 3; ++pass) {
          const DaySun::Clock c = d.ClockAt(n, zone_time, longitude, true);
          dec = c.declination_deg;
          const double cos_h0 = (sh - sp * SinDeg(dec)) / (cp * CosDeg(dec));
          if (!(std::fabs(cos_h0) < 1)) return std::nullopt;
          const double h0 = std::acos(cos_h0) * kDegPerRad;
          zone_time +=
              std::remainder((rise ? -h0 : h0) - c.hour_angle_deg, 360.0) / 15;
        }
        // The azimuth at that altitude and declination (from the south).
        const double arg = (sp * sh - SinDeg(dec)) / (cp * ch);
        if (!(std::fabs(arg) < 1)) return std::nullopt;
        const double a0 = std::acos(arg) * kDegPerRad;
        const double r = s.zodiac ? s.DeclinationRadius(dec) : s.DateRadius(n);
        return AzimuthalPoint(rise ? -a0 : a0, r);
      };
      // On zodiac circles the mark is the declination's alone.
      const auto [first, last] = TracedDays(s.zodiac);
      auto pieces = CurveTracer(f).Trace(first, last, kDayStep);
      AddLine(AzimuthalFamily::kRiseSet, rise ? 0 : 1,
              rise ? "sunrise" : "sunset", std::move(pieces));
    }
  }

  // A circle about the centre, chords within kAzimuthalChordMm, from and
  // back to its southern point.
  static std::vector<Point> Circle(double r) {
    const int n = std::max(
        64,
        static_cast<int>(std::ceil(
            360 / (2 * std::acos(std::max(-1.0, 1 - kAzimuthalChordMm / r)) *
                   kDegPerRad))) +
            1);
    std::vector<Point> circle;
    circle.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
      circle.push_back(AzimuthalPoint(360.0 * i / n, r));
    return circle;
  }

  // The disc's edge of a date-circle dial, radius R: the outline to cut.
  void DiscEdge() {
    AddLine(AzimuthalFamily::kDiscEdge, s.R, "disc edge", {Circle(s.R)});
    c.lines.back().cut = true;
  }

  void AltitudeCircles() {
    for (int h = 0; h <= 80; h += 10) {
      const double r = s.AltitudeRadius(h);
      AddLine(AzimuthalFamily::kAltitudeCircle, h, "altitude " + Number(1, h),
              {Circle(r)});
      // The horizon's circle has the disc's radius (on every spacing,
      // the dome's too): it is the disc's edge.
      if (h == 0) c.lines.back().cut = true;
      if (h % 20 == 0 && h > 0) {
        const double u = std::sqrt(0.5);
        c.labels.push_back({AzimuthalLabelKind::kAltitudeLabel,
                            {(r + 2) * u, (r + 2) * u},
                            Number(0, h)});
      }
    }
  }

  // Days of sunshine N hours: the declination at which the geometric day
  // lasts N hours.
  void SunshineLines() {
    if (!m.window.ShowSunshineLines || std::fabs(latitude) < 0.01) return;
    for (int hours = 0; hours <= 24; ++hours) {
      const double dec =
          std::atan(-CosDeg(7.5 * hours) / TanDeg(latitude)) * kDegPerRad;
      if (std::fabs(dec) > s.obliquity) continue;
      const astro::DegTrig dec_trig(dec);
      const auto f = [&](double k) {
        return MarkAtHourAngle(0, dec_trig, -180 + 0.5 * k);
      };
      AddLine(AzimuthalFamily::kSunshine, hours,
              "sunshine " + std::to_string(hours) + " h",
              CurveTracer(f).Trace(0, 720, 8));
    }
  }

  void HorizonProfile() {
    if (in.horizon_profile.empty()) return;
    std::vector<SkylinePoint> p = in.horizon_profile;
    std::stable_sort(p.begin(), p.end(), [](auto& a, auto& b) {
      return a.azimuth_deg < b.azimuth_deg;
    });
    std::vector<Point> curve;
    for (const SkylinePoint& q : p)
      if (std::isfinite(q.azimuth_deg) && std::isfinite(q.altitude_deg) &&
          q.altitude_deg > -90 && q.altitude_deg < 90)
        curve.push_back(
            AzimuthalPoint(q.azimuth_deg, s.AltitudeRadius(q.altitude_deg)));
    if (curve.size() < 2) return;
    curve.push_back(curve.front());
    AddLine(AzimuthalFamily::kHorizonProfile, 0, "horizon profile",
            {std::move(curve)});
  }

  // The compass words beside the ends of the axes: where the sheet's
  // directions point when the disc is laid to be read. The pointer's
  // shadow falls away from the sun, so the sheet lies with its top to the
  // south; the dome reflects the sun on its own side, so the horizontoscope
  // lies with its top to the north.
  void Compass(double arm) {
    const texts::Language lang = m.Language;
    const auto letter = [&](texts::TextId id) {
      std::string t(texts::RawText(id, lang));
      t.erase(std::remove_if(t.begin(), t.end(),
                             [](char ch) { return ch == '&' || ch == ' '; }),
              t.end());
      // The first letter (one UTF-8 character).
      std::size_t len = 1;
      if (!t.empty() && (static_cast<unsigned char>(t[0]) & 0x80))
        while (len < t.size() &&
               (static_cast<unsigned char>(t[len]) & 0xC0) == 0x80)
          ++len;
      return t.substr(0, len);
    };
    const bool dome = !s.date_circles && s.spacing == 1;
    const double a = arm + 4;
    const std::string north = letter(texts::kCompassNorth),
                      south = letter(texts::kCompassSouth),
                      east = letter(texts::kCompassEast),
                      west = letter(texts::kCompassWest);
    c.labels.push_back(
        {AzimuthalLabelKind::kCompass, {0, a}, dome ? north : south});
    c.labels.push_back(
        {AzimuthalLabelKind::kCompass, {0, -a}, dome ? south : north});
    c.labels.push_back(
        {AzimuthalLabelKind::kCompass, {-a, 0}, dome ? west : east});
    c.labels.push_back(
        {AzimuthalLabelKind::kCompass, {a, 0}, dome ? east : west});
  }

  void Axes() {
    const double R = s.R;
    AddLine(AzimuthalFamily::kAxis, 0, "axis south-north", {{{0, -R}, {0, R}}});
    AddLine(AzimuthalFamily::kAxis, 1, "axis east-west", {{{-R, 0}, {R, 0}}});
  }

  // The side view of the pointer: the meridian plane seen from the side,
  // the pointer upright, and from its tip the rays of the noon sun for
  // every degree of the sun's ecliptic longitude (ticks longer every 5 and
  // 10, longest every 30, where the zodiac signs begin).
  void SideView() {
    const double height = s.R * 0.35;
    const double arc = height * 0.6;
    const Point foot{-s.R - 0.75 * s.R, -s.R + 5};
    c.side_foot = foot;
    c.side_height = height;
    const Point tip{foot.x, foot.y + height};
    AddLine(AzimuthalFamily::kSideView, 0, "side view ground",
            {{{foot.x - 0.5 * height, foot.y}, {foot.x + 2 * height, foot.y}}});
    AddLine(AzimuthalFamily::kSideView, 1, "side view pointer", {{foot, tip}});
    std::vector<std::vector<Point>> ticks;
    const double eps = s.obliquity;
    // Ticks whose feet lie closer than this, mm, would be engraved as one
    // (about the solstices, where the declination hardly changes): only
    // the longest of them is drawn.
    constexpr double kTickGap = 0.1;
    double kept_length = 0;
    for (int step = 0; step < 360; ++step) {
      // The rising half of the year (declination growing) first: l from
      // 270 through 0 to 90, then the falling half.
      const int l = (270 + step) % 360;
      const double dec = std::asin(SinDeg(eps) * SinDeg(l)) * kDegPerRad;
      const double noon = 90 - std::fabs(latitude - dec);
      if (!(noon > 0)) continue;
      // The noon ray passes the tip and goes on down, away from the sun:
      // to the right of the pointer when the noon sun stands to its left.
      const double dir = latitude >= dec ? 1 : -1;
      const double len = l % 30 == 0   ? 6
                         : l % 10 == 0 ? 4
                         : l % 5 == 0  ? 3
                                       : 1.5;
      const double cx = dir * CosDeg(noon), cy = -SinDeg(noon);
      // Longitudes l and 180 - l share their declination and their tick
      // (180 is a multiple of 30): it is drawn once, from the rising half
      // of the year.
      if (step <= 180) {
        const Point foot_point{tip.x + cx * arc, tip.y + cy * arc};
        const bool near =
            !ticks.empty() &&
            std::hypot(foot_point.x - ticks.back()[0].x,
                       foot_point.y - ticks.back()[0].y) < kTickGap;
        if (!near || len > kept_length) {
          if (near) ticks.pop_back();
          ticks.push_back(
              {foot_point,
               {tip.x + cx * (arc + len), tip.y + cy * (arc + len)}});
          kept_length = len;
        }
      }
      if (l % 30 == 0) {
        // Signs of the rising half of the year outside those of the
        // falling half, which share their declinations.
        const double at = arc + len + (l >= 90 && l < 270 ? 3 : 7);
        c.labels.push_back({AzimuthalLabelKind::kZodiacSign,
                            {tip.x + cx * at, tip.y + cy * at},
                            std::string(1, static_cast<char>(0x5E + l / 30)),
                            {cx, cy}});
      }
    }
    AddLine(AzimuthalFamily::kSideView, 2, "side view declination ticks",
            std::move(ticks));
    // The noon rays of the solstices and the equinoxes past the tip.
    std::vector<std::vector<Point>> rays;
    for (const double dec : {-eps, 0.0, eps}) {
      const double noon = 90 - std::fabs(latitude - dec);
      if (!(noon > 0)) continue;
      const double dir = latitude >= dec ? 1 : -1;
      rays.push_back(
          {tip,
           {tip.x + dir * CosDeg(noon) * arc, tip.y - SinDeg(noon) * arc}});
    }
    AddLine(AzimuthalFamily::kSideView, 3, "side view noon rays",
            std::move(rays));
  }
};

}  // namespace

double AzimuthalScale::DateRadius(double n) const {
  return january_outside ? r0 - (n - 1) * k : r_in + (n - 1) * k;
}

double AzimuthalScale::DeclinationRadius(double declination) const {
  // 1 January (winter) outermost with January outside, else midsummer.
  const double l =
      january_outside ? obliquity - declination : obliquity + declination;
  return r_in + l * per_degree;
}

double AzimuthalScale::AltitudeRadius(double h) const {
  switch (spacing) {
    case 1: {
      const double rp = dome_r, o = dome_o;
      const double den = SinDeg(h) * (rp * rp + o * o) + 2 * rp * o;
      if (std::fabs(den) < 1e-12) return 0;
      return CosDeg(h) * 2 * rp * (rp * rp - o * o) / den;
    }
    case 2:
      return R * TanDeg(45 - h / 2);
    case 3:
      return R * CosDeg(h);
    default:
      return R - R * h / 90;
  }
}

AzimuthalScale AzimuthalScaleOf(const model::Model& model) {
  AzimuthalScale s;
  s.date_circles = model.selectors.AzimuthCircles == 0;
  s.spacing = std::clamp<int>(model.selectors.AzimuthScale, 0, 3);
  s.zodiac = model.options.DateCircleMode == model::kZodiacDateCircles;
  s.january_outside = model.options.JanuaryOutside;
  s.obliquity = model.values.Obliquity > 1 ? model.values.Obliquity : 23.44;
  const int year = model.parameters.Year;
  s.days = DayCount(31, 12, year);
  double d = model.values.BasePlateDiameter;
  if (!std::isfinite(d) || d < 3) d = 3;
  s.R = d / 2;
  s.k = s.R * 0.75 / 410;
  s.r0 = s.R - 45 * s.k;
  s.r_in = s.R - 410 * s.k;
  s.per_degree = (s.r0 - s.r_in) / 2 / s.obliquity;
  s.dome_r = std::max(0.5, (d - 2 * kAzimuthalTextMm) / 2);
  s.dome_o = std::sqrt(s.R * s.R / 4 + s.dome_r * s.dome_r) - s.R / 2;
  return s;
}

Point AzimuthalPoint(double azimuth, double r) {
  return {-r * SinDeg(azimuth), -r * CosDeg(azimuth)};
}

bool AzimuthalZoneTime(const model::Model& model) {
  return model.options.HourTimeKind == model::kHourTimeZone;
}

bool AzimuthalPolarRefused(const model::Model& model) {
  return model.selectors.AzimuthCircles == 0 &&
         std::fabs(model.parameters.Latitude) > 66 && AzimuthalZoneTime(model);
}

AzimuthalConstruction BuildAzimuthal(const model::Model& model,
                                     const AzimuthalInputs& inputs) {
  AzimuthalConstruction c;
  c.scale = AzimuthalScaleOf(model);
  const AzimuthalScale& s = c.scale;
  if (AzimuthalPolarRefused(model)) {
    c.polar_refused = true;
    return c;
  }
  Builder b(model, inputs, c);
  if (s.date_circles) {
    b.DateCircles();
    b.RiseSetCurves();
    b.DiscEdge();
    b.Compass(s.R);
  } else {
    b.Axes();
    b.Compass(s.R);
    b.AltitudeCircles();
    b.SunshineLines();
  }
  b.HourLines();
  if (!s.date_circles) b.HorizonProfile();
  if (!s.date_circles && s.spacing == 2 && inputs.side_view) b.SideView();
  SeparateAzimuthalLabels(c.labels);
  return c;
}

void SeparateAzimuthalLabels(std::vector<AzimuthalLabel>& labels) {
  // The label's box about its point, mm, y up: the screen centres it
  // (0.55 h per character, a sign's glyph h wide), the plot starts it
  // half its characters' width left of the point in cells of 2.25 mm
  // (1.5 mm characters, 2.4 mm high).
  const auto box = [](const AzimuthalLabel& l) {
    const double n = static_cast<double>(l.text.size());
    const double h = l.kind == AzimuthalLabelKind::kDateLabel ? 2.2 : 3;
    const double half =
        (l.kind == AzimuthalLabelKind::kZodiacSign ? 0.5 : 0.275) * h * n;
    const double left = std::min(-0.75 * n, -half) - 0.25;
    const double right = std::max(-0.75 * n + 2.25 * n - 0.75, half) + 0.25;
    const double up = std::max(1.2, h / 2) + 0.25;
    return Rect{l.at.x + left, l.at.y + up, l.at.x + right, l.at.y - up};
  };
  const auto meet = [](const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top &&
           b.bottom < a.top;
  };
  for (std::size_t i = 0; i < labels.size(); ++i) {
    AzimuthalLabel& l = labels[i];
    if (l.slide.x == 0 && l.slide.y == 0) continue;
    const Point start = l.at;
    bool clear = false;
    for (double moved = 0; moved <= 10 && !clear; moved += 0.25) {
      l.at = {start.x + moved * l.slide.x, start.y + moved * l.slide.y};
      const Rect b = box(l);
      clear = std::none_of(
          labels.begin(), labels.begin() + static_cast<long>(i),
          [&](const AzimuthalLabel& o) { return meet(b, box(o)); });
    }
    if (!clear) l.at = start;
  }
}

void TraceAzimuthal(const AzimuthalConstruction& c, PenSink& pen) {
  for (const AzimuthalLine& l : c.lines) {
    LineRole role = LineRole::kApparentHour;
    switch (l.family) {
      case AzimuthalFamily::kClockHour:
        role = LineRole::kApparentHour;
        break;
      case AzimuthalFamily::kClockSubdivision:
        role = LineRole::kApparentSubdivision;
        break;
      case AzimuthalFamily::kTemporalHour:
        role = LineRole::kTemporalHour;
        break;
      case AzimuthalFamily::kBabylonianHour:
        role = LineRole::kBabylonianHour;
        break;
      case AzimuthalFamily::kItalianHour:
        role = LineRole::kItalianHour;
        break;
      case AzimuthalFamily::kHourSystemSubdivision:
        role = LineRole::kHourSystemSubdivision;
        break;
      case AzimuthalFamily::kDateCircle:
      case AzimuthalFamily::kMidDateCircle:
        role = LineRole::kDeclination;
        break;
      case AzimuthalFamily::kSunshine:
        role = LineRole::kSunshine;
        break;
      case AzimuthalFamily::kAltitudeCircle:
        role = LineRole::kAltitude;
        break;
      case AzimuthalFamily::kRiseSet:
      case AzimuthalFamily::kHorizonProfile:
        role = LineRole::kHorizon;
        break;
      case AzimuthalFamily::kAxis:
      case AzimuthalFamily::kSideView:
        role = LineRole::kFootPointLine;
        break;
      case AzimuthalFamily::kDiscEdge:
        role = LineRole::kScale;
        break;
    }
    pen.BeginLine(role, l.value, l.name.c_str());
    for (const auto& piece : l.pieces) {
      if (piece.size() < 2) continue;
      pen.MoveTo(piece.front().x, -piece.front().y);
      for (std::size_t i = 1; i < piece.size(); ++i)
        pen.LineTo(piece[i].x, -piece[i].y);
    }
  }
}

}  // namespace lumtar::dials
