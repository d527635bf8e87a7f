// The quadrant's plan, scales and hour lines: one sampling for the screen,
// the printer, the plot and the coordinate list.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/format.h"
#include "dials/altitude/altitude_dials.h"
#include "dials/altitude/quadrant.h"
#include "texts/months.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr double kTolerance = 0.02;  // mm between chord and curve
constexpr int kMaxDepth = 10;        // halvings of a sampling step

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// Day count in `year` of a date of the year before.
double DayBefore(int day, int month, int year) {
  return astro::JulianDayNumber(day, month, year - 1) -
         astro::JulianDayNumber(0, 1, year);
}

double Clamp1(double v) { return std::clamp(v, -1.0, 1.0); }

// Half the geometric day arc (degrees): 0 in polar night, 180 under the
// midnight sun, 90 when the product is negligible.
double HalfDayArc(double latitude, double declination) {
  const double p = -std::tan(latitude * kRad) * std::tan(declination * kRad);
  if (!std::isfinite(p) || std::fabs(p) < 1e-12) return 90;
  return std::acos(Clamp1(p)) / kRad;
}

// The tracer of one line of one panel.
class Tracer {
 public:
  Tracer(const model::Model& m, const QuadrantPlan& plan,
         const QuadrantPanel& panel, const QuadrantLine& line,
         EphemerisDays& eph, PenSink& pen, bool shifted)
      : m_(m),
        plan_(plan),
        panel_(panel),
        line_(line),
        eph_(eph),
        pen_(pen),
        scale_(ScaleOf(plan, panel, m)),
        shift_(shifted ? panel.index * QuadrantPanelShift(plan) : 0) {
    const double phi = m.parameters.Latitude;
    sin_phi_ = std::sin(phi * kRad);
    cos_phi_ = std::cos(phi * kRad);
    days_in_year_ = DayCount(31, 12, m.parameters.Year);
  }

  std::vector<Point> Trace() {
    pen_.BeginLine(line_.role, line_.value, line_.label.c_str());
    double p0, p1, step;
    if (panel_.by_declination) {
      p0 = -plan_.obliquity;
      p1 = plan_.obliquity;
      step = 1;
    } else {
      p0 = panel_.d_first;
      p1 = panel_.d_last;
      step = 3;
    }
    const int n = std::max(1, static_cast<int>(std::ceil((p1 - p0) / step)));
    std::vector<double> params;
    for (int i = 0; i <= n; ++i) params.push_back(i == n ? p1 : p0 + i * step);
    // A date scale across the new year (the quadrant of 21.12.-21.6.):
    // its days of December are those of the year itself, so the sun steps
    // back by a year between 31 December and 1 January, and the line runs
    // straight from the one day's point to the other's.
    const bool new_year = !panel_.by_declination && p0 < 0 && p1 > 1;
    if (new_year) {
      params.push_back(0);
      params.push_back(1);
      std::sort(params.begin(), params.end());
      params.erase(std::unique(params.begin(), params.end()), params.end());
    }
    Sample a = At(params.front());
    if (a.visible) Emit(a.pt);
    for (std::size_t i = 1; i < params.size(); ++i) {
      const Sample b = At(params[i]);
      if (new_year && a.p == 0 && b.p == 1 && a.visible && b.visible)
        Emit(b.pt);
      else
        Piece(a, b, 0);
      a = b;
    }
    return std::move(points_);
  }

 private:
  struct Sample {
    double p = 0;
    bool visible = false;
    Point pt{};
  };

