#include "dials/planar/planar_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"
#include "dials/kit/hour_steps.h"
#include "dials/planar/date_lines.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using astro::CosDeg;
using astro::kDegPerRad;
using astro::Sign;
using astro::SinDeg;
using astro::TanDeg;

namespace {

// The longitude reference of the hour lines: the zone meridian itself for
// local time, the site's longitude for the time of the zone meridian.
double ReferenceLongitude(const PlanarSetup& s, const model::Model& m) {
  return m.options.ApparentAtSite ? s.zone_meridian : s.longitude;
}

// The meridian whose clock the hour lines read: the site's own for local
// time. A clock time of local time comes (longitude - zone meridian) / 15
// hours later by the zone's clock, and the sun's declination and equation
// of time are those of that later moment.
double ClockMeridian(const PlanarSetup& s, const model::Model& m) {
  return m.options.ApparentAtSite ? s.longitude : s.zone_meridian;
}

// The same difference in days, for the sun tables counted in zone time.
double ClockShiftDays(const PlanarSetup& s, const model::Model& m) {
  return (ClockMeridian(s, m) - s.zone_meridian) / 360;
}

// The hour angle along a line of clock time `clock_hours` read for the
// hour-angle reference `longitude`, when it is the same on every day (the
// apparent time, without the equation of time), as DaySun::ClockAt has it.
std::optional<astro::DegTrig> FixedHourAngle(const PlanarSetup& s,
                                             double clock_hours,
                                             double longitude, bool mean) {
  if (mean) return std::nullopt;
  return HourAngleTrig((clock_hours - 12) * 15 - (longitude - s.zone_meridian));
}

// The shadow of the sun at clock time `clock_hours` of a day counted with
// a fraction (SunDays::At), for the hour-angle reference `longitude`;
// `fixed` the hour angle when it is the same on every day. An inclined
// dial is drawn as the horizontal dial of its plane, whose clock runs
// e_hours ahead: the hour angle is read there, the declination and the
// equation of time at the moment itself.
SunPoint ProjectClock(const PlanarSetup& s, SunDays& sun, double day,
                      double clock_hours, double longitude, bool mean,
                      const std::optional<astro::DegTrig>& fixed) {
  const DaySun::Clock c = sun.ClockAt(day - s.e_hours / 24,
                                      clock_hours + s.e_hours, longitude, mean);
  const astro::DegTrig dec(c.declination_deg);
  return fixed ? ProjectHourAngle(s, dec, *fixed)
               : ProjectHourAngle(s, dec, c.hour_angle_deg);
}

std::string HoursMinutes(double t) {
  std::string text = astro::FormatHoursMinutes(t);
  while (!text.empty() && text[0] == ' ') text.erase(text.begin());
  return text;
}

// An hour of the temporal, Babylonian or Italian hours as a name: "18",
// or with two decimals between the full hours ("18.33").
std::string HourNumber(double hour) {
  if (std::fabs(hour - std::nearbyint(hour)) < 1e-9)
    return std::to_string(static_cast<int>(std::nearbyint(hour)));
  std::string text = astro::FormatFixed(2, 2, hour);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// Subdivisions per hour of an interval index: 60, 30, 20, 15, 10 minutes;
// stored indexes beyond the list also mean 10 minutes.
int SubdivisionsOf(int index) {
  if (index < 0) index = 0;
  return index >= 4 ? 6 : index + 1;
}

// "<lines>" / "not possible. Latitude too high!", one line each.
std::string LatitudeTooHigh(texts::TextId lines, texts::Language language) {
  return std::string(texts::RawText(lines, language)) + "\r" +
         std::string(
             texts::RawText(texts::kNotPossibleLatitudeTooHigh, language));
}

// Half the day arc in degrees for latitude and declination: 0 in polar
// night, 180 under the midnight sun.
double HalfDayArc(double latitude, double declination) {
  return astro::SemiDiurnalArcOfProduct(
      -TanDeg(latitude) * SinDeg(declination) / CosDeg(declination));
}

void TraceDeclinationOfHourAngles(const PlanarSetup& s, double declination,
                                  PenSink& pen) {
  const astro::DegTrig dec(declination);
  const auto at = [&](double h) { return ProjectHourAngle(s, dec, h); };
  CurveTracer line(s, pen, at);
  for (int k = 0; k < 97; ++k) {
    const double h = 15 * (0.25 * k) - 180;
    SunPoint p = at(h);
    if (k == 0 && !p.on_face) {
      // A line that starts behind the plane starts from its mirror point.
      p.x = 2 * s.origin.x - p.x;
      p.y = 2 * s.origin.y - p.y;
    }
    line.Add(h, p);
  }
}

}  // namespace

void TraceDeclinationLines(const PlanarSetup& s, const model::Model& model,
                           PenSink& pen, platform::Ui& ui) {
  const std::vector<DeclinationDate> dates = DeclinationLineDates(model, ui);
  const bool zodiac =
      model::DateLinesOf(model.options) == model::DateLines::kZodiac;
  const double obliquity = astro::ZodiacDeclinations(s.year).obliquity_deg;
  const int equinox1 = DayCount(21, 3, s.year),
            equinox2 = DayCount(23, 9, s.year);
  for (std::size_t n = 0; n < dates.size(); ++n) {
    const DeclinationDate& d = dates[n];
    const std::string label = "date line " + d.label;
    pen.BeginLine(LineRole::kDeclination, d.day_count, label.c_str());
    if (zodiac || d.day_count == equinox1 || d.day_count == equinox2) {
      // Ecliptic longitudes 90, 120, ..., 270 degrees, with the obliquity
      // of the year itself: the figure of two decimals that the parameters
      // show would put the solstice lines up to 0.1 mm off on a large dial.
      double dec = 0;
      if (zodiac && n != 3) {
        dec = std::asin(SinDeg(obliquity) * SinDeg(90 + 30.0 * n)) * kDegPerRad;
      }
      TraceDeclinationOfHourAngles(s, dec, pen);
      continue;
    }
    const double lr = ReferenceLongitude(s, model);
    // The declination of 12 h zone time holds for the whole line.
    const astro::DegTrig dec(
        astro::SunPositionNoonEphemeris(s.year, d.day_count, 12, s.phi_e, lr,
                                        s.zone_meridian, false)
            .declination_deg);
    // The hour angle of clock time t (as astro::AltAzFromClock has it).
    const auto at = [&](double t) {
      return ProjectHourAngle(
          s, dec, (t + s.e_hours - 12) * 15 - (lr - s.zone_meridian));
    };
    CurveTracer line(s, pen, at);
    for (int k = 0; k < 97; ++k) {
      const double t = 0.25 * k;
      SunPoint pt = at(t);
      if (k == 0 && !pt.on_face) {
        pt.x = 2 * s.origin.x - pt.x;
        pt.y = 2 * s.origin.y - pt.y;
      }
      line.Add(t, pt);
    }
  }
}

void TraceSunshineLines(const PlanarSetup& s, PenSink& pen) {
  const auto decs = SunshineDeclinations(s.latitude, s.obliquity);
  // The declinations are those of the northern hemisphere (long days at
  // positive declinations); south of the equator a day of 12 + k hours has
  // the opposite declination.
  const double hemisphere = s.latitude < 0 ? -1 : 1;
  for (int k = 0; k <= 12; ++k) {
    if (decs[k] == 999) continue;
    for (int sign : {1, -1}) {
      if (k == 0 && sign < 0) continue;
      const int hours = 12 + sign * k;
      const std::string label = "sunshine " + std::to_string(hours) + " h";
      pen.BeginLine(LineRole::kSunshine, hours, label.c_str());
      TraceDeclinationOfHourAngles(s, hemisphere * sign * decs[k], pen);
    }
  }
}

namespace {

int DaysInYear(int year) { return DayCount(31, 12, year); }

// The days (with a fraction) at which an hour line is sampled: apparent
// time from the June solstice, when the declination is largest, then days
// 176, 179, ... 365, the one nearest the December solstice replaced by its
// instant (the declination falls to it and the line is traced once); mean time
// days 1, 6, 9, ... 363 and the first day of the next year, which closes the
// loop.
std::vector<double> HourLineDays(const PlanarSetup& s, double hour, bool mean,
                                 double shift, SunDays& sun) {
  std::vector<double> days;
  days.reserve(mean ? 124 : 66);
  const int start = mean ? 1 : 171;
  if (mean) {
    days.push_back(start);
  } else {
    days.push_back(sun.JuneSolsticeDay(hour) - shift);
  }
  // An apparent-time line turns at the December solstice: that instant
  // takes the place of the nearest sampled day, so the line reaches the
  // year's smallest declination and not only the nearest day's, and no
  // two samples crowd together there.
  bool december_open = !mean;
  const double december =
      december_open ? sun.DecemberSolsticeDay(hour) - shift : 0;
  for (int d = start + 5; d < 366; d += 3) {
    if (december_open && std::fabs(december - d) <= 1.5) {
      days.push_back(december);
      december_open = false;
    } else {
      days.push_back(d);
    }
  }
  if (mean) days.push_back(1 + DaysInYear(s.year));
  return days;
}

}  // namespace

std::vector<SunPoint> SampleHourLine(const PlanarSetup& s,
                                     const model::Model& model, double hour,
                                     bool mean, SunDays* days) {
  SunDays own(s.year, s.zone_meridian);
  SunDays& sun = days != nullptr ? *days : own;
  const double lr = ReferenceLongitude(s, model);
  const double shift = ClockShiftDays(s, model);
  const std::vector<double> sample_days =
      HourLineDays(s, hour, mean, shift, sun);
  const std::optional<astro::DegTrig> fixed =
      FixedHourAngle(s, hour + s.e_hours, lr, mean);
  std::vector<SunPoint> samples;
  samples.reserve(sample_days.size());
  for (std::size_t k = 0; k < sample_days.size(); ++k) {
    // A mean-time line runs through the whole year and is a closed loop:
    // its last point joins the first.
    if (mean && k > 0 && k + 1 == sample_days.size()) {
      samples.push_back(samples.front());
      break;
    }
    samples.push_back(
        ProjectClock(s, sun, sample_days[k] + shift, hour, lr, mean, fixed));
  }
  return samples;
}

std::vector<HourLineValue> HourLineValues(const model::Model& model,
                                          bool mean) {
  const auto& t = model.times;
  const int from = mean ? t.MeanHoursFrom : t.ApparentHoursFrom;
  const int to = mean ? t.MeanHoursTo : t.ApparentHoursTo;
  const int parts =
      SubdivisionsOf((mean ? model.options.MeanHourSubdivisions
                           : model.options.ApparentHourSubdivisions) -
                     '0');
  std::vector<HourLineValue> values;
  for (int n = std::max(from, 0); n <= std::min(to, 24); ++n) {
    for (int k = 0; k < parts; ++k) {
      const double hour = n + static_cast<double>(k) / parts;
      if (hour > to + 1e-9) break;
      const LineRole role =
          mean ? (k == 0 ? LineRole::kMeanHour : LineRole::kMeanSubdivision)
               : (k == 0 ? LineRole::kApparentHour
                         : LineRole::kApparentSubdivision);
      values.push_back({hour, n, k, role,
                        std::string(mean ? "mean time " : "apparent time ") +
                            HoursMinutes(hour)});
    }
  }
  return values;
}

namespace {

void TraceOneHourLine(const PlanarSetup& s, const model::Model& model, double t,
                      bool mean, HourLineSamples& samples, PenSink& pen) {
  const std::vector<SunPoint>& points = samples.Line(s, model, t, mean);
  SunDays& sun = samples.Days();
  const double shift = ClockShiftDays(s, model);
  const std::vector<double> days = HourLineDays(s, t, mean, shift, sun);
  const double lr = ReferenceLongitude(s, model);
  const std::optional<astro::DegTrig> fixed =
      FixedHourAngle(s, t + s.e_hours, lr, mean);
  const auto at = [&](double day) {
    return ProjectClock(s, sun, day + shift, t, lr, mean, fixed);
  };
  // An apparent-time line of a plain dial is straight: the plane of one
  // hour angle through the nodus meets the dial plane in a line.
  CurveTracer line(s, pen, at, true, !mean && !s.umbrella);
  for (std::size_t k = 0; k < points.size() && k < days.size(); ++k)
    line.Add(days[k], points[k]);
}

}  // namespace

const std::vector<SunPoint>& HourLineSamples::Line(const PlanarSetup& s,
                                                   const model::Model& model,
                                                   double hour, bool mean) {
  const auto key = std::make_tuple(hour, mean, model.options.ApparentAtSite);
  auto it = lines_.find(key);
  if (it == lines_.end())
    it =
        lines_.emplace(key, SampleHourLine(s, model, hour, mean, &days_)).first;
  return it->second;
}

namespace {

// The analemma marks at clock time `hour`: for each month a mark at each
// day of AnalemmaMarkDays, the first of the month filled; with `mean` the
// sun of mean time (with the equation of time), else of apparent time. The
// sun is that of the hour lines, so a mark lies on its line.
void TraceAnalemmaMarks(const PlanarSetup& s, const model::Model& model,
                        int hour, bool mean, SunDays& sun, PenSink& pen) {
  static const std::vector<int> kMarkDays[] = {
      {1}, {1, 15}, {7, 22}, {1, 11, 21}, {1, 8, 15, 22}};
  const auto& days =
      kMarkDays[std::min<int>(model.options.AnalemmaMarkDays, 4)];
  const double lr = ReferenceLongitude(s, model);
  const double shift = ClockShiftDays(s, model);
  const std::optional<astro::DegTrig> fixed =
      FixedHourAngle(s, hour + s.e_hours, lr, mean);
  for (int month = 1; month <= 12; ++month) {
    bool first = true;
    for (int day : days) {
      const SunPoint pt = ProjectClock(
          s, sun, DayCount(day, month, s.year) + shift, hour, lr, mean, fixed);
      if (pt.visible) pen.Mark(pt.x, pt.y, first);
      first = false;
    }
  }
}

}  // namespace

void TraceHourLines(const PlanarSetup& s, const model::Model& model, bool mean,
                    PenSink& pen, HourLineSamples* samples) {
  HourLineSamples own(s.year, s.zone_meridian);
  HourLineSamples& lines = samples != nullptr ? *samples : own;
  const int hour = model.values.AnalemmaHour;
  // The analemma (TraceAnalemma, drawn with its marks wherever they are
  // shown) is the mean-time line of its hour: that line is left to it, so
  // that no line is drawn twice.
  const bool analemma_drawn = mean && model.options.ShowAnalemmaMarks;
  for (const HourLineValue& v : HourLineValues(model, mean)) {
    if (analemma_drawn && v.hour == hour) continue;
    pen.BeginLine(v.role, v.hour, v.label.c_str());
    TraceOneHourLine(s, model, v.hour, mean, lines, pen);
  }
  // A call for the analemma hour alone marks its days on that line too.
  const auto& t = model.times;
  if (model.options.ShowAnalemmaMarks && !analemma_drawn &&
      (mean ? t.MeanHoursFrom : t.ApparentHoursFrom) == hour &&
      (mean ? t.MeanHoursTo : t.ApparentHoursTo) == hour)
    TraceAnalemmaMarks(s, model, hour, mean, lines.Days(), pen);
}

void TraceAnalemma(const PlanarSetup& s, const model::Model& model,
                   PenSink& pen, HourLineSamples* samples) {
  const int hour = model.values.AnalemmaHour;
  const std::string label = "analemma " + std::to_string(hour) + ":00";
  pen.BeginLine(LineRole::kAnalemma, hour, label.c_str());
  HourLineSamples own(s.year, s.zone_meridian);
  HourLineSamples& lines = samples != nullptr ? *samples : own;
  TraceOneHourLine(s, model, hour, true, lines, pen);
  if (!model.options.ShowAnalemmaMarks) return;
  TraceAnalemmaMarks(s, model, hour, true, lines.Days(), pen);
}

namespace {

// The sun's declination of a day with its sine and cosine, and half its
// day arc over 90 degrees: what a temporal hour line needs of a day.
struct TemporalDay {
  astro::DegTrig dec;
  double tau;  // half the day arc over 90 degrees
};

TemporalDay TemporalDayOf(const PlanarSetup& s, double declination) {
  return {astro::DegTrig(declination),
          HalfDayArc(s.latitude, declination) / 90};
}

// The declination of 12 h zone time of each day of the year, computed once
// a day is first asked for and shared by all temporal lines; between whole
// days the declination of 12 h is interpolated.
class TemporalYear {
 public:
  explicit TemporalYear(const PlanarSetup& s) : s_(s), days_(400) {}

