#include "dials/sawyer/sawyer_decliner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"
#include "dials/kit/day_sun.h"
#include "dials/kit/hour_steps.h"
#include "dials/kit/zodiac_dates.h"
#include "dials/sawyer/sawyer_shared.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using astro::CosDeg;
using astro::kDegPerRad;
using astro::SinDeg;
using astro::TanDeg;
using sawyer_shared::Clock;
using sawyer_shared::HalfDayArc;
using sawyer_shared::Text;
using sawyer_shared::Trimmed;

namespace {

// The declination at which hour angle `h` is the moment of sunrise or
// sunset (degrees, folded to the northern hemisphere).
double BoundaryDeclination(double phi_abs, double h) {
  return std::atan(-CosDeg(h) / TanDeg(phi_abs)) * kDegPerRad;
}

int DaysOfYear(int year) { return DayCount(31, 12, year); }

// The distance of `p` from the segment a-b.
double DistanceToChord(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  const double u =
      len2 > 0
          ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0)
          : 0.0;
  return std::hypot(p.x - (a.x + u * dx), p.y - (a.y + u * dy));
}

// Parts of an hour for the page's interval: 60, 30, 20, 15 minutes.
int HourParts(const model::Model& m) {
  return std::clamp<int>(m.times.HourSubdivisions, 0, 3) + 1;
}

// The declination of a date at 12 h zone time.
double NoonDeclination(const model::Model& m, int day) {
  const auto& p = m.parameters;
  return astro::SunPosition(p.Year, day, 12, p.Latitude, p.Longitude,
                            p.ZoneMeridian, true)
      .declination_deg;
}

constexpr int kJuneSolsticeDay = 172;
constexpr int kDecemberSolsticeDay = 356;

// Declination and equation of time of the sun at 12 h zone time of each
// day, each day computed once; between them the values of a clock time
// come from the parabola through the day before, the day and the day
// after (off by far less than 1e-5 degrees).
class NoonSun {
 public:
  NoonSun(int year, double zone_meridian, int n_days)
      : year_(year),
        offset_(zone_meridian / 360),
        values_(static_cast<std::size_t>(n_days) + 2) {}

  struct Value {
    double declination, eot;
  };
  // At `zone_time` hours of `day`.
  Value At(int day, double zone_time) {
    const Value a = Noon(day - 1), b = Noon(day), c = Noon(day + 1);
    const double u = (zone_time - 12) / 24;
    const auto q = [u](double y0, double y1, double y2) {
      return y1 + u * (y2 - y0) / 2 + u * u * (y2 - 2 * y1 + y0) / 2;
    };
    return {q(a.declination, b.declination, c.declination),
            q(a.eot, b.eot, c.eot)};
  }

 private:
  Value Noon(int day) {
    const auto i = static_cast<std::size_t>(
        std::clamp<int>(day, 0, static_cast<int>(values_.size()) - 1));
    std::optional<Value>& v = values_[i];
    if (!v) {
      const astro::SolarState s =
          astro::SolarEphemeris(year_, static_cast<double>(i) + offset_);
      v = Value{s.declination_deg, s.eot_deg};
    }
    return *v;
  }

  int year_;
  double offset_;  // 12 h zone time in days from 12 h UT
  std::vector<std::optional<Value>> values_;
};

// The sun of the days of the year at one clock time of local mean time,
// evaluated only where a line needs it: every 8th day, the solstices and
// the year's ends, every day between two of them where the sun comes up
// or goes down (or leaves the sheet), and, when `chords` is set, the
// middle day wherever it leaves the chord by more than 0.02 mm.
class MeanDays {
 public:
  struct Sample {
    bool seen = false;  // the sun is up and the mark on the sheet
    Point at{};         // the mark
    double declination = 0;
  };

