#include "dials/sawyer/peaucellier_dial.h"

#include <algorithm>
#include <cmath>

#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "dials/kit/hour_steps.h"
#include "dials/kit/zodiac_dates.h"
#include "dials/sawyer/sawyer_decliner.h"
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

// The hour angles of the hour lines: every 15 / parts degrees from the
// largest whole hour below the summer sunrise down to the first step.
std::vector<double> HourAngles(const PeaucellierGeometry& g, int parts) {
  std::vector<double> out;
  const double top = 15 * std::floor(g.summer_rise_deg / 15);
  const double step = 15.0 / parts;
  for (int i = static_cast<int>(std::lround(top / step)); i >= 1; --i)
    out.push_back(i * step);
  return out;
}

// The lowest declination (folded) an hour line reaches: where the hour
// meets the horizon, cut at the winter solstice of the year.
double LowDeclination(const PeaucellierGeometry& g, double j) {
  const double b = std::atan(-CosDeg(j) / TanDeg(g.latitude_abs)) * kDegPerRad;
  return std::max(b, -g.winter_deg);
}

}  // namespace

double PeaucellierGeometry::Radius(double d) const {
  return unit_mm / (constant * TanDeg(hemisphere * d) + 1);
}

Point PeaucellierGeometry::At(double j, double d, int side) const {
  const double f = hemisphere * d;
  const double cot_a =
      (SinDeg(latitude_abs) * CosDeg(j) - CosDeg(latitude_abs) * TanDeg(f)) /
      SinDeg(j);
  const double r = Radius(d);
  return {r * cot_a, -side * hemisphere * r};
}

std::vector<double> PeaucellierDeclinations(double obliquity) {
  std::vector<double> out;
  for (int i = 9; i <= 27; ++i)
    out.push_back(std::round(obliquity * SinDeg(10.0 * i) * 1000) / 1000);
  return out;
}

PeaucellierGeometry MakePeaucellierGeometry(const model::Model& m) {
  const auto& p = m.parameters;
  PeaucellierGeometry g;
  g.hemisphere = p.Latitude < 0 ? -1 : 1;
  g.latitude_abs = std::min(std::fabs(p.Latitude), 89.999);
  g.obliquity = m.values.Obliquity;
  const double zoom = m.window.Zoom > 0 ? m.window.Zoom : 1;
  const double unit = p.PeaucellierUnit == 0 ? 35.0 : p.PeaucellierUnit;
  g.unit_mm = std::round(std::max(unit, 1.0) * zoom);
  g.constant = p.PeaucellierConstant == 0
                   ? -0.8749
                   : std::clamp(p.PeaucellierConstant, -2.1, 2.1);
  g.summer_rise_deg = HalfDayArc(g.latitude_abs, g.obliquity);
  double north = -90, south = 90;
  for (int day = 1; day <= DayCount(31, 12, p.Year); ++day) {
    const double d = astro::SunPosition(p.Year, day, 12, p.Latitude,
                                        p.Longitude, p.ZoneMeridian, true)
                         .declination_deg;
    north = std::max(north, d);
    south = std::min(south, d);
  }
  g.summer_deg = g.hemisphere > 0 ? north : -south;
  g.winter_deg = g.hemisphere > 0 ? -south : north;
  // The plate: every hour line and date point with 10 mm to spare.
  double x0 = 0, x1 = 0, y1 = 0;
  for (double d : {g.obliquity, -g.obliquity})
    y1 = std::max(y1, std::fabs(g.Radius(g.hemisphere * d)));
  const int parts = std::clamp<int>(m.times.HourSubdivisions, 0, 3) + 1;
  for (double j : HourAngles(g, parts)) {
    for (double d : {g.obliquity, LowDeclination(g, j)}) {
      const Point q = g.At(j, g.hemisphere * d, 1);
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
    }
  }
  g.plate = {x0 - 10, y1 + 10, x1 + 10, -y1 - 10};
  return g;
}

