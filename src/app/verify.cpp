#include "app/verify.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>

#include "app/construction_dispatch.h"
#include "app/dial_families.h"
#include "app/verify_drawn.h"
#include "astro/calendar.h"
#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"
#include "output/windows1252.h"
#include "texts/text_table.h"

namespace lumtar::app {

namespace {

using astro::CosDeg;
using astro::kDegPerRad;
using astro::SinDeg;
using astro::TanDeg;
using dials::Point;
using dials::SunMoment;

// The names of the line families as the coordinate list writes them, in
// both languages.
struct NamePrefix {
  const char* text;
  LineFamily family;
};
constexpr NamePrefix kPrefixes[] = {
    {"apparent time ", LineFamily::kApparentTime},
    {"wahre Zeit ", LineFamily::kApparentTime},
    {"mean time ", LineFamily::kMeanTime},
    {"mittlere Zeit ", LineFamily::kMeanTime},
    {"analemma ", LineFamily::kAnalemma},
    {"date line ", LineFamily::kDateLine},
    {"Datumslinie ", LineFamily::kDateLine},
    {"sunshine ", LineFamily::kSunshine},
    {"Sonnenscheindauer ", LineFamily::kSunshine},
    {"temporal hour ", LineFamily::kTemporalHour},
    {"Temporalstunde ", LineFamily::kTemporalHour},
    {"Babylonian hour ", LineFamily::kBabylonianHour},
    {"babylonische Stunde ", LineFamily::kBabylonianHour},
    {"Italian hour ", LineFamily::kItalianHour},
    {"italienische Stunde ", LineFamily::kItalianHour},
    {"altitude ", LineFamily::kAltitude},
    {"Sonnenh\xC3\xB6he ", LineFamily::kAltitude},
    {"declination line ", LineFamily::kDeclination},
    {"declination ", LineFamily::kDeclination},
    {"Deklination ", LineFamily::kDeclination},
    {"azimuth ", LineFamily::kAzimuth},
};
constexpr const char* kMarkSuffixes[] = {", marks", ", Marken"};

// The meridian an hour line's name may state after its family.
struct MeridianWords {
  const char* text;
  bool local;
};
constexpr MeridianWords kMeridianWords[] = {
    {"of the zone meridian ", false}, {"of zone meridian ", false},
    {"of the local meridian ", true}, {"of local meridian ", true},
    {"des Zonenmeridians ", false},   {"des Ortsmeridians ", true},
};

// Clock names that carry their meridian in front: "local mean time 9:00"
// is mean time of the site's own meridian, "zone time 9:00" mean time of
// the zone meridian.
struct ClockName {
  const char* text;
  LineFamily family;
  bool local;
};
constexpr ClockName kClockNames[] = {
    {"local apparent time ", LineFamily::kApparentTime, true},
    {"wahre Ortszeit ", LineFamily::kApparentTime, true},
    {"local mean time ", LineFamily::kMeanTime, true},
    {"mittlere Ortszeit ", LineFamily::kMeanTime, true},
    {"zone time ", LineFamily::kMeanTime, false},
    {"Zonenzeit ", LineFamily::kMeanTime, false},
};

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         s.substr(s.size() - suffix.size()) == suffix;
}

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// ", part 2" (", Teil 2"): the number of a piece of a line.
std::string_view WithoutPart(std::string_view name) {
  for (const texts::Language lang : texts::kAllLanguages) {
    const std::string part =
        ", " + Trim(texts::RawText(texts::kPartPrefix, lang)) + " ";
    const auto at = name.rfind(part);
    if (at == std::string_view::npos) continue;
    const std::string_view digits = name.substr(at + part.size());
    if (!digits.empty() &&
        std::all_of(digits.begin(), digits.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
      return name.substr(0, at);
  }
  return name;
}

// "14:30" as hours.
std::optional<double> ParseClock(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || text.size() - colon != 3)
    return std::nullopt;
  const auto h = ParseListNumber(text.substr(0, colon));
  const auto m = ParseListNumber(text.substr(colon + 1));
  if (!h || !m || *h != std::floor(*h) || *m != std::floor(*m) || *h < 0 ||
      *h > 24 || *m < 0 || *m >= 60)
    return std::nullopt;
  return *h + *m / 60;
}

int DayCount(int day, int month, int year) {
  return static_cast<int>(astro::JulianDayNumber(day, month, year) -
                          astro::JulianDayNumber(0, 1, year));
}

int DaysInYear(int year) { return DayCount(31, 12, year); }

bool DateExists(int day, int month, int year) {
  if (month < 1 || month > 12 || day < 1) return false;
  const int next = month == 12 ? DayCount(1, 1, year + 1) + DaysInYear(year)
                               : DayCount(1, month + 1, year);
  return day <= next - DayCount(1, month, year);
}

// "21.6." or "21.06."
std::optional<std::pair<int, int>> ParseDate(std::string_view text) {
  if (text.size() < 4 || text.back() != '.') return std::nullopt;
  text.remove_suffix(1);
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto d = ParseListNumber(Trim(text.substr(0, dot)));
  const auto m = ParseListNumber(Trim(text.substr(dot + 1)));
  if (!d || !m || *d != std::floor(*d) || *m != std::floor(*m))
    return std::nullopt;
  const int day = static_cast<int>(*d), month = static_cast<int>(*m);
  if (!DateExists(day, month, 2000)) return std::nullopt;
  return std::make_pair(day, month);
}

struct Site {
  int year;
  double latitude, longitude, zone_meridian;
  bool local;  // hour lines of the site's own meridian
  // Babylonian and Italian hour lines stand for morning moments only.
  bool mornings = false;
  // Temporal, Babylonian and Italian hour lines stand for 21 June to 21
  // December only.
  bool hour_systems_half_year = false;
  // Temporal, Babylonian and Italian hour lines follow the sun of the
  // moment, not the declination of noon.
  bool hour_systems_by_date = false;
};

Site SiteOf(const model::Model& m) {
  const auto& p = m.parameters;
  // Some families choose their clock by the time kind (0 the site's own
  // meridian, 1 the zone meridian).
  const DialFamily* family = FindFamily(m);
  const bool local = family && family->clock_by_time_kind
                         ? m.options.HourTimeKind != model::kHourTimeZone
                         : m.options.ApparentAtSite;
  return {p.Year,
          p.Latitude,
          p.Longitude,
          p.ZoneMeridian,
          local,
          family != nullptr && family->babylonian_italian_mornings,
          family != nullptr && family->hour_systems_half_year &&
              !m.options.HourLinesMeanTime,
          family != nullptr && family->hour_systems_by_date};
}

SunMoment MomentOf(const Site& s, int day, double zone_time,
                   const astro::SunPlace& p) {
  return {s.year,         day,           zone_time,
          p.altitude_deg, p.azimuth_deg, p.declination_deg};
}

// The sun of `day` at 12 h zone time: its declination and equation of
// time hold for the lines that take one declination per day.
astro::SunPlace NoonSun(const Site& s, int day) {
  return astro::SunPosition(s.year, day, 12, s.latitude, s.longitude,
                            s.zone_meridian, true);
}

// The sun at hour angle `h` with the declination and equation of time of
// `noon`; the zone time is that of the hour angle.
SunMoment MomentAtHourAngle(const Site& s, int day, const astro::SunPlace& noon,
                            double h) {
  const astro::AltAz a =
      astro::AltAzFromHourAngle(s.latitude, noon.declination_deg, h);
  const double zone_time =
      12 + (h + (s.longitude - s.zone_meridian) - noon.eot_deg) / 15;
  return {s.year,         day,           zone_time,
          a.altitude_deg, a.azimuth_deg, noon.declination_deg};
}

double Wrap180(double a) {
  a = std::fmod(a, 360);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

// Half the geometric day arc for a declination; nullopt when the sun
// neither rises nor sets.
std::optional<double> HalfDayArc(double latitude, double declination) {
  const double m = -TanDeg(latitude) * TanDeg(declination);
  if (!(std::fabs(m) < 1)) return std::nullopt;
  return std::acos(m) * kDegPerRad;
}

// The days of the year that hold `declination`: where the sun passes it
// (its noon declination crosses it between two days, 31 December and 1
// January among them), the nearer of the two days; near a solstice, where the
// sun stands still for days, every day whose noon declination lies within 0.01
// degrees of the turn, when `declination` does.
std::vector<int> DaysOfDeclination(const Site& s, double declination) {
  constexpr double kStill = 0.01;
  std::vector<double> noon;
  for (int day = 1; day <= DaysInYear(s.year); ++day)
    noon.push_back(NoonSun(s, day).declination_deg);
  const int n = static_cast<int>(noon.size());
  std::vector<bool> held(noon.size(), false), still(noon.size(), false);
  for (int t = 1; t + 1 < n; ++t) {
    const bool turn = (noon[t] - noon[t - 1]) * (noon[t + 1] - noon[t]) <= 0;
    if (!turn || std::fabs(noon[t] - declination) > kStill) continue;
    for (int k = std::max(0, t - 30); k < std::min(n, t + 30); ++k)
      if (std::fabs(noon[k] - noon[t]) <= kStill) held[k] = still[k] = true;
  }
  // The year goes on from 31 December to 1 January.
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double a = noon[i] - declination, b = noon[j] - declination;
    if (a * b > 0) continue;
    const int k = std::fabs(b) < std::fabs(a) ? j : i;
    if (!still[k]) held[k] = true;
  }
  std::vector<int> days;
  for (int k = 0; k < n; ++k)
    if (held[k]) days.push_back(k + 1);
  return days;
}

// The day of the year whose noon declination comes nearest `declination`,
// for the date shown with a line of constant declination.
int DayOfDeclination(const Site& s, double declination) {
  int best = 1;
  double best_d = 1e9;
  for (int day = 1; day <= DaysInYear(s.year); ++day) {
    const double d = std::fabs(NoonSun(s, day).declination_deg - declination);
    if (d < best_d) {
      best_d = d;
      best = day;
    }
  }
  return best;
}

void DeclinationMoments(const Site& s, int day, double declination,
                        std::vector<SunMoment>& out) {
  astro::SunPlace noon = NoonSun(s, day);
  noon.declination_deg = declination;
  for (int k = 0; k <= 720; ++k)
    out.push_back(MomentAtHourAngle(s, day, noon, -180 + 0.5 * k));
}

// The extent of a list: the smallest rectangle holding every point of its
// lines. Its sides stand for the edges of the sheet, where lines are cut; a
// side counts only where the extent is at least 1 mm across, so that a list of
// one straight line along an axis is not taken for a sheet.
struct Extent {
  static constexpr double kEps = 0.006;  // the list's two decimals
  double left, right, bottom, top;
  bool Wide() const { return right - left >= 1; }
  bool High() const { return top - bottom >= 1; }
  // Outside the sheet, past a side that counts.
  bool Beyond(Point p) const {
    return (Wide() && (p.x < left - kEps || p.x > right + kEps)) ||
           (High() && (p.y < bottom - kEps || p.y > top + kEps));
  }
  bool OnBorder(Point p) const {
    return (Wide() &&
            (std::fabs(p.x - left) < kEps || std::fabs(p.x - right) < kEps)) ||
           (High() &&
            (std::fabs(p.y - bottom) < kEps || std::fabs(p.y - top) < kEps));
  }
};

struct Nearest {
  double distance = std::numeric_limits<double>::infinity();
  // The nearest point is an end of a piece on the extent's border, and
  // the point measured lies beyond that end.
  bool beyond_end = false;
};

// The nearest point to `p` on the pieces of a line.
Nearest NearestOnLine(Point p,
                      const std::vector<const std::vector<Point>*>& pieces,
                      const Extent& extent) {
  Nearest best;
  for (const auto* piece : pieces) {
    const std::size_t n = piece->size();
    for (std::size_t k = 0; k + 1 < std::max<std::size_t>(n, 2); ++k) {
      const Point a = (*piece)[k], b = (*piece)[std::min(k + 1, n - 1)];
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double len2 = dx * dx + dy * dy;
      const double u =
          len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
      const double t = std::clamp(u, 0.0, 1.0);
      const double d = std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
      if (d >= best.distance) continue;
      best.distance = d;
      best.beyond_end =
          len2 > 0 && ((u < 0 && k == 0 && extent.OnBorder(a)) ||
                       (u > 1 && k + 2 == n && extent.OnBorder(b)));
    }
  }
  return best;
}

}  // namespace

const char* FamilyName(LineFamily family) {
  switch (family) {
    case LineFamily::kApparentTime:
      return "apparent time";
    case LineFamily::kMeanTime:
      return "mean time";
    case LineFamily::kAnalemma:
      return "analemma";
    case LineFamily::kAnalemmaMarks:
      return "analemma marks";
    case LineFamily::kDateLine:
      return "date line";
    case LineFamily::kSunshine:
      return "sunshine";
    case LineFamily::kTemporalHour:
      return "temporal hour";
    case LineFamily::kBabylonianHour:
      return "Babylonian hour";
    case LineFamily::kItalianHour:
      return "Italian hour";
    case LineFamily::kAltitude:
      return "altitude";
    case LineFamily::kDeclination:
      return "declination";
    case LineFamily::kAzimuth:
      return "azimuth";
  }
  return "";
}

namespace {

// Removes the suffix of an analemma's marks from `name`; false when it has
// none.
bool RemoveMarkSuffix(std::string_view& name) {
  for (const char* suffix : kMarkSuffixes) {
    if (EndsWith(name, suffix)) {
      name.remove_suffix(std::string_view(suffix).size());
      return true;
    }
  }
  return false;
}

// A number of a line name that must lie in (low, high), the ends included
// as `closed` says.
std::optional<double> NumberWithin(std::string_view text, double low,
                                   double high, bool closed) {
  const std::optional<double> v = ParseListNumber(text);
  if (!v) return std::nullopt;
  if (closed ? (*v < low || *v > high) : (*v <= low || *v >= high))
    return std::nullopt;
  return v;
}

// The value of a line of family `l.family` from what follows its name's
// prefix; a date line's day and month, and the clock's meridian where the
// name gives one, go into `l`.
std::optional<double> ParseLineValue(const std::string& rest, LineName& l) {
  switch (l.family) {
    case LineFamily::kApparentTime:
    case LineFamily::kMeanTime:
    case LineFamily::kAnalemma: {
      std::string_view clock = rest;
      for (const MeridianWords& w : kMeridianWords) {
        if (StartsWithNoCase(clock, w.text)) {
          clock.remove_prefix(std::string_view(w.text).size());
          l.local_meridian = w.local;
          break;
        }
      }
      return ParseClock(Trim(clock));
    }
    case LineFamily::kDateLine: {
      const auto d = ParseDate(rest);
      if (!d) return std::nullopt;
      l.day = d->first;
      l.month = d->second;
      return 0;
    }
    case LineFamily::kSunshine:
      return NumberWithin(
          EndsWith(rest, " h")
              ? Trim(std::string_view(rest).substr(0, rest.size() - 2))
              : rest,
          0, 24, true);
    case LineFamily::kTemporalHour:
    case LineFamily::kBabylonianHour:
    case LineFamily::kItalianHour: {
      std::optional<double> v = NumberWithin(rest, 0, 24, true);
      // The lines are every 60, 30, 20, 15 or 10 minutes of their hour,
      // named with two decimals ("18.33" is 18 h 20 min): a name within
      // the rounding of a whole minute stands for that minute.
      if (v) {
        const double minutes = std::nearbyint(*v * 60);
        if (std::fabs(*v * 60 - minutes) <= 0.3) v = minutes / 60;
      }
      return v;
    }
    case LineFamily::kAltitude:
      return NumberWithin(rest, 0, 90, false);
    case LineFamily::kDeclination: {
      // "23.44 (solar longitude 90)": a zodiac line, named by the sun's
      // ecliptic longitude beside its declination in two decimals.
      constexpr std::string_view kLongitude = " (solar longitude ";
      const auto at = rest.find(kLongitude);
      if (at == std::string::npos || rest.back() != ')')
        return NumberWithin(rest, -90, 90, false);
      const std::string inside = rest.substr(
          at + kLongitude.size(), rest.size() - 1 - at - kLongitude.size());
      l.solar_longitude = NumberWithin(inside, 0, 360, false);
      if (!l.solar_longitude) return std::nullopt;
      return NumberWithin(rest.substr(0, at), -90, 90, false);
    }
    case LineFamily::kAzimuth:
      return NumberWithin(rest, -180, 180, true);
    case LineFamily::kAnalemmaMarks:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<LineName> ParseLineName(std::string_view full) {
  std::string_view name = full;
  const bool marks = RemoveMarkSuffix(name);
  if (!marks) {
    name = WithoutPart(name);
    for (const ClockName& c : kClockNames) {
      const std::string_view prefix(c.text);
      if (!StartsWithNoCase(name, prefix)) continue;
      const auto v = ParseClock(Trim(name.substr(prefix.size())));
      if (!v) return std::nullopt;
      return LineName{.family = c.family,
                      .value = *v,
                      .line = std::string(name),
                      .local_meridian = c.local,
                      .solar_longitude = std::nullopt};
    }
  }
  for (const NamePrefix& p : kPrefixes) {
    const std::string_view prefix(p.text);
    if (!StartsWithNoCase(name, prefix)) continue;
    LineName l{.family = p.family,
               .line = std::string(name),
               .local_meridian = std::nullopt,
               .solar_longitude = std::nullopt};
    const std::optional<double> v =
        ParseLineValue(Trim(name.substr(prefix.size())), l);
    if (!v) return std::nullopt;
    l.value = *v;
    if (marks) {
      if (l.family != LineFamily::kAnalemma) return std::nullopt;
      l.family = LineFamily::kAnalemmaMarks;
    }
    return l;
  }
  return std::nullopt;
}

std::optional<DayRange> ListDayRange(const std::vector<std::string>& header,
                                     int year) {
  for (const texts::Language lang : texts::kAllLanguages) {
    const std::string prefix =
        Trim(texts::RawText(texts::kMonthAxisPrefix, lang));
    for (const std::string& line : header) {
      if (!line.starts_with(prefix)) continue;
      // "21.6. - 21.12., 150.00 mm": two dates parted by " - ".
      std::string_view rest = std::string_view(line).substr(prefix.size());
      rest = rest.substr(0, rest.find(','));
      const auto dash = rest.find(" - ");
      if (dash == std::string_view::npos) return std::nullopt;
      const auto a = ParseDate(Trim(rest.substr(0, dash)));
      const auto b = ParseDate(Trim(rest.substr(dash + 3)));
      if (!a || !b || !DateExists(a->first, a->second, year) ||
          !DateExists(b->first, b->second, year))
        return std::nullopt;
      const DayRange r{DayCount(a->first, a->second, year),
                       DayCount(b->first, b->second, year)};
      if (r.last < r.first) return std::nullopt;
      return r;
    }
  }
  return std::nullopt;
}

namespace {

// The real sun of `day` at the moment its hour angle is `target`: its
// declination and altitude are those of that moment, not of noon.
SunMoment MomentOfHourAngle(const Site& s, int day, double target) {
  const double longitude_difference = s.longitude - s.zone_meridian;
  double t = 12 + (target + longitude_difference) / 15;
  astro::SunPlace p{};
  for (int k = 0; k < 6; ++k) {
    p = astro::SunPosition(s.year, day, t, s.latitude, s.longitude,
                           s.zone_meridian, true);
    const double dh = Wrap180(target - p.hour_angle_deg);
    if (std::fabs(dh) < 1e-10) break;
    t += dh / 15;
  }
  return MomentOf(s, day, t, p);
}

// The moments the sun stands on an apparent-time hour line, one a day.
void ApparentTimeMoments(const Site& s, double hour, const DayRange& r,
                         std::vector<SunMoment>& out) {
  const double longitude_difference = s.longitude - s.zone_meridian;
  const double target = 15 * (hour - 12) - (s.local ? 0 : longitude_difference);
  for (int day = r.first; day <= r.last; ++day)
    out.push_back(MomentOfHourAngle(s, day, target));
}

// The sun at one clock time on every day (mean-time lines, analemmas).
void ClockTimeMoments(const Site& s, double hour, const DayRange& r,
                      std::vector<SunMoment>& out) {
  const double longitude_difference = s.longitude - s.zone_meridian;
  const double t = hour + (s.local ? longitude_difference / 15 : 0);
  for (int day = r.first; day <= r.last; ++day)
    out.push_back(
        MomentOf(s, day, t,
                 astro::SunPosition(s.year, day, t, s.latitude, s.longitude,
                                    s.zone_meridian, true)));
}

// The sun through the day of a date line, at the declination the line
// stands for.
void DateLineMoments(const Site& s, const LineName& line,
                     const model::Model& model, const DayRange& r,
                     std::vector<SunMoment>& out) {
  if (!DateExists(line.day, line.month, s.year)) return;
  const int day = DayCount(line.day, line.month, s.year);
  if (!r.Holds(day)) return;
  double dec = NoonSun(s, day).declination_deg;
  const DialFamily* family = FindFamily(model);
  const bool zodiac =
      model::DateLinesOf(model.options) == model::DateLines::kZodiac;
  if (!(family && family->zodiac_named_by_declination) && zodiac) {
    // Zodiac date lines: the sign boundary the date stands for (some
    // families name their zodiac lines by declination instead).
    const auto z = astro::ZodiacDeclinations(s.year).zodiac7;
    dec = *std::min_element(z.begin(), z.end(), [&](double a, double b) {
      return std::fabs(a - dec) < std::fabs(b - dec);
    });
  } else if (family && family->equinox_days_on_the_equinoctial &&
             ((line.day == 21 && line.month == 3) ||
              (line.day == 23 && line.month == 9))) {
    // The equinox days of a date list stand for the equinox itself.
    dec = 0;
  }
  DeclinationMoments(s, day, dec, out);
}

// Temporal, Babylonian and Italian hours: an hour angle from the day's
// half arc, one moment a day.
void HourSystemMoments(const Site& s, const LineName& line, const DayRange& r,
                       std::vector<SunMoment>& out) {
  for (int day = r.first; day <= r.last; ++day) {
    const astro::SunPlace noon = NoonSun(s, day);
    const auto h0 = HalfDayArc(s.latitude, noon.declination_deg);
    if (!h0) continue;
    double h;
    if (line.family == LineFamily::kTemporalHour)
      h = *h0 * (line.value / 6 - 1);
    else if (line.family == LineFamily::kBabylonianHour)
      h = 15 * line.value - *h0;
    else
      h = *h0 - 15 * (24 - line.value);
    // Babylonian hour 0 and Italian hour 24 are sunrise and sunset: the sun
    // on the horizon, taken a millionth of a degree of hour angle inside
    // the day, where it still casts a mark.
    if (line.family != LineFamily::kTemporalHour &&
        std::fabs(std::fabs(h) - *h0) < 1e-9)
      h = std::copysign(*h0 - 1e-6, h);
    // Babylonian and Italian hours exist while the sun is up; a day whose
    // hour falls before sunrise or after sunset keeps its moment below the
    // horizon, where the sun casts no mark, so that the line's true curve
    // runs on to the horizon between that day and the last day it is up.
    // Where the dial draws them only while the sun is east of the
    // meridian, an afternoon moment is no reading of the line.
    if (line.family != LineFamily::kTemporalHour && s.mornings && h >= 0)
      continue;
    // The hour angle comes from the day's arc at noon. Lines traced date
    // by date take the sun at that moment, which has moved on in
    // declination (up to a tenth of a degree by sunrise or sunset); lines
    // drawn as curves of the declination keep the declination of noon.
    out.push_back(s.hour_systems_by_date ? MomentOfHourAngle(s, day, h)
                                         : MomentAtHourAngle(s, day, noon, h));
  }
}

// The sun at one altitude, morning and afternoon of each day.
void AltitudeMoments(const Site& s, double altitude, const DayRange& r,
                     std::vector<SunMoment>& out) {
  for (int day = r.first; day <= r.last; ++day) {
    const astro::SunPlace noon = NoonSun(s, day);
    const double dec = noon.declination_deg;
    const double c = (SinDeg(altitude) - SinDeg(s.latitude) * SinDeg(dec)) /
                     (CosDeg(s.latitude) * CosDeg(dec));
    if (!(std::fabs(c) <= 1)) continue;
    const double h = std::acos(c) * kDegPerRad;
    out.push_back(MomentAtHourAngle(s, day, noon, -h));
    out.push_back(MomentAtHourAngle(s, day, noon, h));
  }
}

// The sun at one azimuth (from the south, west positive) on each day: the
// hour angles h with sin h cos A - sin A sin(phi) cos h = -sin A cos(phi)
// tan(dec), that is R sin(h - psi) = c, of which those whose azimuth is A
// and not the opposite one.
void AzimuthMoments(const Site& s, double azimuth, const DayRange& r,
                    std::vector<SunMoment>& out) {
  const double sa = SinDeg(azimuth), ca = CosDeg(azimuth);
  const double sp = SinDeg(s.latitude), cp = CosDeg(s.latitude);
  const double radius = std::hypot(ca, sa * sp);
  if (!(radius > 1e-12)) return;
  const double psi = std::atan2(sa * sp, ca) * kDegPerRad;
  for (int day = r.first; day <= r.last; ++day) {
    const astro::SunPlace noon = NoonSun(s, day);
    const double c = -sa * cp * TanDeg(noon.declination_deg) / radius;
    if (!(std::fabs(c) <= 1)) continue;
    const double a = std::asin(c) * kDegPerRad;
    for (const double h : {psi + a, psi + 180 - a}) {
      const SunMoment m = MomentAtHourAngle(s, day, noon, Wrap180(h));
      if (std::fabs(Wrap180(m.azimuth_deg - azimuth)) < 1e-6) out.push_back(m);
    }
  }
}

}  // namespace

namespace {

// LineMoments at site `s`.
std::vector<SunMoment> MomentsAt(Site s, const LineName& line,
                                 const model::Model& model,
                                 std::optional<DayRange> range) {
  if (line.local_meridian) s.local = *line.local_meridian;
  const DayRange all{1, DaysInYear(s.year)};
  DayRange r{std::max(all.first, range.value_or(all).first),
             std::min(all.last, range.value_or(all).last)};
  if (s.hour_systems_half_year && (line.family == LineFamily::kTemporalHour ||
                                   line.family == LineFamily::kBabylonianHour ||
                                   line.family == LineFamily::kItalianHour)) {
    r.first = std::max(r.first, DayCount(21, 6, s.year));
    r.last = std::min(r.last, DayCount(21, 12, s.year));
  }
  std::vector<SunMoment> out;
  switch (line.family) {
    case LineFamily::kApparentTime:
      ApparentTimeMoments(s, line.value, r, out);
      break;
    case LineFamily::kMeanTime:
    case LineFamily::kAnalemma:
    case LineFamily::kAnalemmaMarks:
      ClockTimeMoments(s, line.value, r, out);
      break;
    case LineFamily::kDateLine:
      DateLineMoments(s, line, model, r, out);
      break;
    case LineFamily::kSunshine: {
      if (std::fabs(s.latitude) < 0.01 && line.value != 12) break;
      const double dec =
          std::fabs(s.latitude) < 0.01
              ? 0
              : std::atan(-CosDeg(7.5 * line.value) / TanDeg(s.latitude)) *
                    kDegPerRad;
      DeclinationMoments(s, DayOfDeclination(s, dec), dec, out);
      break;
    }
    case LineFamily::kDeclination: {
      // A zodiac line holds the declination of its solar longitude with the
      // year's obliquity, which its name gives only to two decimals.
      const double dec =
          line.solar_longitude
              ? std::asin(
                    SinDeg(astro::ZodiacDeclinations(s.year).obliquity_deg) *
                    SinDeg(*line.solar_longitude)) *
                    kDegPerRad
              : line.value;
      // A line of a declination stands for every day that holds it (the
      // mark may move with the date: the Sawyer decliner's turnable hour
      // disc).
      for (const int day : DaysOfDeclination(s, dec))
        DeclinationMoments(s, day, dec, out);
      break;
    }
    case LineFamily::kTemporalHour:
    case LineFamily::kBabylonianHour:
    case LineFamily::kItalianHour:
      HourSystemMoments(s, line, r, out);
      break;
    case LineFamily::kAltitude:
      AltitudeMoments(s, line.value, r, out);
      break;
    case LineFamily::kAzimuth:
      AzimuthMoments(s, line.value, r, out);
      break;
  }
  return out;
}

}  // namespace

std::vector<SunMoment> LineMoments(const LineName& line,
                                   const model::Model& model,
                                   std::optional<DayRange> range) {
  return MomentsAt(SiteOf(model), line, model, range);
}

namespace {

// The text a second face's block name begins with, in either language;
// nullopt for a block of the first face.
std::optional<std::string> SecondFacePrefix(const SecondFace& second,
                                            std::string_view name) {
  if (second.simulate == nullptr || !second.prefix_text) return std::nullopt;
  for (const texts::Language lang : texts::kAllLanguages) {
    const std::string prefix(texts::RawText(*second.prefix_text, lang));
    if (!prefix.empty() && name.substr(0, prefix.size()) == prefix)
      return prefix;
  }
  return std::nullopt;
}

// One line of the list with all its pieces.
struct LineGroup {
  LineName name;
  std::string face;  // the second face's prefix, or empty
  std::vector<const std::vector<Point>*> pieces;
};

// The extent of the lines checked: every point of their pieces. A block
// that names no time or date may be drawn beyond where the lines are cut
// (the mean-time dial's cone footprint, over the whole frame), so it does
// not mark the sheet's edges, but where the lines checked are less than a
// millimetre across (stubs in a sliver of lit face between the horizon
// line and the sheet's edge) the other blocks give that direction's sides:
// without them no side would count there at all.
Extent ExtentOfLines(const std::vector<LineGroup>& groups,
                     const std::vector<ListBlock>& blocks) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const auto widen = [](Extent& e, const Point& p) {
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
    e.bottom = std::min(e.bottom, p.y);
    e.top = std::max(e.top, p.y);
  };
  Extent extent{kInf, -kInf, kInf, -kInf};
  for (const LineGroup& g : groups)
    for (const auto* piece : g.pieces)
      for (const Point& p : *piece) widen(extent, p);
  if (extent.Wide() && extent.High()) return extent;
  Extent all = extent;
  for (const ListBlock& b : blocks)
    for (const Point& p : b.points) widen(all, p);
  if (!extent.Wide() && all.Wide()) {
    extent.left = all.left;
    extent.right = all.right;
  }
  if (!extent.High() && all.High()) {
    extent.bottom = all.bottom;
    extent.top = all.top;
  }
  return extent;
}

// The lines in order of first appearance, the second face's after the
// first's; the names of blocks that name no line go to `unchecked`.
std::vector<LineGroup> GroupLines(const std::vector<ListBlock>& blocks,
                                  const SecondFace& second,
                                  std::vector<std::string>& unchecked) {
  std::vector<LineGroup> groups;
  std::map<std::tuple<bool, int, std::string>, std::size_t> index;
  for (const ListBlock& b : blocks) {
    const auto face = SecondFacePrefix(second, b.name);
    const auto name = ParseLineName(
        face ? std::string_view(b.name).substr(face->size()) : b.name);
    if (!name) {
      unchecked.push_back(b.name);
      continue;
    }
    const auto key = std::make_tuple(
        face.has_value(), static_cast<int>(name->family), name->line);
    auto it = index.find(key);
    if (it == index.end()) {
      it = index.emplace(key, groups.size()).first;
      groups.push_back({*name, face.value_or(""), {}});
    }
    groups[it->second].pieces.push_back(&b.points);
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const LineGroup& a, const LineGroup& b) {
                     return a.face.empty() && !b.face.empty();
                   });
  return groups;
}

// Counts one measured distance of line `g` and keeps it when it is the
// family's largest so far.
void NoteDistance(FamilyFigures& f, const LineGroup& g, double d,
                  const SunMoment& m) {
  ++f.measured;
  if (d > f.largest_mm || f.worst_line.empty()) {
    f.largest_mm = d;
    f.worst_line = g.face + g.name.line;
    f.worst_day = m.day;
    f.worst_zone_time = m.zone_time;
  }
}

// The analemma marks: every drawn point against the simulated
// figure-eight, cut where the sun casts no mark; the moment shown is the
// simulated mark nearest the drawn one.
void MeasureAnalemma(const model::Model& model, const dials::ShadowCaster& cast,
                     const std::vector<SunMoment>& moments, const LineGroup& g,
                     const Extent& extent, FamilyFigures& f) {
  std::vector<std::vector<Point>> curve(1);
  std::vector<std::vector<const SunMoment*>> at(1);
  for (const SunMoment& m : moments) {
    const dials::SimulatedMark mark = cast(model, m);
    if (!mark.cast) {
      ++f.not_cast;
      if (!curve.back().empty()) {
        curve.emplace_back();
        at.emplace_back();
      }
      continue;
    }
    curve.back().push_back(mark.mm);
    at.back().push_back(&m);
  }
  std::vector<const std::vector<Point>*> simulated;
  for (const auto& c : curve)
    if (!c.empty()) simulated.push_back(&c);
  if (simulated.empty()) return;
  for (const auto* piece : g.pieces)
    for (const Point& p : *piece) {
      const SunMoment* nearest = nullptr;
      double nd = std::numeric_limits<double>::infinity();
      for (std::size_t c = 0; c < curve.size(); ++c)
        for (std::size_t k = 0; k < curve[c].size(); ++k) {
          const double d = std::hypot(curve[c][k].x - p.x, curve[c][k].y - p.y);
          if (d < nd) {
            nd = d;
            nearest = at[c][k];
          }
        }
      NoteDistance(f, g, NearestOnLine(p, simulated, extent).distance,
                   *nearest);
    }
}

// Any other line: every simulated mark against the drawn pieces. On a
// mantle closed at a seam `seam` mm long (0 for none) the mark may be drawn
// at the other edge of the unrolled drawing.
void MeasureLine(const model::Model& model, const dials::ShadowCaster& cast,
                 const std::vector<SunMoment>& moments, const LineGroup& g,
                 const Extent& extent, double seam, FamilyFigures& f) {
  for (const SunMoment& m : moments) {
    const dials::SimulatedMark mark = cast(model, m);
    if (!mark.cast) {
      ++f.not_cast;
      continue;
    }
    // The mark, and the same reading on a second part of the instrument.
    std::vector<Point> marks{mark.mm};
    if (mark.also) marks.push_back(*mark.also);
    for (const Point at : marks) {
      Nearest n = NearestOnLine(at, g.pieces, extent);
      for (const double shift : {-seam, seam}) {
        if (!(seam > 0)) break;
        const Nearest other =
            NearestOnLine({at.x + shift, at.y}, g.pieces, extent);
        if (other.distance < n.distance) n = other;
      }
      // Beyond the drawn piece: off the sheet, or past an end of the line
      // that the sheet's edge cut.
      if (n.beyond_end || extent.Beyond(at))
        ++f.beyond;
      else
        NoteDistance(f, g, n.distance, m);
    }
  }
}

}  // namespace

VerifyReport VerifyCoordinateList(const model::Model& model,
                                  const std::vector<ListBlock>& blocks,
                                  dials::ShadowSimulator simulate,
                                  std::optional<DayRange> days,
                                  SecondFace second) {
  if (simulate == nullptr) return {};
  return VerifyCoordinateList(model, blocks, dials::ShadowCaster(simulate),
                              days, std::move(second));
}

VerifyReport VerifyCoordinateList(const model::Model& given,
                                  const std::vector<ListBlock>& blocks,
                                  const dials::ShadowCaster& simulate,
                                  std::optional<DayRange> days,
                                  SecondFace second) {
  // A coordinate list is made at the entered sizes, whatever a screen was
  // zoomed to: the instrument is simulated at those sizes too.
  model::Model model = given;
  model.window.Zoom = 1;
  VerifyReport report;
  if (blocks.empty() || simulate == nullptr) return report;
  const std::vector<LineGroup> groups =
      GroupLines(blocks, second, report.unchecked);
  const Extent extent = ExtentOfLines(groups, blocks);

  const DialFamily* row = FindConstruction(model);
  const double seam = row != nullptr && row->seam_period_mm != nullptr
                          ? row->seam_period_mm(model)
                          : 0;
  std::map<std::pair<std::string, LineFamily>, FamilyFigures> figures;
  for (const LineGroup& g : groups) {
    const dials::ShadowCaster cast =
        g.face.empty() ? simulate : dials::ShadowCaster(second.simulate);
    FamilyFigures& f =
        figures.try_emplace({g.face, g.name.family}).first->second;
    f.family = g.name.family;
    f.face = g.face;
    ++f.lines;
    const std::vector<SunMoment> moments = LineMoments(g.name, model, days);
    const long measured_before = f.measured;
    if (g.name.family == LineFamily::kAnalemmaMarks)
      MeasureAnalemma(model, cast, moments, g, extent, f);
    else
      MeasureLine(model, cast, moments, g, extent, seam, f);
    if (f.measured == measured_before)
      report.without_marks.push_back(g.face + g.name.line);
  }
  for (auto& [family, f] : figures) {
    report.largest_mm = std::max(report.largest_mm, f.largest_mm);
    report.families.push_back(f);
  }
  return report;
}

namespace {

// The moment a fraction `t` of the way from `a` to `b` (a step of the
// moments of one line), for the mark where the sun stops casting one.
SunMoment Between(const SunMoment& a, const SunMoment& b, double t) {
  SunMoment m = t < 0.5 ? a : b;
  const auto lerp = [t](double u, double v) { return u + t * (v - u); };
  m.zone_time = lerp(a.zone_time, b.zone_time);
  m.altitude_deg = lerp(a.altitude_deg, b.altitude_deg);
  m.azimuth_deg = a.azimuth_deg + t * Wrap180(b.azimuth_deg - a.azimuth_deg);
  m.declination_deg = lerp(a.declination_deg, b.declination_deg);
  return m;
}

// The mark of the moment a fraction `t` of the way from `a` to `b`. Where
// the instrument reads the date (a gnomon, bead, pin hole or rod set on
// the day's mark) and the two moments are of different days, the mark of
// a moment between them lies that fraction of the way between its marks
// set on the one day and on the other: the date scale is read between its
// marks. Marks on different parts of the instrument (the quadrant of the
// other half-year, the ring's other band) or more than 5 mm apart
// (another stretch of the scale) have nothing between them: there the
// nearer day's.
dials::SimulatedMark CastBetween(const model::Model& model,
                                 const dials::ShadowCaster& cast,
                                 const SunMoment& a, const SunMoment& b,
                                 double t) {
  SunMoment m = Between(a, b, t);
  if (a.day == b.day) return cast(model, m);
  m.day = a.day;
  const dials::SimulatedMark on_a = cast(model, m);
  m.day = b.day;
  const dials::SimulatedMark on_b = cast(model, m);
  if (!on_a.cast || !on_b.cast || on_a.part != on_b.part ||
      std::hypot(on_b.mm.x - on_a.mm.x, on_b.mm.y - on_a.mm.y) > 5)
    return t < 0.5 ? on_a : on_b;
  dials::SimulatedMark out = t < 0.5 ? on_a : on_b;
  out.mm = {on_a.mm.x + t * (on_b.mm.x - on_a.mm.x),
            on_a.mm.y + t * (on_b.mm.y - on_a.mm.y)};
  return out;
}

// The last mark cast on the part `part` of the instrument between a
// moment that casts one there (`lit`) and the next or previous one that
// does not (`dark`): bisection on the step. `at`, when given, receives
// the fraction of the step at that mark.
Point LastMark(const model::Model& model, const dials::ShadowCaster& cast,
               const SunMoment& lit, const SunMoment& dark, Point at_lit,
               int part, double* at = nullptr) {
  double lo = 0, hi = 1;
  Point best = at_lit;
  for (int k = 0; k < 30; ++k) {
    const double mid = 0.5 * (lo + hi);
    const dials::SimulatedMark m = CastBetween(model, cast, lit, dark, mid);
    if (m.cast && m.part == part) {
      lo = mid;
      best = m.mm;
    } else {
      hi = mid;
    }
  }
  if (at != nullptr) *at = lo;
  return best;
}

// The marks between those of the moments fractions `t0` and `t1` of the
// way from `a` to `b` (at `p0` and `p1`), in order, where the chord between
// them strays more than 0.005 mm from the mark of the moment halfway: the
// step is halved until it does not (at most 12 times), so that the curve
// is true between its moments as the drawing's chords must be. Only marks
// on the part `part` of the instrument count (at the solstice that ends
// one quadrant the mark halfway may lie on the other).
void MarksBetween(const model::Model& model, const dials::ShadowCaster& cast,
                  const SunMoment& a, const SunMoment& b, double t0, double t1,
                  Point p0, Point p1, int part, int depth,
                  std::vector<Point>& out) {
  if (depth == 0) return;
  const double tm = 0.5 * (t0 + t1);
  const dials::SimulatedMark m = CastBetween(model, cast, a, b, tm);
  if (!m.cast || m.part != part) return;
  const std::vector<Point> chord = {p0, p1};
  if (NearestOnLine(m.mm, {&chord}, Extent{}).distance <= 0.005) return;
  MarksBetween(model, cast, a, b, t0, tm, p0, m.mm, part, depth - 1, out);
  out.push_back(m.mm);
  MarksBetween(model, cast, a, b, tm, t1, m.mm, p1, part, depth - 1, out);
}

// The curve the true shadows of a line draw: its marks in moment order,
// each piece ended where the sun stops casting a mark (found between the
// moments), and broken where the mark passes to another part of the
// instrument or where a step is far longer than the line's usual steps
// (twenty times their median, and at least 5 mm: the mark jumps across a
// seam); both sides of a break are followed up to it, found between the
// moments too. The same reading shown by a second part (SimulatedMark::
// also) makes curves of its own.
std::vector<std::vector<Point>> TrueCurve(
    const model::Model& model, const dials::ShadowCaster& cast,
    const std::vector<SunMoment>& moments) {
  struct Mark {
    Point mm;
    int part;
    std::size_t moment;
    std::optional<Point> also;  // the same reading on a second part
  };
  std::vector<std::vector<Mark>> lit(1);
  std::vector<std::vector<Point>> also(1);
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const dials::SimulatedMark m = cast(model, moments[i]);
    if (m.also) {
      also.back().push_back(*m.also);
    } else if (!also.back().empty()) {
      also.emplace_back();
    }
    if (!m.cast) {
      if (!lit.back().empty()) lit.emplace_back();
      continue;
    }
    lit.back().push_back({m.mm, m.part, i, m.also});
  }
  if (lit.back().empty()) lit.pop_back();
  std::vector<double> steps;
  for (const auto& p : lit)
    for (std::size_t k = 1; k < p.size(); ++k)
      steps.push_back(
          std::hypot(p[k].mm.x - p[k - 1].mm.x, p[k].mm.y - p[k - 1].mm.y));
  double jump = std::numeric_limits<double>::infinity();
  if (!steps.empty()) {
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2,
                     steps.end());
    jump = std::max(5.0, 20 * steps[steps.size() / 2]);
  }
  const auto far = [](Point u, Point v, Point w) {
    return std::hypot(w.x - u.x, w.y - u.y) >= std::hypot(w.x - v.x, w.y - v.y);
  };
  std::vector<std::vector<Point>> out;
  for (const auto& p : lit) {
    out.emplace_back();
    // Where the sun stopped casting before this piece's first mark.
    const std::size_t first = p.front().moment;
    if (first > 0) {
      double at = 0;
      const Point edge = LastMark(model, cast, moments[first],
                                  moments[first - 1], p[0].mm, p[0].part, &at);
      out.back().push_back(edge);
      MarksBetween(model, cast, moments[first], moments[first - 1], at, 0, edge,
                   p[0].mm, p[0].part, 12, out.back());
    }
    for (std::size_t k = 0; k < p.size(); ++k) {
      const bool other_part = k > 0 && p[k].part != p[k - 1].part;
      if (k > 0 &&
          (other_part || std::hypot(p[k].mm.x - p[k - 1].mm.x,
                                    p[k].mm.y - p[k - 1].mm.y) > jump)) {
        // Both sides of the break, between the two moments.
        const SunMoment& a = moments[p[k - 1].moment];
        const SunMoment& b = moments[p[k].moment];
        double lo = 0, hi = 1;
        Point at_lo = p[k - 1].mm, at_hi = p[k].mm;
        for (int n = 0; n < 30; ++n) {
          const double mid = 0.5 * (lo + hi);
          const dials::SimulatedMark m = CastBetween(model, cast, a, b, mid);
          if (!m.cast) break;
          const bool near_lo =
              other_part ? m.part == p[k - 1].part : !far(at_lo, at_hi, m.mm);
          if (near_lo) {
            lo = mid;
            at_lo = m.mm;
          } else {
            hi = mid;
            at_hi = m.mm;
          }
        }
        // A step that closes up between the moments is no jump, only
        // fast (a mantle's edge seen at a grazing angle).
        if (std::hypot(at_hi.x - at_lo.x, at_hi.y - at_lo.y) > 0.01) {
          // Where the mark passes to another part at a moment that both
          // parts read (the solstice that ends one quadrant and begins the
          // other), each side runs on to that moment's reading on it.
          out.back().push_back(at_lo);
          if (other_part && p[k].also) out.back().push_back(*p[k].also);
          out.emplace_back();
          if (other_part && p[k - 1].also) out.back().push_back(*p[k - 1].also);
          out.back().push_back(at_hi);
        } else {
          MarksBetween(model, cast, a, b, 0, 1, p[k - 1].mm, p[k].mm, p[k].part,
                       12, out.back());
        }
      } else if (k > 0) {
        MarksBetween(model, cast, moments[p[k - 1].moment],
                     moments[p[k].moment], 0, 1, p[k - 1].mm, p[k].mm,
                     p[k].part, 12, out.back());
      }
      out.back().push_back(p[k].mm);
    }
    // Where the sun stops casting after this piece's last mark.
    const std::size_t last = p.back().moment;
    if (last + 1 < moments.size()) {
      double at = 0;
      const Point edge = LastMark(model, cast, moments[last], moments[last + 1],
                                  p.back().mm, p.back().part, &at);
      MarksBetween(model, cast, moments[last], moments[last + 1], 0, at,
                   p.back().mm, edge, p.back().part, 12, out.back());
      out.back().push_back(edge);
    }
  }
  // A line of one moment a day through the whole year goes on from 31
  // December to 1 January: its last mark is joined to its first.
  if (!lit.empty() && lit.front().front().moment == 0 &&
      lit.back().back().moment + 1 == moments.size() &&
      moments.front().day == 1 &&
      moments.back().day == DaysInYear(moments.back().year) &&
      lit.front().front().part == lit.back().back().part) {
    const Point a = lit.back().back().mm, b = lit.front().front().mm;
    if (std::hypot(b.x - a.x, b.y - a.y) <= jump) out.back().push_back(b);
  }
  for (auto& c : also)
    if (!c.empty()) out.push_back(std::move(c));
  return out;
}

// The sun at `altitude` and `azimuth` (from the south, west positive) as a
// moment of `day`: its declination and hour angle at the site's latitude
// (tan H = sin A / (sin phi cos A + cos phi tan h)), its zone time that of
// the hour angle without the equation of time.
SunMoment MomentAtAltAz(const Site& s, int day, double altitude,
                        double azimuth) {
  const double sp = SinDeg(s.latitude), cp = CosDeg(s.latitude);
  const double sa = SinDeg(altitude), ca = CosDeg(altitude);
  astro::SunPlace sun{};
  sun.declination_deg =
      std::asin(std::clamp(sp * sa - cp * ca * CosDeg(azimuth), -1.0, 1.0)) *
      kDegPerRad;
  const double h =
      std::atan2(ca * SinDeg(azimuth), ca * CosDeg(azimuth) * sp + sa * cp) *
      kDegPerRad;
  SunMoment m = MomentAtHourAngle(s, day, sun, h);
  m.altitude_deg = altitude;
  m.azimuth_deg = azimuth;
  return m;
}

// What a drawn line stands for, as runs of moments whose marks join into
// the pieces of its true curve: `paths`, the real sun over the line's
// dates; `beyond`, sun directions the line stands for where the sun never
// stands in the year (a scale's whole circle, a temporal hour continued
// past the solstices).
struct LineMeaning {
  std::vector<std::vector<SunMoment>> paths;
  std::vector<std::vector<SunMoment>> beyond;
  // The line stands for its hour in the morning only: its afternoon
  // moments, kept in `paths` so that the curve runs on to the meridian
  // between two dates, cast no mark.
  bool mornings_only = false;
};

// The smallest and largest declination of noon over the line's dates.
std::pair<double, double> DeclinationSpan(const Site& s,
                                          std::optional<DayRange> range) {
  const DayRange all{1, DaysInYear(s.year)};
  const DayRange r = range.value_or(all);
  double low = 90, high = -90;
  for (int day = std::max(all.first, r.first);
       day <= std::min(all.last, r.last); ++day) {
    const double d = NoonSun(s, day).declination_deg;
    low = std::min(low, d);
    high = std::max(high, d);
  }
  return {low, high};
}

// An altitude line drawn over the year: the sun at that altitude at every
// azimuth where its declination lies within the year's, in azimuth order
// (the marks of one day, morning and afternoon, lie far apart). Each run
// ends where the declination reaches the year's extreme, found between
// the azimuth steps; a run through north joins across +-180 degrees.
std::vector<std::vector<SunMoment>> AltitudeRuns(
    const Site& s, double altitude, std::optional<DayRange> range) {
  // Named values, not a structured binding: the lambdas below take them.
  const std::pair<double, double> span = DeclinationSpan(s, range);
  const double low = span.first, high = span.second;
  const int day = range ? range->first : 1;
  const auto within = [&](double az) {
    const double d = MomentAtAltAz(s, day, altitude, az).declination_deg;
    return d >= low && d <= high;
  };
  // The azimuth between `in` (within) and `out` (not) where it ends.
  const auto edge = [&](double in, double out) {
    for (int k = 0; k < 40; ++k) {
      const double mid = 0.5 * (in + out);
      (within(mid) ? in : out) = mid;
    }
    return MomentAtAltAz(s, day, altitude, in);
  };
  constexpr double kStep = 0.1;
  constexpr int kSteps = 3600;
  std::vector<std::vector<SunMoment>> runs;
  bool was_in = false;
  for (int k = 0; k <= kSteps; ++k) {
    const double az = -180 + kStep * k;
    const bool in = within(az);
    if (in && !was_in) {
      runs.emplace_back();
      if (k > 0) runs.back().push_back(edge(az, az - kStep));
    }
    if (in) runs.back().push_back(MomentAtAltAz(s, day, altitude, az));
    if (!in && was_in) runs.back().push_back(edge(az - kStep, az));
    was_in = in;
  }
  if (runs.size() > 1 && within(-180) && within(180)) {
    runs.back().insert(runs.back().end(), runs.front().begin(),
                       runs.front().end());
    runs.erase(runs.begin());
  }
  return runs;
}

// A scale line: the sun at the line's altitude all round the horizon, or
// at its azimuth from the horizon up to the zenith.
std::vector<SunMoment> ScaleMoments(const Site& s, const LineName& line,
                                    std::optional<DayRange> range) {
  const int day = range ? range->first : 1;
  std::vector<SunMoment> out;
  if (line.family == LineFamily::kAltitude) {
    for (int k = 0; k <= 1440; ++k)
      out.push_back(MomentAtAltAz(s, day, line.value, -180 + 0.25 * k));
  } else {
    // From just above the horizon, where the mark is cast.
    out.push_back(MomentAtAltAz(s, day, 1e-6, line.value));
    for (int k = 1; k < 1800; ++k)
      out.push_back(MomentAtAltAz(s, day, 0.05 * k, line.value));
  }
  return out;
}

// A temporal hour continued past the solstices: the declinations the sun
// never reaches, from the year's extremes on towards the horizon's pole
// on each side, at the hour's hour angle of each declination's day arc.
std::vector<std::vector<SunMoment>> TemporalBeyondSolstices(
    const Site& s, const LineName& line) {
  const auto [low, high] = DeclinationSpan(s, std::nullopt);
  std::vector<std::vector<SunMoment>> runs(2);
  for (int side = 0; side < 2; ++side) {
    const double from = side == 0 ? high : low;
    const double to = side == 0 ? 90 - s.latitude : s.latitude - 90;
    const int steps = static_cast<int>(std::fabs(to - from) / 0.01);
    for (int k = 0; k < steps; ++k) {
      const double dec = from + (to - from) * k / steps;
      const auto h0 = HalfDayArc(s.latitude, dec);
      if (!h0) continue;
      astro::SunPlace sun{};
      sun.declination_deg = dec;
      runs[side].push_back(
          MomentAtHourAngle(s, 1, sun, *h0 * (line.value / 6 - 1)));
    }
  }
  return runs;
}

LineMeaning MeaningOf(const LineName& line, const model::Model& model,
                      std::optional<DayRange> days, const DialFamily* row) {
  Site s = SiteOf(model);
  LineMeaning m;
  const bool scale = row != nullptr && row->altitude_azimuth_scales &&
                     (line.family == LineFamily::kAltitude ||
                      line.family == LineFamily::kAzimuth);
  if (scale) {
    m.beyond.push_back(ScaleMoments(s, line, days));
    return m;
  }
  if (line.family == LineFamily::kAltitude) {
    m.paths = AltitudeRuns(s, line.value, days);
    return m;
  }
  if (s.mornings && (line.family == LineFamily::kBabylonianHour ||
                     line.family == LineFamily::kItalianHour)) {
    m.mornings_only = true;
    s.mornings = false;
  }
  m.paths.push_back(MomentsAt(s, line, model, days));
  if (line.family == LineFamily::kTemporalHour && row != nullptr &&
      row->temporal_hours_beyond_solstices &&
      model.options.ExtendTemporalHours && s.latitude > 0)
    m.beyond = TemporalBeyondSolstices(s, line);
  return m;
}

// The true curve of runs of moments, all pieces together.
std::vector<std::vector<Point>> TrueCurveOfRuns(
    const model::Model& model, const dials::ShadowCaster& cast,
    const std::vector<std::vector<SunMoment>>& runs) {
  std::vector<std::vector<Point>> out;
  for (const auto& run : runs) {
    auto pieces = TrueCurve(model, cast, run);
    for (auto& p : pieces) out.push_back(std::move(p));
  }
  return out;
}

// True when the marks of every moment of the runs lie within 0.02 mm of
// the first: the line's shadows all fall on one point (the moments
// themselves, not the marks between them, which are of other moments).
bool OnePoint(const model::Model& model, const dials::ShadowCaster& cast,
              const std::vector<std::vector<SunMoment>>& runs) {
  std::optional<Point> first;
  for (const auto& run : runs)
    for (const SunMoment& sun : run) {
      const dials::SimulatedMark m = cast(model, sun);
      if (!m.cast) continue;
      if (!first) first = m.mm;
      if (std::hypot(m.mm.x - first->x, m.mm.y - first->y) > 0.02) return false;
    }
  return first.has_value();
}

}  // namespace