  MeanDays(const SawyerGeometry& g, NoonSun& sun, const model::Model& m,
           double zone_time, int n_days, bool chords)
      : g_(g),
        sun_(sun),
        latitude_(m.parameters.Latitude),
        longitude_difference_(m.parameters.Longitude -
                              m.parameters.ZoneMeridian),
        zone_time_(zone_time),
        samples_(static_cast<std::size_t>(n_days) + 1),
        known_(samples_.size(), 0),
        keep_(samples_.size(), 0),
        chords_(chords) {
    std::vector<int> coarse;
    for (int d = 1; d <= n_days; d += 8) coarse.push_back(d);
    coarse.insert(coarse.end(),
                  {n_days, kJuneSolsticeDay, kDecemberSolsticeDay});
    std::sort(coarse.begin(), coarse.end());
    coarse.erase(std::unique(coarse.begin(), coarse.end()), coarse.end());
    for (int d : coarse) keep_[static_cast<std::size_t>(d)] = 1;
    for (std::size_t i = 0; i + 1 < coarse.size(); ++i)
      Refine(coarse[i], coarse[i + 1]);
  }

  int days() const { return static_cast<int>(samples_.size()) - 1; }
  // Whether the line takes the day, and its sample.
  bool Kept(int day) const { return keep_[static_cast<std::size_t>(day)]; }
  const Sample& At(int day) {
    const auto i = static_cast<std::size_t>(day);
    if (!known_[i]) {
      known_[i] = 1;
      const NoonSun::Value v = sun_.At(day, zone_time_);
      double h = 15 * (zone_time_ - 12) - longitude_difference_ + v.eot;
      h -= 360 * std::round(h / 360);
      const double sin_alt =
          SinDeg(latitude_) * SinDeg(v.declination) +
          CosDeg(latitude_) * CosDeg(v.declination) * CosDeg(h);
      const double theta = g_.Theta(h);
      Sample& out = samples_[i];
      out.declination = v.declination;
      out.seen = sin_alt > 0 && std::fabs(h) < 180 && std::fabs(theta) <= 89.9;
      if (out.seen) out.at = g_.At(theta, g_.Radius(v.declination));
    }
    return samples_[i];
  }

 private:
  void Refine(int a, int b) {
    if (b - a <= 1) return;
    const Sample pa = At(a), pb = At(b);
    if (pa.seen != pb.seen) {
      for (int d = a + 1; d < b; ++d) {
        keep_[static_cast<std::size_t>(d)] = 1;
        At(d);
      }
      return;
    }
    if (!pa.seen || !chords_) return;
    const int mid = (a + b) / 2;
    const Sample pm = At(mid);
    if (pm.seen && DistanceToChord(pm.at, pa.at, pb.at) <= 0.02) return;
    keep_[static_cast<std::size_t>(mid)] = 1;
    Refine(a, mid);
    Refine(mid, b);
  }

  const SawyerGeometry& g_;
  NoonSun& sun_;
  double latitude_;
  double longitude_difference_;
  double zone_time_;
  std::vector<Sample> samples_;
  std::vector<char> known_, keep_;
  bool chords_;
};

// A date line's days in the rising half of the year (from the December
// solstice to the June solstice): labelled at the left end.
bool RisingHalf(int day) {
  return day < kJuneSolsticeDay || day >= kDecemberSolsticeDay;
}

struct DateArc {
  double declination;
  bool main;                // zodiac boundary, or the first date of a month
  std::string left, right;  // labels at the left and right end
  bool symbol = false;      // the labels are zodiac letters
};

std::vector<DateArc> DateArcs(const model::Model& m) {
  std::vector<DateArc> arcs;
  const int year = m.parameters.Year;
  const int choice = std::min<int>(m.window.SawyerDateLines, 2);
  if (choice == 0) {
    // The seven sign boundaries; the falling half's sign to the right,
    // the rising half's partner (same declination) to the left.
    const astro::ZodiacTable z = astro::ZodiacDeclinations(year);
    const int falling[7] = {270, 240, 210, 180, 150, 120, 90};
    for (int i = 0; i < 7; ++i) {
      const int lf = falling[i];
      const int lr = ((540 - lf) % 360);
      DateArc a{z.zodiac7[i], true, {}, {}, true};
      a.right = std::string(1, static_cast<char>('^' + lf / 30));
      if (lr != lf) a.left = std::string(1, static_cast<char>('^' + lr / 30));
      arcs.push_back(a);
    }
    return arcs;
  }
  const std::vector<int> days_of_month =
      choice == 1 ? std::vector<int>{6, 21} : std::vector<int>{1, 11, 21};
  for (int month = 1; month <= 12; ++month)
    for (std::size_t k = 0; k < days_of_month.size(); ++k) {
      const int d = days_of_month[k];
      const int day = DayCount(d, month, year);
      DateArc a{NoonDeclination(m, day), k == 0, {}, {}, false};
      const std::string label =
          std::to_string(d) + "." + std::to_string(month) + ".";
      (RisingHalf(day) ? a.left : a.right) = label;
      arcs.push_back(a);
    }
  return arcs;
}