namespace {

// The plate, whose edge is the outline to cut, and the noon line.
void AddPlateAndNoonLine(Figure& f, const PeaucellierGeometry& g) {
  const Rect& pl = g.plate;
  f.lines.push_back({LineRole::kScale,
                     0,
                     "plate",
                     {{{pl.left, pl.bottom},
                       {pl.right, pl.bottom},
                       {pl.right, pl.top},
                       {pl.left, pl.top},
                       {pl.left, pl.bottom}}},
                     true});
  f.lines.push_back(
      {LineRole::kScale, 0, "noon line", {{{pl.left, 0}, {pl.right, 0}}}});
}

// Hour segments, afternoon and morning.
void AddHourSegments(Figure& f, const model::Model& m,
                     const PeaucellierGeometry& g) {
  const double eps = g.summer_deg;
  const int parts = std::clamp<int>(m.times.HourSubdivisions, 0, 3) + 1;
  for (double j : HourAngles(g, parts)) {
    const bool full = std::fabs(j / 15 - std::round(j / 15)) < 1e-9;
    const double low = LowDeclination(g, j);
    if (low >= eps) continue;
    for (int side : {-1, 1}) {
      FigureLine l;
      l.role = full ? LineRole::kApparentHour : LineRole::kApparentSubdivision;
      l.value = 12 + side * j / 15;
      l.name = "apparent time of the local meridian " + Clock(l.value);
      const Point summer = g.At(j, g.hemisphere * eps, side);
      l.pieces.push_back({summer, g.At(j, g.hemisphere * low, side)});
      f.lines.push_back(std::move(l));
      if (full) {
        const int h = static_cast<int>(std::lround(j / 15));
        const int clock = side > 0 ? 12 + h : 12 - h;
        const double out = summer.y > 0 ? 5 : -5;
        f.labels.push_back({{summer.x, summer.y + out},
                            std::to_string(clock),
                            3.5,
                            -90,
                            false,
                            2});
      }
    }
  }
}

// Date lines from the sunrise (sunset) point to the plate's edge, and
// the date points on the line across O.
void AddDateLines(Figure& f, const PeaucellierGeometry& g) {
  const double eps = g.obliquity;
  const Rect& pl = g.plate;
  const std::vector<double> decs = PeaucellierDeclinations(eps);
  for (std::size_t i = 0; i < decs.size(); ++i) {
    const double d = decs[i];
    const bool main = i % 3 == 0;
    const double h0 = HalfDayArc(g.latitude_abs, g.hemisphere * d);
    FigureLine l;
    l.role = main ? LineRole::kDeclination : LineRole::kMonthLine;
    l.value = d;
    l.name = "declination " + Trimmed(astro::FormatFixed(9, 3, d));
    for (int side : {-1, 1}) {
      const Point dp{0, -side * g.hemisphere * g.Radius(d)};
      f.marks.push_back({dp, 0.8, main ? 0 : 4});
      if (h0 <= 0) continue;
      double x_start = pl.left;
      if (h0 < 179.999) x_start = std::max(pl.left, g.At(h0, d, side).x);
      if (x_start >= pl.right) continue;
      l.pieces.push_back({{x_start, dp.y}, {pl.right, dp.y}});
    }
    if (main) {
      // The sign that begins at this declination: the falling half's on
      // the afternoon side, the rising half's on the morning side.
      const int falling = (90 + 10 * static_cast<int>(i)) % 360;
      const int rising = (540 - falling) % 360;
      for (int side : {-1, 1}) {
        const int lon = side > 0 ? falling : rising;
        if (side < 0 && rising == falling) continue;
        // Near the solstices the lines crowd: a sign moves left of
        // its neighbour's, into a second column.
        f.labels.push_back(
            {{g.plate.left - 4, -side * g.hemisphere * g.Radius(d)},
             std::string(1, static_cast<char>('^' + lon / 30)),
             3,
             0,
             true,
             main ? 0 : 4,
             {-1, 0}});
      }
    }
    if (!l.pieces.empty()) f.lines.push_back(std::move(l));
  }
  f.marks.push_back({{0, 0}, 1.2, 3});
}

// Cardinal points, noon.
void AddCardinalPoints(Figure& f, const model::Model& m,
                       const PeaucellierGeometry& g) {
  const Rect& pl = g.plate;
  const bool north = g.hemisphere > 0;
  // East is "O" in German; west is the first letter of the language's
  // word for it: "W", or "O" (Ouest, Ovest, Oeste).
  const std::string east = Text(m, texts::kEastLetter);
  const std::string west = Text(m, texts::kZoneWestChoice).substr(0, 1);
  f.labels.push_back({{pl.right + 5, 0}, north ? "N" : "S", 4, -90, false, 3});
  f.labels.push_back({{pl.left - 5, 0}, north ? "S" : "N", 4, -90, false, 3});
  f.labels.push_back({{0, pl.top + 5}, north ? west : east, 4, -90, false, 3});
  f.labels.push_back(
      {{0, pl.bottom - 5}, north ? east : west, 4, -90, false, 3});
  f.labels.push_back({{pl.right - 5, 3}, "12", 3.5, -90, false, 2});
}

// The page's texts: title, site, the figure's measures and how to read it.
void AddPeaucellierTexts(Figure& f, const model::Model& m,
                         const PeaucellierGeometry& g) {
  // "Peaucellier-" "Azimuthal Sundial" meet at the hyphen; words without
  // one ("Cadran azimutal de" "Peaucellier") are parted by a blank.
  const std::string prefix = Trimmed(Text(m, texts::kPeaucellierTitlePrefix));
  f.text.push_back(prefix + (prefix.ends_with('-') ? "" : " ") +
                   Text(m, texts::kAzimuthalDialWords));
  // The latitude the figure was made for, with its sign (south negative).
  f.text.push_back(
      Text(m, texts::kLatitudeColumn) + " = " +
      Trimmed(astro::FormatFixed(7, 2, g.hemisphere * g.latitude_abs)) +
      "\xC2\xB0");
  f.text.push_back(Text(m, texts::kUnitLengthIs) +
                   Trimmed(astro::FormatFixed(6, 0, g.unit_mm)) + " mm");
  f.text.push_back(Text(m, texts::kPeaucellierConstant) + " = " +
                   Trimmed(astro::FormatFixed(7, 4, g.constant)));
  f.text.push_back(Text(m, texts::kLocalApparentTime));
  f.text.push_back(Text(m, texts::kReadPointerShadow));
  f.text.push_back(Text(m, texts::kPeaucellierInversion));
}

}  // namespace