  Sample At(double p) {
    double day = p, declination, sd, cd, h;
    if (panel_.by_declination) {
      declination = p;
      sd = std::sin(p * kRad);
      cd = std::cos(p * kRad);
      day = 0;
      h = HourAngle(declination, 0);
    } else {
      // The days of December before the year stand for those of the
      // year itself, which this quadrant serves.
      const double x = p < 0.5 ? p + days_in_year_ : p;
      // The sun of the hour's own moment on that day, not of noon: the
      // bead stands on the day's mark, and the sun moves on in
      // declination and equation of time while the hours pass. The
      // moment and its hour angle are found together (the equation of
      // time and the temporal hour's day arc move with the moment); three
      // passes leave less than a millisecond.
      const double zone = m_.parameters.ZoneMeridian;
      const double longitude_difference = m_.parameters.Longitude - zone;
      double hours_from_noon = 0;  // zone time less 12 h
      EphemerisDays::Sun e{};
      h = 0;
      for (int pass = 0; pass < 3; ++pass) {
        e = eph_.At(x + zone / 360 + hours_from_noon / 24);
        h = HourAngle(e.declination_deg, e.eot_deg);
        hours_from_noon = (h + longitude_difference - e.eot_deg) / 15;
      }
      declination = e.declination_deg;
      sd = e.sin_declination;
      cd = e.cos_declination;
    }
    if (h != last_h_) {
      last_h_ = h;
      cos_h_ = std::cos(h * kRad);
    }
    // The bead at (rho sin alt, rho cos alt); the altitude lies in
    // [-90, 90], so its cosine is not negative.
    const double sin_alt = Clamp1(sin_phi_ * sd + cos_phi_ * cd * cos_h_);
    const double cos_alt = std::sqrt(std::max(0.0, 1 - sin_alt * sin_alt));
    Sample r;
    r.p = p;
    r.visible = sin_alt > 0;
    const double rho = scale_.Radius(day, declination);
    r.pt = {shift_ + rho * sin_alt, rho * cos_alt};
    return r;
  }

  // The sample between a and b where the sun stands on the horizon; the
  // point lies on the y edge.
  Sample Crossing(const Sample& a, const Sample& b) {
    Sample lo = a, hi = b;  // lo.visible != hi.visible
    for (int k = 0; k < 50; ++k) {
      const Sample m = At(0.5 * (lo.p + hi.p));
      if (m.visible == lo.visible)
        lo = m;
      else
        hi = m;
      if (std::fabs(hi.p - lo.p) < 1e-9) break;
    }
    Sample c = lo.visible ? lo : hi;
    // On the edge itself: the radius of the crossing, altitude 0.
    const double rho = std::hypot(c.pt.x - shift_, c.pt.y);
    c.pt = {shift_, rho};
    c.visible = true;
    return c;
  }

  // The line's hour angle (degrees) for the sun's declination and
  // equation of time (degrees).
  double HourAngle(double declination, double eot) const {
    if (line_.system == HourSystem::kTemporal)
      return HalfDayArc(m_.parameters.Latitude, declination) *
             (line_.value / 6 - 1);
    double h = 15 * (line_.value - 12);
    if (!plan_.local) h -= m_.parameters.Longitude - m_.parameters.ZoneMeridian;
    if (plan_.mean) h += eot;
    return h;
  }

  static double Deviation(Point a, Point m, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len < 1e-12) return std::hypot(m.x - a.x, m.y - a.y);
    return std::fabs((m.x - a.x) * dy - (m.y - a.y) * dx) / len;
  }

  void Emit(Point p) {
    if (!down_) {
      pen_.MoveTo(p.x, p.y);
      down_ = true;
    } else {
      pen_.LineTo(p.x, p.y);
    }
    points_.push_back(p);
  }

  // Draws from a (already drawn when visible) to b.
  void Piece(const Sample& a, const Sample& b, int depth) {
    if (a.visible && b.visible) {
      if (depth < kMaxDepth) {
        const Sample m = At(0.5 * (a.p + b.p));
        if (!m.visible || Deviation(a.pt, m.pt, b.pt) > kTolerance) {
          Piece(a, m, depth + 1);
          Piece(m, b, depth + 1);
          return;
        }
      }
      Emit(b.pt);
      return;
    }
    if (!a.visible && !b.visible) {
      // A line may rise above the horizon between two samples.
      if (depth < 3) {
        const Sample m = At(0.5 * (a.p + b.p));
        if (m.visible) {
          Piece(a, m, depth + 1);
          Piece(m, b, depth + 1);
        }
      }
      return;
    }
    const Sample c = Crossing(a, b);
    if (a.visible) {
      Piece(a, c, depth);
      down_ = false;
    } else {
      Emit(c.pt);
      Piece(c, b, depth);
    }
  }

  const model::Model& m_;
  const QuadrantPlan& plan_;
  const QuadrantPanel& panel_;
  const QuadrantLine& line_;
  EphemerisDays& eph_;
  PenSink& pen_;
  QuadrantScale scale_;
  double shift_;
  double sin_phi_ = 0, cos_phi_ = 1;
  double last_h_ = 1e300, cos_h_ = 1;
  double days_in_year_ = 365;
  bool down_ = false;
  std::vector<Point> points_;
};

}  // namespace