  const TemporalDay& Whole(int day) {
    auto& d = days_[std::clamp(day, 0, 399)];
    if (!d) {
      const double dec = astro::SunPositionNoonEphemeris(
                             s_.year, day, 12, s_.latitude, s_.zone_meridian,
                             s_.zone_meridian, false)
                             .declination_deg;
      d = TemporalDayOf(s_, dec);
    }
    return *d;
  }

  TemporalDay At(double day) {
    const int whole = static_cast<int>(std::floor(day));
    const double f = day - whole;
    if (f == 0) return Whole(whole);
    return TemporalDayOf(
        s_, (1 - f) * Whole(whole).dec.deg + f * Whole(whole + 1).dec.deg);
  }

 private:
  const PlanarSetup& s_;
  std::vector<std::optional<TemporalDay>> days_;
};

// The shadow of temporal hour `hour` (0 at sunrise, 12 at sunset) on a day.
SunPoint TemporalHourPoint(const PlanarSetup& s, double hour,
                           const TemporalDay& d) {
  const double t = 12 - (6 - hour) * d.tau;
  return ProjectHourAngle(s, d.dec, 15 * (t + s.e_hours - 12));
}

// Beyond the solstices: declinations the sun never reaches, in steps of
// 0.1 degree towards the horizon, north side first; the same for every line.
std::array<std::vector<TemporalDay>, 2> DaysBeyondSolstices(
    const PlanarSetup& s) {
  std::array<std::vector<TemporalDay>, 2> beyond;
  for (int side = 0; side < 2; ++side) {
    const int dir = side == 0 ? 1 : -1;
    for (int j = 0; j < 1000; ++j) {
      const double dec = dir * (s.obliquity + 0.1 * j);
      if (dir > 0 && !(dec + 0.1 < 90 - s.latitude)) break;
      if (dir < 0 && !(dec - 0.2 > s.latitude - 90)) break;
      beyond[side].push_back(TemporalDayOf(s, dec));
    }
  }
  return beyond;
}

// Of the days 19 to 23 of `month`, the one whose declination at 12 h zone
// time (`declination` of a day count) is the largest (June) or the
// smallest (December): the solstice falls on the 20th, 21st or 22nd by
// year and zone, and the lines traced over the dates end where the sun
// turns, not a day short of it.
template <class Declination>
int SolsticeDayCount(const PlanarSetup& s, int month, Declination declination) {
  int best = DayCount(19, month, s.year);
  double extreme = declination(best);
  for (int d = best + 1; d <= DayCount(23, month, s.year); ++d) {
    const double dec = declination(d);
    if (month == 6 ? dec > extreme : dec < extreme) {
      best = d;
      extreme = dec;
    }
  }
  return best;
}

int TemporalSolsticeDay(const PlanarSetup& s, TemporalYear& year, int month) {
  return SolsticeDayCount(s, month,
                          [&](int day) { return year.Whole(day).dec.deg; });
}

// One temporal hour line across the year, from the summer solstice on,
// every 10 days from 21 June (5 on the umbrella planes, 15 near the year's
// end), to the winter solstice.
void TraceTemporalLineOverYear(const PlanarSetup& s, double hour,
                               TemporalYear& year, PenSink& pen) {
  const auto at = [&](double day) {
    return TemporalHourPoint(s, hour, year.At(day));
  };
  CurveTracer line(s, pen, at);
  const int step = s.umbrella ? 5 : 10;
  const int june = TemporalSolsticeDay(s, year, 6);
  const int december = TemporalSolsticeDay(s, year, 12);
  line.Add(june, at(june));
  int d = DayCount(21, 6, s.year) + step;
  // A sampled day closer than two days to the solstice would crowd it.
  for (int guard = 0; guard < 400 && december - d >= 2; ++guard) {
    line.Add(d, at(d));
    d += (d > 340 && !s.umbrella) ? 15 : step;
  }
  line.Add(december, at(december));
  line.Finish();
}

// The continuation of one temporal hour line beyond the solstices, traced
// over the declination like the line over the year: true to the curve
// between the samples, cut where the sun leaves the face or the sheet.
void TraceTemporalLineBeyond(
    const PlanarSetup& s, double hour,
    const std::array<std::vector<TemporalDay>, 2>& beyond, PenSink& pen) {
  const auto at = [&](double declination) {
    return TemporalHourPoint(s, hour, TemporalDayOf(s, declination));
  };
  for (const std::vector<TemporalDay>& side : beyond) {
    CurveTracer line(s, pen, at);
    for (const TemporalDay& d : side)
      line.Add(d.dec.deg, TemporalHourPoint(s, hour, d));
    line.Finish();
  }
}

}  // namespace

void TraceTemporalHours(const PlanarSetup& s, const model::Model& model,
                        PenSink& pen, platform::Ui& ui) {
  if (std::fabs(s.latitude) > 66) {
    ui.Message(platform::Caption::kProblem,
               LatitudeTooHigh(texts::kTemporalHoursLead, model.Language));
    return;
  }
  const int from = std::max(0, model.times.PlanarTemporalFrom);
  const int to = std::clamp(model.times.PlanarTemporalTo, 0, 12);
  const int parts = SubdivisionsOf(model.times.PlanarTemporalSubdivisions);
  const bool extend = model.options.ExtendTemporalHours && s.latitude > 0;
  TemporalYear year(s);
  const auto beyond = extend ? DaysBeyondSolstices(s)
                             : std::array<std::vector<TemporalDay>, 2>{};
  for (int n = from; n <= to; ++n) {
    for (int k = 0; k < parts; ++k) {
      const double hour = n + static_cast<double>(k) / parts;
      if (hour > to + 1e-9) break;
      const std::string label = "temporal hour " + HourNumber(hour);
      pen.BeginLine(LineRole::kTemporalHour, hour, label.c_str());
      TraceTemporalLineOverYear(s, hour, year, pen);
      if (extend) TraceTemporalLineBeyond(s, hour, beyond, pen);
    }
  }
}

namespace {

// The point where the ray from `from` in direction `dir` leaves the
// rectangle, or nullopt when it does not reach it.
std::optional<Point> RayToBorder(Point from, Point dir, const Rect& r) {
  double best = -1;
  auto consider = [&](double t) {
    if (t <= 1e-9) return;
    const double x = from.x + t * dir.x, y = from.y + t * dir.y;
    if (x >= r.left - 1e-6 && x <= r.right + 1e-6 && y >= r.top - 1e-6 &&
        y <= r.bottom + 1e-6)
      best = std::max(best, t);
  };
  if (std::fabs(dir.x) > 1e-12) {
    consider((r.left - from.x) / dir.x);
    consider((r.right - from.x) / dir.x);
  }
  if (std::fabs(dir.y) > 1e-12) {
    consider((r.top - from.y) / dir.y);
    consider((r.bottom - from.y) / dir.y);
  }
  if (best < 0) return std::nullopt;
  return Point{from.x + best * dir.x, from.y + best * dir.y};
}

// The dates the Babylonian and Italian hour lines are traced over: the
// June solstice, then the 1st, 11th and 21st of July to December, the 21st
// of December being the day of the December solstice.
struct HourLineDay {
  int count;
  bool september21;
  astro::DegTrig dec;
  double h0;
  bool has_day;
};

HourLineDay HourLineDayOf(const PlanarSetup& s, int count, bool september21) {
  const astro::GeometricDay g =
      astro::GeometricRiseSet(s.year, count, s.zone_meridian, s.latitude);
  return {count, september21, astro::DegTrig(g.declination_deg),
          (g.setting_time - 12) * 15,
          g.setting_time > g.rising_time && g.rising_time > 0};
}

// The day of the solstice in `month` (6 or 12), as the temporal hours have
// it.
HourLineDay SolsticeDay(const PlanarSetup& s, int month) {
  const int day = SolsticeDayCount(s, month, [&](int d) {
    return astro::SunPositionNoonEphemeris(s.year, d, 12, s.latitude,
                                           s.zone_meridian, s.zone_meridian,
                                           false)
        .declination_deg;
  });
  return HourLineDayOf(s, day, false);
}

std::vector<HourLineDay> HourLineDays(const PlanarSetup& s) {
  std::vector<HourLineDay> days;
  days.push_back(SolsticeDay(s, 6));
  for (int m = 7; m <= 12; ++m)
    for (int d : {1, 11, 21})
      days.push_back(
          m == 12 && d == 21
              ? SolsticeDay(s, 12)
              : HourLineDayOf(s, DayCount(d, m, s.year), m == 9 && d == 21));
  return days;
}

// One Babylonian or Italian hour line (subdivision k of hour n) traced over
// the dates. On plain dials the straight line runs on beyond its first and
// last lit dates; the even full hours are labelled where the line meets 21
// September.
struct HourSystemLine {
  const PlanarSetup& s;
  const std::vector<HourLineDay>& days;
  bool italian;
  int n, k;
  double hour;
  PenSink& pen;
  // Extensions follow the horizon line where the plane has one.
  const Rect& border = s.clip;