// The nodus shadow of declination `d` (real sign) reaches the cone within
// a sensible distance: the cone's opening and the sun's slope leave a
// meeting point.
bool Reached(const SawyerGeometry& g, double d) {
  const double rho = g.Radius(d);
  return rho > 0 && rho < 20 * g.nodus_mm;
}

std::string DeclinationName(double d) {
  return "declination " + Trimmed(astro::FormatFixed(9, 3, d));
}

}  // namespace

double SawyerGeometry::Radius(double d) const {
  const double f = hemisphere * d;
  return nodus_mm * CosDeg(f) / (cos_alpha * CosDeg(f) - sin_alpha * SinDeg(f));
}

Point SawyerGeometry::At(double theta_deg, double rho) const {
  return {rho * SinDeg(theta_deg), centre_mm - rho * CosDeg(theta_deg)};
}

bool SawyerPageRefused(const model::Model& m) {
  return std::fabs(m.parameters.Latitude) < kSawyerLatitudeLimit;
}

SawyerGeometry MakeSawyerGeometry(const model::Model& m) {
  const auto& p = m.parameters;
  SawyerGeometry g;
  g.hemisphere = p.Latitude < 0 ? -1 : 1;
  g.latitude_abs = std::min(std::fabs(p.Latitude), 89.999);
  g.obliquity = m.values.Obliquity;
  g.beta = std::clamp(p.SawyerHourAngle, 0.5, 15.0);
  g.sin_alpha = std::min(g.beta / 15, 0.999999);
  g.cos_alpha = std::sqrt(1 - g.sin_alpha * g.sin_alpha);
  const double zoom = m.window.Zoom > 0 ? m.window.Zoom : 1;
  g.gnomon_mm = std::max(p.GnomonHeight, 1.0) * zoom;
  g.centre_mm = std::clamp(p.SawyerCentre, 0.0, 900.0);
  g.nodus_mm = g.gnomon_mm / g.sin_alpha;
  // The longest day's half arc (|phi|, clamped) gives the hour range.
  const double h0 = HalfDayArc(g.latitude_abs, g.obliquity);
  g.hour_range = static_cast<int>(std::floor(h0 / 15)) + 1;
  const double c = g.sin_alpha / CosDeg(g.latitude_abs);
  if (c <= 1) g.wall_declination = std::acos(c) * kDegPerRad;
  g.mode = p.SawyerTimeMode > 3 ? 2 : p.SawyerTimeMode;
  return g;
}