QuadrantLayout QuadrantLayoutOf(const model::Model& m) {
  switch (m.options.DateCircleMode) {
    case 1:
      return QuadrantLayout::kZodiac;
    case 2:
      return QuadrantLayout::kGunter;
    default:
      return QuadrantLayout::kPlain;
  }
}

namespace {

// The plan's settings from the model: layout, hour system, size and the
// obliquity of the scale.
QuadrantPlan QuadrantSettings(const model::Model& m) {
  QuadrantPlan plan;
  plan.layout = QuadrantLayoutOf(m);
  plan.temporal = m.options.HourTimeKind == model::kHourTimeTemporal;
  plan.local = m.options.HourTimeKind == model::kHourTimeLocal;
  plan.mean = !plan.temporal && m.options.ConstructWithEoT;
  plan.full_year =
      plan.layout == QuadrantLayout::kPlain && m.options.OneHourLineBand;
  plan.radius_mm = m.parameters.QuadrantSize;
  plan.obliquity = std::clamp(m.values.Obliquity, 1.0, 45.0);
  return plan;
}

// Marks the plan empty (no size) or refused (temporal hours beyond 65
// degrees of latitude) and says why when plotting; true when the
// quadrant can be drawn.
bool QuadrantCanBeDrawn(const model::Model& m, QuadrantOutput output,
                        platform::Ui& ui, QuadrantPlan& plan) {
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  if (!(plan.radius_mm >= 1)) {
    plan.empty = text(texts::kQuadrantSizeZeroNothingDrawn);
    if (output == QuadrantOutput::kPlot)
      ui.Message(platform::Caption::kProblem, plan.empty);
    return false;
  }
  if (plan.temporal && std::fabs(m.parameters.Latitude) > 65) {
    plan.refused = true;
    if (output == QuadrantOutput::kPlot)
      ui.Message(platform::Caption::kError,
                 text(texts::kQuadrantDialTitle) + "\r\n" +
                     text(texts::kTemporalHoursImpossible) + "\r\n" +
                     text(texts::kDialNotConstructed));
    return false;
  }
  return true;
}

// The one quadrant of the plan before the hours are split: the whole
// year, or the half-year from the summer to the winter solstice folded
// onto it; its scale by declination unless plain or in mean time.
QuadrantPanel BaseQuadrantPanel(const model::Model& m,
                                const QuadrantPlan& plan) {
  const int year = m.parameters.Year;
  QuadrantPanel base;
  if (plan.full_year) {
    base.d_first = 1;
    base.d_last = DayCount(31, 12, year);
    base.folded = false;
  } else {
    base.d_first = DayCount(21, 6, year);
    base.d_last = DayCount(21, 12, year);
  }
  base.by_declination = plan.layout != QuadrantLayout::kPlain && !plan.mean;
  return base;
}

// The quadrants of clock hours: one per half-year in mean time; for local
// apparent time across noon the morning and the afternoon apart on the
// plot, and on the screen the longer of the two alone; else one.
std::vector<QuadrantPanel> ClockQuadrantPanels(const model::Model& m,
                                               const QuadrantPlan& plan,
                                               QuadrantPanel base,
                                               QuadrantOutput output) {
  base.clock_from = std::clamp(m.times.HourLinesFrom, 0, 24);
  base.clock_to = std::clamp(m.times.HourLinesTo, 0, 24);
  const int from = base.clock_from, to = base.clock_to;
  const int year = m.parameters.Year;
  if (plan.mean && !plan.full_year) {
    // The equation of time differs between the dates of equal
    // declination: each half-year gets its own quadrant.
    QuadrantPanel a = base, b = base;
    a.folded = b.folded = false;
    b.index = 1;
    b.d_first = DayBefore(21, 12, year);
    b.d_last = DayCount(21, 6, year);
    a.label = " 21.6.-21.12., ";
    b.label = " 21.12.-21.6., ";
    return {a, b};
  }
  if (plan.local && !plan.mean && from < 12 && to > 12) {
    // Local apparent time: the afternoon repeats the morning.
    if (output == QuadrantOutput::kScreen) {
      if (to - 12 >= 12 - from)
        base.clock_from = 12;
      else
        base.clock_to = 12;
      return {base};
    }
    QuadrantPanel a = base, b = base;
    a.clock_to = 12;
    b.clock_from = 12;
    b.index = 1;
    a.label = std::string(texts::RawText(texts::kMorningWord, m.Language));
    b.label = std::string(texts::RawText(texts::kAfternoonWord, m.Language));
    return {a, b};
  }
  return {base};
}

}  // namespace