std::vector<DrawnFigures> MeasureDrawnAgainstTrue(
    const model::Model& given, const std::vector<ListBlock>& blocks,
    const dials::ShadowCaster& simulate, std::optional<DayRange> days,
    SecondFace second) {
  // At the entered sizes, as VerifyCoordinateList.
  model::Model model = given;
  model.window.Zoom = 1;
  std::vector<DrawnFigures> out;
  if (blocks.empty() || simulate == nullptr) return out;
  std::vector<std::string> unchecked;
  const std::vector<LineGroup> groups = GroupLines(blocks, second, unchecked);
  const Extent extent = ExtentOfLines(groups, blocks);
  const DialFamily* row = FindConstruction(model);
  const double seam = row != nullptr && row->seam_period_mm != nullptr
                          ? row->seam_period_mm(model)
                          : 0;
  const bool scales = row != nullptr && row->declination_lines_are_scales;
  std::map<std::tuple<std::string, LineFamily, bool>, DrawnFigures> figures;
  // The figures of a line's family on its shadow paths.
  const auto figures_of = [&figures](const LineGroup& g) -> DrawnFigures& {
    DrawnFigures& f =
        figures.try_emplace({g.face, g.name.family, false}).first->second;
    f.family = g.name.family;
    f.face = g.face;
    return f;
  };
  for (const LineGroup& g : groups) {
    if (g.name.family == LineFamily::kAnalemmaMarks) continue;
    if (scales && g.name.family == LineFamily::kDeclination) {
      ++figures_of(g).scale_lines;
      continue;
    }
    const dials::ShadowCaster cast =
        g.face.empty() ? simulate : dials::ShadowCaster(second.simulate);
    const LineMeaning meaning = MeaningOf(g.name, model, days, row);
    // West of the meridian a morning-only line's sun casts no mark.
    const dials::ShadowCaster morning_cast = [&cast](const model::Model& m,
                                                     const SunMoment& sun) {
      return sun.azimuth_deg < 0 ? cast(m, sun) : dials::SimulatedMark{};
    };
    const auto curve = TrueCurveOfRuns(
        model, meaning.mornings_only ? morning_cast : cast, meaning.paths);
    const auto curve_beyond = TrueCurveOfRuns(model, cast, meaning.beyond);
    if (curve.empty() && curve_beyond.empty()) continue;
    if (curve_beyond.empty() && !meaning.mornings_only &&
        OnePoint(model, cast, meaning.paths)) {
      ++figures_of(g).point_lines;
      continue;
    }
    std::vector<const std::vector<Point>*> simulated, simulated_beyond;
    for (const auto& c : curve) simulated.push_back(&c);
    for (const auto& c : curve_beyond) simulated_beyond.push_back(&c);
    // The distance from the nearer of the curve's pieces, across the seam
    // where there is one.
    const auto distance = [&](Point p,
                              const std::vector<const std::vector<Point>*>& c) {
      double d = NearestOnLine(p, c, extent).distance;
      for (const double shift : {-seam, seam})
        if (seam > 0)
          d = std::min(d,
                       NearestOnLine({p.x + shift, p.y}, c, extent).distance);
      return d;
    };
    const std::string line = g.face + g.name.line;
    for (const auto* piece : g.pieces)
      // Each drawn point, and the middle of each chord between two: where
      // a chord is too long for the curve it strays from it there.
      for (std::size_t i = 0; i + 1 < 2 * piece->size(); ++i) {
        const std::size_t k = i / 2;
        const bool chord = i % 2 == 1;
        const Point p = chord ? Point{((*piece)[k].x + (*piece)[k + 1].x) / 2,
                                      ((*piece)[k].y + (*piece)[k + 1].y) / 2}
                              : (*piece)[k];
        double d = distance(p, simulated);
        // A point nearer the line's part where the sun never stands
        // counts there, under its own heading.
        const double d_beyond = distance(p, simulated_beyond);
        const bool beyond = d_beyond < d;
        if (beyond) d = d_beyond;
        DrawnFigures& f =
            figures.try_emplace({g.face, g.name.family, beyond}).first->second;
        f.family = g.name.family;
        f.face = g.face;
        f.not_a_shadow_path = beyond;
        if (!chord) ++f.points;
        if (d > f.largest_mm || f.worst_line.empty()) {
          f.largest_mm = d;
          f.worst_line = line;
        }
        if (!chord && (k == 0 || k + 1 == piece->size()) &&
            !extent.OnBorder(p)) {
          ++f.ends;
          if (d > f.overshoot_mm || f.overshoot_line.empty()) {
            f.overshoot_mm = d;
            f.overshoot_line = line;
          }
        }
      }
  }
  for (auto& [key, f] : figures) out.push_back(f);
  return out;
}