namespace {

// The hours of the figure, and what every hour line shares.
struct SawyerHours {
  std::vector<double> hours;  // hours from noon, subdivisions included
  double shift = 0;           // zone time: the hour lines' shift (h)
  double to_zone = 0;         // local to zone time (h)
  const char* meridian = "";  // the lines' names: "of the ... meridian "
  double rho_out = 0;         // the outer solstice circle's radius
};

SawyerHours MakeSawyerHours(const model::Model& m, const SawyerGeometry& g) {
  const auto& p = m.parameters;
  SawyerHours s;
  const int parts = HourParts(m);
  for (int n = -g.hour_range; n <= g.hour_range; ++n)
    for (int j = 0; j < parts; ++j) {
      const double t = n + static_cast<double>(j) / parts;
      if (t <= g.hour_range + 1e-9) s.hours.push_back(t);
    }
  s.shift = g.mode == 1 ? (p.ZoneMeridian - p.Longitude) / 15 : 0.0;
  s.to_zone = (p.Longitude - p.ZoneMeridian) / 15;
  s.meridian = g.mode == 1 ? "of the zone meridian " : "of the local meridian ";
  s.rho_out = std::max(g.Radius(g.hemisphere * g.obliquity),
                       g.Radius(-g.hemisphere * g.obliquity));
  return s;
}

// The figure's angles stay this far inside a right angle from the noon line.
constexpr double kSawyerThetaLimit = 89.9;

// Hour lines: straight rays from C, from the summer circle to where the
// hour meets the horizon (or the winter circle); in mode 3 over the
// declinations of the days the sun is up at the clock time.
void AddStraightHourLines(Figure& f, const model::Model& m,
                          const SawyerGeometry& g, const SawyerHours& s,
                          NoonSun& sun, int n_days) {
  const double eps = g.obliquity;
  const double theta_limit = kSawyerThetaLimit;
  const double shift = s.shift, to_zone = s.to_zone, rho_out = s.rho_out;
  const char* meridian = s.meridian;
  for (double t : s.hours) {
    const bool full = std::fabs(t - std::round(t)) < 1e-9;
    const double h = 15 * (t + shift);
    if (std::fabs(h) >= 180) continue;
    const double theta = g.Theta(h);
    if (std::fabs(theta) > theta_limit) continue;
    // The declinations the sun has while it is up at this hour: from the
    // solstice to where the hour meets the horizon; for the turnable
    // disc of mode 3, those of the days the sun is up at the clock time.
    double d_low = std::max(-eps, BoundaryDeclination(g.latitude_abs, h));
    double d_high = eps;
    if (g.mode == 3) {
      d_low = 90;
      d_high = -90;
      MeanDays days(g, sun, m, 12 + t + to_zone, n_days, false);
      for (int day = 1; day <= n_days; ++day) {
        if (!days.Kept(day) || !days.At(day).seen) continue;
        const double d = g.hemisphere * days.At(day).declination;
        d_low = std::min(d_low, d);
        d_high = std::max(d_high, d);
      }
    }
    if (d_low >= d_high) continue;
    if (!Reached(g, d_low) || !Reached(g, d_high)) {
      f.fragmentary = true;
      continue;
    }
    FigureLine l;
    const bool mean = g.mode == 3;
    l.role = mean ? (full ? LineRole::kMeanHour : LineRole::kMeanSubdivision)
                  : (full ? LineRole::kApparentHour
                          : LineRole::kApparentSubdivision);
    l.value = 12 + t;
    l.name = std::string(mean ? "mean time " : "apparent time ") + meridian +
             Clock(12 + t);
    l.pieces.push_back({g.At(theta, g.Radius(g.hemisphere * d_high)),
                        g.At(theta, g.Radius(g.hemisphere * d_low))});
    f.lines.push_back(std::move(l));
    if (full) {
      const int clock = static_cast<int>(std::lround(12 + t + 24)) % 24;
      f.labels.push_back({g.At(theta, rho_out + 5),
                          astro::FormatFixed(2, 0, clock), 3.5, 0, false, 2});
    }
  }
}

// Mean time: the sun of every day at the clock time; two halves of the
// figure-eight, from solstice to solstice.
void AddMeanTimeFigures(Figure& f, const model::Model& m,
                        const SawyerGeometry& g, const SawyerHours& s,
                        NoonSun& sun, int n_days) {
  const double to_zone = s.to_zone, rho_out = s.rho_out;
  const char* meridian = s.meridian;
  for (double t : s.hours) {
    const bool full = std::fabs(t - std::round(t)) < 1e-9;
    FigureLine l;
    l.role = full ? LineRole::kMeanHour : LineRole::kMeanSubdivision;
    l.value = 12 + t;
    l.name = std::string("mean time ") + meridian + Clock(12 + t);
    std::vector<Point> piece;
    std::optional<Point> label_at;
    const auto cut = [&] {
      if (piece.size() >= 2) l.pieces.push_back(piece);
      piece.clear();
    };
    MeanDays days(g, sun, m, 12 + t + to_zone, n_days, true);
    for (int day = 1; day <= n_days; ++day) {
      if (!days.Kept(day)) continue;
      const MeanDays::Sample& sample = days.At(day);
      if (!sample.seen) {
        cut();
        continue;
      }
      if (!Reached(g, sample.declination)) {
        f.fragmentary = true;
        cut();
        continue;
      }
      const Point* seen = &sample.at;
      piece.push_back(*seen);
      if (day == kJuneSolsticeDay || day == kDecemberSolsticeDay) {
        cut();
        piece.push_back(*seen);
        if ((g.hemisphere > 0) == (day == kJuneSolsticeDay)) {
          const Point c{0, g.centre_mm};
          const double theta =
              std::atan2(seen->x - c.x, c.y - seen->y) * kDegPerRad;
          label_at = g.At(theta, rho_out + 5);
        }
      }
    }
    cut();
    if (l.pieces.empty()) continue;
    f.lines.push_back(std::move(l));
    if (full && label_at) {
      const int clock = static_cast<int>(std::lround(12 + t + 24)) % 24;
      f.labels.push_back(
          {*label_at, astro::FormatFixed(2, 0, clock), 3.5, 0, false, 2});
    }
  }
}

// The days of the year that hold a declination, from the noon
// declinations of its days (index day - 1): where the sun passes it (the
// noon declination crosses it between two days, 31 December and 1 January
// among them), the nearer of the two days; near a solstice, where the sun
// stands still for days, every day whose noon declination lies within 0.01
// degrees of the turn, when the declination does.
std::vector<int> DaysHolding(const std::vector<double>& noon, double d) {
  constexpr double kStill = 0.01;
  const int n = static_cast<int>(noon.size());
  std::vector<bool> held(noon.size(), false);
  std::vector<bool> still(noon.size(), false);
  for (int t = 1; t + 1 < n; ++t) {
    if ((noon[t] - noon[t - 1]) * (noon[t + 1] - noon[t]) > 0) continue;
    if (std::fabs(noon[t] - d) > kStill) continue;
    for (int k = 0; k < n; ++k)
      if (std::fabs(noon[k] - noon[t]) <= kStill && std::abs(k - t) < 30)
        held[k] = still[k] = true;
  }
  // The year goes on from 31 December to 1 January.
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    if ((noon[i] - d) * (noon[j] - d) > 0) continue;
    const int k = std::fabs(noon[j] - d) < std::fabs(noon[i] - d) ? j : i;
    if (!still[k]) held[k] = true;
  }
  std::vector<int> days;
  for (int k = 0; k < n; ++k)
    if (held[k]) days.push_back(k + 1);
  return days;
}