  // The point of a date index; between two dates the declination runs on
  // linearly (every declination between them is a point of the line). No
  // point (none visible, none on the face) while the hour is not in
  // daylight.
  SunPoint At(double index) const {
    const std::size_t j =
        std::min(static_cast<std::size_t>(std::max(0.0, std::floor(index))),
                 days.size() - 1);
    const double f = index - static_cast<double>(j);
    astro::DegTrig dec = days[j].dec;
    double h0 = days[j].h0;
    if (f > 0 && j + 1 < days.size()) {
      dec = astro::DegTrig((1 - f) * days[j].dec.deg + f * days[j + 1].dec.deg);
      h0 = HalfDayArc(s.latitude, dec.deg);
    } else if (!days[j].has_day) {
      return SunPoint{};
    }
    const double h = HourAngle(h0);
    if (h < -h0 || h > h0) return SunPoint{};
    return ProjectHourAngle(s, dec, h + 15 * s.e_hours);
  }

  // The hour angle of the line on a day of half arc `h0`. Babylonian hour
  // 0 and Italian hour 24 are sunrise and sunset, the sun on the horizon:
  // taken a millionth of a degree inside the day, where the sun is up and
  // every point of the line is lit, not some of them by rounding.
  double HourAngle(double h0) const {
    const double h = italian ? h0 - 15 * (24 - hour) : -h0 + 15 * hour;
    return std::fabs(std::fabs(h) - h0) < 1e-9 ? std::copysign(h0 - 1e-6, h)
                                               : h;
  }