Figure BuildPeaucellierFigure(const model::Model& m) {
  Figure f;
  const PeaucellierGeometry g = MakePeaucellierGeometry(m);
  AddPlateAndNoonLine(f, g);
  AddHourSegments(f, m, g);
  AddDateLines(f, g);
  AddCardinalPoints(f, m, g);
  AddPeaucellierTexts(f, m, g);
  f.legend = ZodiacEntryLegend(m);
  SeparateLabels(f);
  return f;
}

std::string PeaucellierListHeader(const model::Model& m, const Figure& f) {
  std::string out;
  const auto line = [&](const std::string& s) { out += s + "\r\n"; };
  line(Text(m, texts::kCoordinateListWord) + ": " +
       (f.text.empty() ? std::string() : f.text[0]));
  const auto& p = m.parameters;
  const std::string deg(texts::PhraseText(texts::kDegreeUnit, m.Language));
  line(Text(m, texts::kLatitudeIs) + astro::FormatFixed(7, 3, p.Latitude) +
       deg + Text(m, texts::kLongitudeIs) +
       astro::FormatFixed(7, 3, p.Longitude) + deg + ", " +
       Text(m, texts::kYearWord) + std::to_string(p.Year));
  for (std::size_t i = 2; i < f.text.size(); ++i) line(f.text[i]);
  return out;
}

}  // namespace lumtar::dials