QuadrantPlan PlanQuadrant(const model::Model& m, QuadrantOutput output,
                          platform::Ui& ui) {
  QuadrantPlan plan = QuadrantSettings(m);
  if (!QuadrantCanBeDrawn(m, output, ui, plan)) return plan;
  QuadrantPanel base = BaseQuadrantPanel(m, plan);
  if (plan.temporal) {
    base.temporal_from = std::clamp(m.times.TemporalHoursFrom, 0, 12);
    base.temporal_to = std::clamp(m.times.TemporalHoursTo, 0, 12);
    plan.panels = {base};
    return plan;
  }
  plan.panels = ClockQuadrantPanels(m, plan, base, output);
  return plan;
}

double QuadrantPanelShift(const QuadrantPlan& plan) {
  return plan.radius_mm + 30;
}

double QuadrantScale::RadiusOfDeclination(double d) const {
  if (layout == QuadrantLayout::kGunter)
    return gunter_k * std::tan((90 + d) / 2 * kRad);
  // Zodiac: +eps at R / 2, -eps at R.
  return R / 2 + R / 2 * (eps - d) / (2 * eps);
}

double QuadrantScale::Radius(double day, double declination) const {
  if (layout != QuadrantLayout::kPlain) return RadiusOfDeclination(declination);
  double u = (day - d_first) / (d_last - d_first);
  if (reversed) u = 1 - u;
  return R * (1 + u) / 2;
}

QuadrantScale ScaleOf(const QuadrantPlan& plan, const QuadrantPanel& panel,
                      const model::Model& m) {
  QuadrantScale s;
  s.layout = plan.layout;
  s.R = plan.radius_mm;
  s.eps = plan.obliquity;
  s.d_first = panel.d_first;
  s.d_last = panel.d_last > panel.d_first ? panel.d_last : panel.d_first + 1;
  s.reversed = plan.full_year && m.options.JanuaryOutside;
  s.gunter_g = std::max(plan.radius_mm - 13, 1.0);
  s.gunter_k = s.gunter_g * std::tan((90 - s.eps) / 2 * kRad);
  return s;
}

double NoonDeclination(EphemerisDays& eph, double day, double zone_meridian) {
  return eph.At(day + zone_meridian / 360).declination_deg;
}