dials::ShadowSimulator SimulatorFor(const model::Model& model) {
  const DialFamily* family = FindConstruction(model);
  return family != nullptr ? family->simulate : nullptr;
}

dials::SheetInstrument InstrumentFromList(const model::Model& model,
                                          const ListReading& list) {
  const DialFamily* family = FindConstruction(model);
  if (family == nullptr || family->simulate == nullptr) return {};
  const dials::SheetSetUp set_up = SheetSetUpOf(*family);
  if (set_up == nullptr) return {family->simulate, {}};
  dials::DrawnSheet sheet;
  for (const std::string& line : list.header) sheet.header.push_back(line);
  for (const ListBlock& b : list.blocks)
    sheet.lines.push_back({b.name, &b.points});
  return set_up(model, sheet);
}

SecondFace SecondFaceFor(const model::Model& model) {
  const DialFamily* family = FindConstruction(model);
  if (family == nullptr) return {};
  return {family->simulate_second_face, family->second_face_text};
}

std::optional<std::string> OwnCoordinateList(
    model::Model model, const std::filesystem::path& folder, platform::Ui& ui) {
  SaveRequest request;
  request.target = folder / "verify-coordinates.txt";
  request.output = SaveOutput::kCoordinates;
  request.grid = dials::PlotGrid::kNone;
  const SaveResult saved = SaveConstruction(model, request, ui);
  if (saved.status != ConstructionStatus::kDone) return std::nullopt;
  std::string bytes;
  {
    std::ifstream in(request.target, std::ios::binary);
    if (!in) return std::nullopt;
    bytes.assign(std::istreambuf_iterator<char>(in),
                 std::istreambuf_iterator<char>());
  }
  std::error_code ec;
  std::filesystem::remove(request.target, ec);
  return output::Windows1252ToUtf8(bytes);
}

}  // namespace lumtar::app