// The equation of time, degrees, on `day` at the moment of hour angle `h`.
double EotAtHourAngle(const model::Model& m, int day, double h) {
  const auto& p = m.parameters;
  const auto at = [&](double zone_time) {
    return astro::SunPosition(p.Year, day, zone_time, p.Latitude, p.Longitude,
                              p.ZoneMeridian, true)
        .eot_deg;
  };
  return at(12 + (h + p.Longitude - p.ZoneMeridian - at(12)) / 15);
}

// Date circles about C over the hours the sun is up on the days that hold
// their declination. The shadow falls at the sun's hour angle; on the
// turnable hour disc of mode 3 (the frame of the drawing) turned back by
// the moment's equation of time, so that a circle's ends move with the
// dates it stands for: each ends at the last real shadow of its days.
void AddDateCircles(Figure& f, const model::Model& m, const SawyerGeometry& g) {
  const double theta_limit = kSawyerThetaLimit;
  std::vector<double> noon;
  if (g.mode == 3)
    for (int day = 1; day <= DayCount(31, 12, m.parameters.Year); ++day)
      noon.push_back(NoonDeclination(m, day));
  for (const DateArc& a : DateArcs(m)) {
    const double h0 = std::min(
        HalfDayArc(g.latitude_abs, g.hemisphere * a.declination), 179.999);
    if (h0 <= 0) continue;
    // The arc from the sunrise shadow to the sunset shadow, in the
    // drawing's angles (mirrored in the south).
    double from = -g.beta * h0 / 15, to = g.beta * h0 / 15;
    if (g.mode == 3) {
      from = std::numeric_limits<double>::infinity();
      to = -from;
      for (const int day : DaysHolding(noon, a.declination)) {
        const double rise = g.Theta(-h0 - EotAtHourAngle(m, day, -h0));
        const double set = g.Theta(h0 - EotAtHourAngle(m, day, h0));
        from = std::min({from, rise, set});
        to = std::max({to, rise, set});
      }
      if (!(from < to)) continue;
    }
    from = std::max(from, -theta_limit);
    to = std::min(to, theta_limit);
    if (!Reached(g, a.declination)) {
      f.fragmentary = true;
      continue;
    }
    const double rho = g.Radius(a.declination);
    FigureLine l;
    l.role = a.main ? LineRole::kDeclination : LineRole::kMonthLine;
    l.value = a.declination;
    l.name = DeclinationName(a.declination);
    std::vector<Point> piece;
    // Chords within 0.02 mm of the circle.
    const double step = std::min(2.0, std::sqrt(0.16 / rho) * kDegPerRad);
    const int steps =
        std::max(2, static_cast<int>(std::ceil((to - from) / step)));
    for (int i = 0; i <= steps; ++i)
      piece.push_back(g.At(from + (to - from) * i / steps, rho));
    l.pieces.push_back(std::move(piece));
    f.lines.push_back(std::move(l));
    const double gap = a.symbol ? 4 : 6;
    const Point left = g.At(from - gap / rho * kDegPerRad, rho);
    const Point right = g.At(to + gap / rho * kDegPerRad, rho);
    // Where the arcs crowd (near the solstices) a label moves on, away
    // from its arc's end, off its neighbour's.
    const auto away = [](Point from_end, Point label) {
      const double d = std::hypot(label.x - from_end.x, label.y - from_end.y);
      return d > 0
                 ? Point{(label.x - from_end.x) / d, (label.y - from_end.y) / d}
                 : Point{0, 0};
    };
    const Point left_slide = away(g.At(from, rho), left);
    const Point right_slide = away(g.At(to, rho), right);
    // The left end belongs to the rising half in the north; the southern
    // drawing is mirrored.
    const std::string& at_left = g.hemisphere > 0 ? a.left : a.right;
    const std::string& at_right = g.hemisphere > 0 ? a.right : a.left;
    const int colour = a.main ? 0 : 4;
    if (!at_left.empty())
      f.labels.push_back({left, at_left, 3, 0, a.symbol, colour, left_slide});
    if (!at_right.empty())
      f.labels.push_back(
          {right, at_right, 3, 0, a.symbol, colour, right_slide});
  }
}