  // The piece of a plain line beyond its lit date `jp`, towards the date
  // jp + step where the hour is not in daylight or the sun is behind the
  // plane. The line runs on to the horizon where the hour meets sunset
  // (Babylonian: a day of `hour` hours) or sunrise (Italian: a day of
  // 24 - `hour` hours) with the sun on the face, and off to the border where
  // the sun leaves the face first. Drawn from its far end to the date's
  // point before the line, from the point onwards after it.
  void DrawEnd(const std::vector<SunPoint>& point, const std::vector<char>& lit,
               std::size_t jp, int step) const {
    const SunPoint& p = point[jp];
    const std::size_t jn = step < 0 ? jp - 1 : jp + 1;
    const Point from{p.x, p.y};
    // The horizon point, when the hour meets the horizon between the
    // two dates.
    std::optional<Point> horizon;
    const double day_hours = italian ? 24 - hour : hour;
    if (days[jn].has_day && TanDeg(s.latitude) != 0) {
      const double h_end = (italian ? -7.5 : 7.5) * day_hours;
      const double dec_end =
          std::atan(-CosDeg(7.5 * day_hours) / TanDeg(s.latitude)) * kDegPerRad;
      const double lo = std::min(days[jp].dec.deg, days[jn].dec.deg);
      const double hi = std::max(days[jp].dec.deg, days[jn].dec.deg);
      if (dec_end >= lo - 1e-9 && dec_end <= hi + 1e-9) {
        const astro::DegTrig dec(dec_end);
        const astro::DegTrig ha = HourAngleTrig(h_end + 15 * s.e_hours);
        const HorizonVector v = HorizonVectorOf(s.phi_e_trig, dec, ha);
        // At the horizon of a horizontal plane the shadow is at
        // infinity: only a face that the sun still lights there has
        // the end on its horizon line.
        if (FaceIncidence(s, v) > 1e-9) {
          const SunPoint e = ProjectHourAngle(s, dec, ha);
          horizon = Point{e.x, e.y};
        }
      }
    }
    // The direction of the line towards its end: away from the next
    // lit date inside, or towards a lit point between the two dates.
    const auto near = [&](const SunPoint& q) {
      return q.on_face && std::fabs(q.x - s.origin.x) < 1e7 &&
             std::fabs(q.y - s.origin.y) < 1e7 &&
             std::hypot(q.x - p.x, q.y - p.y) > 1e-9;
    };
    std::optional<Point> dir;
    const bool inner_exists = step < 0 ? jp + 1 < days.size() : jp > 0;
    const std::size_t ji = step < 0 ? jp + 1 : jp - 1;
    if (inner_exists && lit[ji] && near(point[ji])) {
      dir = Point{p.x - point[ji].x, p.y - point[ji].y};
    } else {
      double f = 0.5;
      for (int i = 0; i < 40 && !dir; ++i, f /= 2) {
        const SunPoint q = At(static_cast<double>(jp) + step * f);
        if (near(q)) dir = Point{q.x - p.x, q.y - p.y};
      }
    }
    if (horizon &&
        (!dir ||
         (horizon->x - p.x) * dir->x + (horizon->y - p.y) * dir->y <= 0))
      dir = Point{horizon->x - p.x, horizon->y - p.y};
    if (!dir) return;
    std::optional<Point> end = RayToBorder(from, *dir, border);
    // The horizon ends the line where it comes before the border.
    bool at_horizon = false;
    if (horizon) {
      const double to_horizon = std::hypot(horizon->x - p.x, horizon->y - p.y);
      if (!end || std::hypot(end->x - p.x, end->y - p.y) >
                      to_horizon * (1 + 1e-9) + 1e-9) {
        end = horizon;
        at_horizon = true;
      }
    }
    if (!end) return;
    Point a = from, b = *end;
    if (!p.visible || at_horizon) {
      const auto piece = ClipSegment(from, *end, border);
      if (!piece) return;
      a = piece->first;
      b = piece->second;
    }
    if (a.x == b.x && a.y == b.y) return;
    if (step < 0) std::swap(a, b);
    pen.MoveTo(a.x, a.y);
    pen.LineTo(b.x, b.y);
  }