double FoldedDay(EphemerisDays& eph, double d_first, double d_last,
                 double declination, double zone_meridian) {
  // The noon declination falls from d_first (near the June solstice) to
  // d_last (near the December solstice).
  const auto f = [&](double d) {
    return NoonDeclination(eph, d, zone_meridian) - declination;
  };
  if (f(d_first) <= 0) return d_first;
  if (f(d_last) >= 0) return d_last;
  double lo = d_first, hi = d_last;
  for (int k = 0; k < 60 && hi - lo > 1e-9; ++k) {
    const double mid = 0.5 * (lo + hi);
    if (f(mid) > 0)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

std::vector<QuadrantLine> QuadrantLines(const model::Model& m,
                                        const QuadrantPlan& plan,
                                        const QuadrantPanel& panel) {
  const bool german = m.Language == texts::Language::kGerman;
  std::vector<QuadrantLine> lines;
  if (panel.clock_to >= panel.clock_from) {
    std::string clock;
    if (german)
      clock = std::string(plan.mean ? "mittlere Zeit " : "wahre Zeit ") +
              (plan.local ? "des Ortsmeridians " : "des Zonenmeridians ");
    else
      clock = std::string(plan.mean ? "mean time " : "apparent time ") +
              (plan.local ? "of the local meridian " : "of the zone meridian ");
    for (double t : HourValues(panel.clock_from, panel.clock_to,
                               HourParts(m.times.HourSubdivisions))) {
      QuadrantLine l;
      l.system = HourSystem::kClock;
      l.value = t;
      l.full_hour = static_cast<int>(std::floor(t + 1e-9));
      l.full = std::fabs(t - l.full_hour) < 1e-9;
      l.role = plan.mean
                   ? (l.full ? LineRole::kMeanHour : LineRole::kMeanSubdivision)
                   : (l.full ? LineRole::kApparentHour
                             : LineRole::kApparentSubdivision);
      l.label = clock + Trimmed(astro::FormatHoursMinutes(t));
      lines.push_back(std::move(l));
    }
  }
  if (panel.temporal_to >= panel.temporal_from) {
    for (double u : HourValues(panel.temporal_from, panel.temporal_to,
                               HourParts(m.times.TemporalSubdivisions))) {
      // Sunrise and sunset lie on the horizon edge all year: no line.
      if (u < 1e-9 || u > 12 - 1e-9) continue;
      QuadrantLine l;
      l.system = HourSystem::kTemporal;
      l.value = u;
      l.full_hour = static_cast<int>(std::floor(u + 1e-9));
      l.full = std::fabs(u - l.full_hour) < 1e-9;
      l.role =
          l.full ? LineRole::kTemporalHour : LineRole::kTemporalSubdivision;
      l.label = std::string(german ? "Temporalstunde " : "temporal hour ") +
                (l.full ? std::to_string(l.full_hour)
                        : Trimmed(astro::FormatFixed(7, 4, u)));
      lines.push_back(std::move(l));
    }
  }
  return lines;
}

std::vector<Point> TraceQuadrantLine(
    const model::Model& m, const QuadrantPlan& plan, const QuadrantPanel& panel,
    const QuadrantLine& line, EphemerisDays& eph, PenSink& pen, bool shifted) {
  Tracer t(m, plan, panel, line, eph, pen, shifted);
  return t.Trace();
}

int QuadrantColor(LineRole role) {
  switch (role) {
    case LineRole::kApparentHour:
    case LineRole::kMeanHour:
      return 1;
    case LineRole::kTemporalHour:
      return 9;
    case LineRole::kApparentSubdivision:
    case LineRole::kMeanSubdivision:
    case LineRole::kTemporalSubdivision:
      return 2;
    default:
      return 0;
  }
}

std::vector<QuadrantMark> QuadrantMarks(const model::Model& m,
                                        const QuadrantPlan& plan,
                                        const QuadrantPanel& panel) {
  std::vector<QuadrantMark> marks;
  const QuadrantScale scale = ScaleOf(plan, panel, m);
  const int year = m.parameters.Year;
  const double zm = m.parameters.ZoneMeridian;
  EphemerisDays eph(year);
  if (plan.layout == QuadrantLayout::kPlain) {
    for (int y : {year - 1, year})
      for (int month = 1; month <= 12; ++month)
        for (int day : {1, 11, 21}) {
          const double d = y == year ? DayCount(day, month, year)
                                     : DayBefore(day, month, year);
          QuadrantMark mk;
          mk.major = day == 1;
          if (mk.major)
            mk.label = std::string(texts::MonthName(month, m.Language));
          if (d >= panel.d_first - 1e-9 && d <= panel.d_last + 1e-9) {
            mk.radius = scale.Radius(d, 0);
          } else if (panel.folded && y == year) {
            // A first half-year date reads where its declination lies.
            mk.on_x_edge = true;
            mk.radius = scale.Radius(FoldedDay(eph, panel.d_first, panel.d_last,
                                               NoonDeclination(eph, d, zm), zm),
                                     0);
          } else {
            continue;
          }
          marks.push_back(std::move(mk));
        }
    return marks;
  }
  if (plan.layout == QuadrantLayout::kZodiac) {
    const auto z = astro::ZodiacDeclinations(year);
    for (int i = 0; i < 37; ++i) {
      QuadrantMark mk;
      mk.radius = scale.RadiusOfDeclination(z.by_longitude[i]);
      mk.major = i % 6 == 0;
      if (mk.major) {
        // The signs that begin at this declination: longitude 90 + 5 i
        // in the second half-year and its mirror 90 - 5 i in the first.
        const int second = ((90 + 5 * i) / 30) % 12;
        const int first = (((90 - 5 * i) % 360 + 360) % 360) / 30;
        mk.label = std::string(1, static_cast<char>('^' + second));
        if (first != second)
          mk.label += std::string(1, static_cast<char>('^' + first));
      }
      marks.push_back(std::move(mk));
    }
  }
  return marks;
}

std::vector<GunterParallel> GunterParallels(const model::Model& m) {
  const auto z = astro::ZodiacDeclinations(m.parameters.Year);
  std::vector<GunterParallel> out;
  for (int i = 0; i <= 36; i += 2) {
    GunterParallel p;
    p.declination = z.by_longitude[i];
    p.major = i % 6 == 0;
    if (p.major) {
      const int second = ((90 + 5 * i) / 30) % 12;
      const int first = (((90 - 5 * i) % 360 + 360) % 360) / 30;
      p.glyph = std::string(1, static_cast<char>('^' + second));
      if (first != second) p.glyph += static_cast<char>('^' + first);
    }
    out.push_back(std::move(p));
  }
  return out;
}

std::string QuadrantSiteLine(const model::Model& m) {
  const texts::Language lang = m.Language;
  return std::string(texts::RawText(texts::kLatitudeIs, lang)) +
         astro::FormatFixed(6, 2, m.parameters.Latitude) + " deg " +
         std::string(texts::RawText(texts::kLongitudeIs, lang)) +
         astro::FormatFixed(6, 2, m.parameters.Longitude) + " deg ";
}

std::string QuadrantHourLine(const model::Model& m, const QuadrantPlan& plan) {
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  if (plan.temporal)
    return text(texts::kHourLinesShow) + text(texts::kTemporalHoursLead) +
           "   " + text(texts::kTemporalHoursToNoon);
  return text(texts::kHourLinesShow) +
         (plan.local ? text(texts::kLocalApparentTimeLead)
                     : text(texts::kApparentTimeOfZoneMeridianLead)) +
         " " +
         (plan.mean ? text(texts::kWithEquationOfTime)
                    : text(texts::kWithoutEquationOfTime));
}

}  // namespace lumtar::dials