// The disc's date marks of mode 3: the noon index of the hour disc is
// turned to the mark of the day (the 1st of each month).
void AddHourDiscDateMarks(Figure& f, const model::Model& m,
                          const SawyerGeometry& g, double rho_out) {
  const auto& p = m.parameters;
  const double r0 = rho_out + 10;
  FigureLine l;
  l.role = LineRole::kScale;
  l.name = "date marks of the hour disc";
  for (int month = 1; month <= 12; ++month) {
    const int day = DayCount(1, month, p.Year);
    const double e = astro::SunPosition(p.Year, day, 12, p.Latitude,
                                        p.Longitude, p.ZoneMeridian, true)
                         .eot_deg;
    const double theta = g.Theta(e);
    l.pieces.push_back({g.At(theta, r0), g.At(theta, r0 + 3)});
    f.labels.push_back({g.At(theta, r0 + 5 + (month % 2) * 3.5),
                        std::to_string(month), 2.5, 0, false, 3});
  }
  l.pieces.push_back({g.At(0, r0 - 4), g.At(0, r0)});
  f.lines.push_back(std::move(l));
}

// O and the foot F of the nodus, and the centre C.
void AddOriginMarks(Figure& f, const SawyerGeometry& g) {
  f.marks.push_back({{0, 0}, 1.0, 3});
  f.marks.push_back({{0, g.FootY()}, 1.5, 2});
  f.labels.push_back({{-4, 0}, "O", 3, 0, false, 3});
  f.labels.push_back({{-4, g.FootY()}, "F", 3, 0, false, 2});
  f.labels.push_back({{-4, g.centre_mm}, "C", 3, 0, false, 3});
}