  void Trace(std::vector<HourLabelPoint>& labels) const {
    const LineRole role =
        k != 0 ? LineRole::kHourSystemSubdivision
               : (italian ? LineRole::kItalianHour : LineRole::kBabylonianHour);
    const std::string label =
        std::string(italian ? "Italian hour " : "Babylonian hour ") +
        HourNumber(hour);
    pen.BeginLine(role, hour, label.c_str());
    // On plain dials the lines are straight (great circles through the
    // east and west points of the horizon meet the plane in lines).
    const auto at = [this](double index) { return At(index); };
    CurveTracer line(s, pen, at, true, !s.umbrella);
    bool started = false;
    // The dates at which the hour is in daylight and the sun on the
    // face: one run of dates, as the hour's sun moves along one great
    // circle.
    std::vector<SunPoint> point(days.size());
    std::vector<char> lit(days.size(), 0);
    for (std::size_t j = 0; j < days.size(); ++j) {
      const HourLineDay& d = days[j];
      const double h = HourAngle(d.h0);
      if (!d.has_day || h < -d.h0 || h > d.h0) {
        // An umbrella line is not straight: it follows the curve on
        // to where the hour leaves the daylight or the sheet.
        if (s.umbrella) {
          if (started) {
            line.Add(static_cast<double>(j), SunPoint{});
          } else {
            line.Start(static_cast<double>(j), SunPoint{});
            started = true;
          }
        }
        continue;
      }
      const SunPoint p = at(static_cast<double>(j));
      line.Add(static_cast<double>(j), p);
      started = true;
      point[j] = p;
      lit[j] = p.on_face ? 1 : 0;
      if (p.visible && d.september21 && k == 0 && n % 2 == 0)
        labels.push_back({italian, n, {p.x, p.y}});
    }
    line.Finish();
    if (s.umbrella) return;
    // The straight line goes on beyond its first and last lit dates:
    // to the horizon, where the hour meets sunrise or sunset between
    // two dates, or to the border, where the sun leaves the face.
    const auto first = std::find(lit.begin(), lit.end(), 1);
    if (first == lit.end()) return;
    const std::size_t j0 = static_cast<std::size_t>(first - lit.begin());
    const std::size_t j1 = static_cast<std::size_t>(
        lit.rend() - std::find(lit.rbegin(), lit.rend(), 1) - 1);
    if (j0 != 0) DrawEnd(point, lit, j0, -1);
    if (j1 + 1 < days.size()) DrawEnd(point, lit, j1, +1);
  }
};

}  // namespace

std::vector<HourLabelPoint> TraceBabylonianItalianHours(
    const PlanarSetup& s, const model::Model& model, PenSink& pen,
    platform::Ui& ui) {
  std::vector<HourLabelPoint> labels;
  if (std::fabs(s.latitude) > 65) {
    ui.Message(
        platform::Caption::kProblem,
        LatitudeTooHigh(texts::kItalianAndBabylonianHours, model.Language));
    return labels;
  }
  const std::vector<HourLineDay> days = HourLineDays(s);
  for (bool italian : {false, true}) {
    const bool shown = italian ? model.options.ShowItalianHours
                               : model.options.ShowBabylonianHours;
    if (!shown) continue;
    const int from =
        italian ? model.times.ItalianFrom : model.times.BabylonianFrom;
    const int to = italian ? model.times.ItalianTo : model.times.BabylonianTo;
    const int parts =
        SubdivisionsOf(italian ? model.times.ItalianSubdivisions
                               : model.times.BabylonianSubdivisions);
    for (int n = from; n <= to; ++n) {
      for (int k = 0; k < parts; ++k) {
        const double hour = n + static_cast<double>(k) / parts;
        if (hour > to + 1e-9) break;
        const HourSystemLine line{s, days, italian, n, k, hour, pen};
        line.Trace(labels);
      }
    }
  }
  return labels;
}

namespace {

// Altitude and azimuth at the site turned into the frame of the plane
// description (the equivalent horizontal dial for a plain inclining one).
astro::AltAz ToPlaneFrame(const PlanarSetup& s, double altitude,
                          double azimuth) {
  if (s.kind != 'i' || s.umbrella) return {altitude, azimuth};
  // Equatorial coordinates of the direction, then its position at the
  // latitude used, with the time shift of the plane.
  const double x = CosDeg(altitude) * CosDeg(azimuth);
  const double y = CosDeg(altitude) * SinDeg(azimuth);
  const double z = SinDeg(altitude);
  const double sphi = SinDeg(s.latitude), cphi = CosDeg(s.latitude);
  const double sin_dec = std::clamp(sphi * z - cphi * x, -1.0, 1.0);
  const double dec = std::asin(sin_dec) * kDegPerRad;
  const double h = std::atan2(y, cphi * z + sphi * x) * kDegPerRad;
  return astro::AltAzFromHourAngle(s.phi_e, dec, h + 15 * s.e_hours);
}

void TraceAltitudePass(const PlanarSetup& s, double altitude, double from,
                       double to, PenSink& pen) {
  const auto at = [&](double azimuth) {
    const astro::AltAz p = ToPlaneFrame(s, altitude, azimuth);
    return ProjectSun(s, p.altitude_deg, p.azimuth_deg);
  };
  // Altitude lines are drawn wherever they fall on the dial, without the
  // face condition at the border.
  CurveTracer line(s, pen, at, false);
  const double dir = to >= from ? 1 : -1;
  double a = from;
  for (int step = 0; step < 400; ++step) {
    line.Add(a, at(a));
    if (a == to) break;
    // Two-degree steps; the last one is shortened to end exactly.
    a += 2 * dir;
    if ((dir > 0 && a > to) || (dir < 0 && a < to)) a = to;
  }
}

}  // namespace

void TraceAltitudeLines(const PlanarSetup& s, const model::Model& model,
                        PenSink& pen) {
  static constexpr double kSteps[] = {10, 5, 2.5};
  const double step = kSteps[std::min<int>(model.times.AltitudeLineStep, 2)];
  const double abs_phi = std::fabs(s.latitude);
  // The two solstice days of the site's own summer and winter, the same for
  // every altitude; south of the equator the summer is December's.
  const bool south = s.latitude < 0;
  const DaySun summer = SolsticeSun(!south, s.year, s.zone_meridian);
  const DaySun winter = SolsticeSun(south, s.year, s.zone_meridian);
  const int count = static_cast<int>(std::floor(
      (model.times.AltitudeLinesTo - model.times.AltitudeLinesFrom) / step +
      1e-9));
  for (int j = 0; j <= count && j < 100; ++j) {
    const double a = model.times.AltitudeLinesFrom + j * step;
    if (a > 113.45 - abs_phi) continue;
    // Searched at the site's own latitude: south of the equator the
    // morning azimuths lie towards the north already.
    const double a1 = SolsticeAzimuthAtAltitude(a, s.latitude, summer);
    const bool has_winter = a < 66.55 - abs_phi;
    const double a2 =
        has_winter ? SolsticeAzimuthAtAltitude(a, s.latitude, winter) : 0;
    const std::string label = "altitude " + astro::FormatFixed(1, 1, a);
    pen.BeginLine(LineRole::kAltitude, a, label.c_str());
    if (a1 == -180) {
      TraceAltitudePass(s, a, -180, 180, pen);
    } else if (has_winter) {
      TraceAltitudePass(s, a, a1, a2, pen);
      TraceAltitudePass(s, a, -a2, -a1, pen);
    } else {
      // Through the meridian: south in the northern hemisphere, north
      // (over +-180) in the southern one.
      const double end =
          s.latitude >= 0 ? -a1 : (a1 < 0 ? -360 - a1 : 360 - a1);
      TraceAltitudePass(s, a, a1, end, pen);
    }
  }
}

std::optional<double> HorizonLineY(const PlanarSetup& s) {
  if (s.kind != 'v' && s.kind != 'i') return std::nullopt;
  if (s.kind == 'i' && std::fabs(s.inclination) <= 1e-10) return std::nullopt;
  const double y = std::max(s.top_border, s.rect.top);
  if (y <= 0) return std::nullopt;
  return y;
}

Point FootPoint(const PlanarSetup& s) {
  if (s.kind == 'h') {
    double phi = s.latitude;
    if (std::fabs(phi) < 1e-5) phi = 1e-6;
    return {s.origin.x, s.origin.y + s.G / TanDeg(phi)};
  }
  const double i = s.kind == 'v' ? 90 : s.inclination;
  const Point d = StyleFootOffset(s.G, i, s.latitude, s.wall_declination);
  return {s.origin.x + d.x, s.origin.y - d.y};
}

}  // namespace lumtar::dials