// The page's texts: title, site, the figure's measures and how to read it.
void AddSawyerTexts(Figure& f, const model::Model& m, const SawyerGeometry& g) {
  const auto& p = m.parameters;
  const std::string deg = "\xC2\xB0";
  f.text.push_back(Trimmed(Text(m, texts::kSawyerDialsTitle)));
  f.text.push_back(Text(m, texts::kLatitudeIs) +
                   Trimmed(astro::FormatFixed(7, 2, p.Latitude)) + deg);
  f.text.push_back(Text(m, texts::kGnomonHeightIs) +
                   astro::FormatFixed(5, 0, g.gnomon_mm) + " mm");
  f.text.push_back(Text(m, texts::kFullHourAngle) + " = " +
                   Trimmed(astro::FormatFixed(6, 2, g.beta)) + deg);
  f.text.push_back(Text(m, texts::kHourLinesCentreAbove) + " = " +
                   Trimmed(astro::FormatFixed(6, 1, g.centre_mm)) + " mm");
  f.text.push_back(Text(m, g.mode == 0   ? texts::kLocalApparentTime
                           : g.mode == 1 ? texts::kApparentTimeAtZoneMeridian
                                         : texts::kLocalMeanTime));
  f.text.push_back(Text(m, texts::kNodusFootBelowCentre) +
                   Trimmed(astro::FormatFixed(7, 1, g.centre_mm - g.FootY())) +
                   " mm");
  if (g.wall_declination) {
    f.text.push_back(Text(m, texts::kConeWallDeclinationIs) +
                     Trimmed(astro::FormatFixed(6, 2, *g.wall_declination)) +
                     deg);
  } else {
    f.text.push_back(Text(m, texts::kNoVerticalWallPossible));
    f.fragmentary = true;
  }
  if (g.mode == 3) f.text.push_back(Text(m, texts::kTurnHourDiscDaily));
  const bool north = g.hemisphere > 0;
  f.text.push_back(
      Text(m, north ? texts::kWinterToSummer : texts::kSummerToWinter) + " / " +
      Text(m, north ? texts::kReadLeftToRight : texts::kReadRightToLeft));
}

}  // namespace

Figure BuildSawyerFigure(const model::Model& m) {
  Figure f;
  const SawyerGeometry g = MakeSawyerGeometry(m);
  const SawyerHours hours = MakeSawyerHours(m, g);
  const int n_days = DaysOfYear(m.parameters.Year);
  NoonSun sun(m.parameters.Year, m.parameters.ZoneMeridian, n_days);
  if (g.mode != 2)
    AddStraightHourLines(f, m, g, hours, sun, n_days);
  else
    AddMeanTimeFigures(f, m, g, hours, sun, n_days);
  AddDateCircles(f, m, g);
  if (g.mode == 3) AddHourDiscDateMarks(f, m, g, hours.rho_out);
  AddOriginMarks(f, g);
  AddSawyerTexts(f, m, g);
  if (std::min<int>(m.window.SawyerDateLines, 2) == 0)
    f.legend = ZodiacEntryLegend(m);
  SeparateLabels(f);
  return f;
}

std::string SawyerListHeader(const model::Model& m, const Figure& f) {
  std::string out;
  const auto line = [&](const std::string& s) { out += s + "\r\n"; };
  line(Text(m, texts::kCoordinateListWord) + ": " +
       (f.text.empty() ? std::string() : f.text[0]));
  const auto& p = m.parameters;
  const std::string deg(texts::PhraseText(texts::kDegreeUnit, m.Language));
  line(Text(m, texts::kLatitudeIs) + astro::FormatFixed(7, 3, p.Latitude) +
       deg + Text(m, texts::kLongitudeIs) +
       astro::FormatFixed(7, 3, p.Longitude) + deg + ", " +
       Text(m, texts::kZoneMeridianIs) +
       astro::FormatFixed(6, 2, p.ZoneMeridian) + deg + ", " +
       Text(m, texts::kYearWord) + std::to_string(p.Year));
  for (std::size_t i = 2; i < f.text.size(); ++i) line(f.text[i]);
  return out;
}

}  // namespace lumtar::dials
