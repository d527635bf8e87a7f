#include "dials/planar/hour_line_angles.h"

#include <algorithm>
#include <cmath>

#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "astro/sunshine.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using astro::CosDeg;
using astro::kDegPerRad;
using astro::Sign;
using astro::SinDeg;
using astro::TanDeg;

namespace {

double Wrap180(double a) {
  if (!std::isfinite(a)) return a;
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

// Minutes per step of the hour-line interval index: 60, 30, 20, 15, 10.
int StepMinutes(int index) {
  static constexpr int kMinutes[] = {60, 30, 20, 15};
  return index >= 0 && index < 4 ? kMinutes[index] : 10;
}

std::string TangentText(double a) {
  const double t = std::tan(a * astro::kRadPerDeg);
  if (t >= 10000) return "   >10000";
  if (t <= -10000) return "  <-10000";
  return astro::FormatFixed(9, std::fabs(t) >= 100 ? 2 : 3, t);
}

// The plane: wall declination d and inclination z of the model's kind.
struct Plane {
  bool horizontal;
  double phi, d, z;
};

Plane PlaneOf(const model::Model& model) {
  const auto& p = model.parameters;
  const char kind = model.DialKind;
  return {kind == 'h', p.Latitude, kind == 'h' ? 0 : p.WallDeclination,
          kind == 'h' ? 0 : (kind == 'v' ? 90 : p.Inclination)};
}

// Style height E, substyle angle G and noon-line angle J, degrees.
struct StyleAngles {
  double e, g, j;
};

StyleAngles StyleAnglesOf(const Plane& pl) {
  const double phi = pl.phi, d = pl.d, z = pl.z;
  const double se =
      SinDeg(phi) * CosDeg(z) - CosDeg(phi) * SinDeg(z) * CosDeg(d);
  const double e =
      std::fabs(se) > 0.9999999 ? Sign(se) * 90 : std::asin(se) * kDegPerRad;
  double g;
  if (pl.horizontal) {
    g = phi >= 0 ? 180 : 0;
  } else if (std::fabs(d * astro::kRadPerDeg) < 0.0001) {
    g = 0;
  } else {
    g = 90 - std::atan((TanDeg(phi) * SinDeg(z) + CosDeg(z) * CosDeg(d)) /
                       SinDeg(d)) *
                 kDegPerRad;
    if (e * phi < 0 && std::fabs(g) < 90) g += 180;
    if (e * phi > 0 && std::fabs(g) > 90) g -= Sign(g) * 180;
    g = (g >= 0 && g <= 180) ? g - 180 : g - Sign(g) * 180;
  }
  double j = std::atan(CosDeg(z) * TanDeg(d)) * kDegPerRad;
  auto turn = [&]() { j = j >= 0 ? j - 180 : j + 180; };
  if (phi > 0 && e > 0 &&
      CosDeg(z) * SinDeg(phi) - CosDeg(d) * SinDeg(z) * CosDeg(phi) > 0 &&
      std::fabs(d) < 90)
    turn();
  if (phi <= 0 && e < 0 &&
      CosDeg(z) * SinDeg(phi) + CosDeg(d) * SinDeg(z) * CosDeg(phi) < 0 &&
      std::fabs(d) > 90)
    turn();
  return {e, g, j};
}

// The style lines of the summary: substyle angle, style height, the time
// the shadow lies on the substyle and, off the horizontal, the noon line.
std::vector<std::string> StyleSummary(const Plane& pl, const StyleAngles& s,
                                      texts::Language lang) {
  // The shadow of the style lies on the substyle when the sun's hour angle
  // equals the style's difference of longitude.
  const astro::PolarStyle ps = astro::PolarStyleGeometry(pl.z, pl.d, pl.phi);
  const double substyle_time = 12 + ps.u_deg / 15;
  auto deg = [](double v) { return astro::FormatFixed(8, 3, v) + " deg "; };
  std::vector<std::string> summary;
  summary.push_back("  " +
                    std::string(texts::RawText(texts::kSubstyleAngle, lang)) +
                    deg(s.g));
  summary.push_back(
      "  " + std::string(texts::RawText(texts::kSubstyleStyleAngle, lang)) +
      deg(s.e));
  summary.push_back(
      "  " + std::string(texts::RawText(texts::kSubstyleShadowTime, lang)) +
      "  " + astro::FormatHoursMinutes(substyle_time));
  if (!pl.horizontal)
    summary.push_back(
        "  " +
        std::string(texts::RawText(texts::kSteepestSlopeNoonAngle, lang)) +
        " " + deg(s.j));
  return summary;
}

// The angle of the hour line of hour angle h (degrees, not yet wrapped),
// turned to the side of the noon line the shadow falls on.
double HourLineAngle(double h, const Plane& pl, const StyleAngles& s) {
  const double phi = pl.phi, d = pl.d, z = pl.z;
  if (h == 0) h = 1e-12;
  if (h == 90) h = 89.999999999;
  if (h == -90) h = -89.999999999;
  const double c = 1 / TanDeg(h);
  const double n = CosDeg(z) * (SinDeg(phi) * CosDeg(d) - SinDeg(d) * c) -
                   CosDeg(phi) * SinDeg(z);
  double m = -CosDeg(d) * c - SinDeg(phi) * SinDeg(d);
  if (std::fabs(m) < 1e-17) m = (m < 0 ? -1 : 1) * 1e-17;
  double a = std::atan(n / m) * kDegPerRad;
  const double j = s.j;
  if (pl.horizontal) {
    if (h > 90) a += 180;
    if (h < -90) a -= 180;
  } else if (std::fabs(s.e) <= 1e-6) {
    a = s.g;
  } else if (s.e > 0) {
    if (h <= 0 && (a < j || std::fabs(a - j) > 180))
      a += 180;
    else if (h >= 0 && (a > j || std::fabs(a - j) > 180))
      a -= 180;
  } else {
    if (h <= 0 && (a > j || std::fabs(a - j) > 180))
      a -= 180;
    else if (h >= 0 && (a < j || std::fabs(a - j) > 180))
      a += 180;
  }
  return a;
}

// Continuity: from the hour of mid-sunshine forward, then backward, a jump
// between 90 and 300 degrees is a line drawn the wrong way round.
void MakeContinuous(HourLineAngleTable& t, int from, int to, double e) {
  int start =
      static_cast<int>(std::nearbyint((t.first_limit + t.last_limit) / 30)) +
      12;
  start = std::clamp(start, from, std::max(from, to));
  double prev = t.HourLineAngles[start][0];
  auto fix = [&](double& a) {
    if (a == kNoHourLine) return;
    if (prev != kNoHourLine) {
      const double diff = std::fabs(a - prev);
      if (diff > 90 && diff < 300) a = Wrap180(a + (e >= 0 ? 180 : -180));
    }
    prev = a;
  };
  for (int hour = start; hour <= to; ++hour)
    for (double& a : t.HourLineAngles[hour]) fix(a);
  prev = t.HourLineAngles[start][0];
  for (int hour = start - 1; hour >= from; --hour)
    for (int k = 5; k >= 0; --k) fix(t.HourLineAngles[hour][k]);
}

// The grid cells: time "h:mm", angle and tangent of every line.
void FillCells(HourLineAngleTable& t, int from, int to, int step) {
  for (int hour = from; hour <= to; ++hour) {
    for (int k = 0; k < 6; ++k) {
      const double a = t.HourLineAngles[hour][k];
      if (a == kNoHourLine) continue;
      const int minutes = k * step;
      std::string time = std::to_string(hour) + ":" +
                         (minutes < 10 ? "0" : "") + std::to_string(minutes);
      t.cells.push_back({hour + minutes / 60.0, time,
                         astro::FormatFixed(9, 2, a), TangentText(a)});
    }
  }
}

}  // namespace

HourLineAngleTable ComputeHourLineAngles(const model::Model& model,
                                         bool longitude_correction) {
  const auto& p = model.parameters;
  const texts::Language lang = model.Language;
  const char kind = model.DialKind;
  const Plane plane = PlaneOf(model);

  HourLineAngleTable t;
  for (auto& row : t.HourLineAngles) row.fill(kNoHourLine);

  // Title and sunshine period.
  t.title = std::string(texts::RawText(texts::kHourLineAnglesTitle, lang)) +
            std::string(texts::RawText(
                kind == 'h' ? texts::kAHorizontalDial
                            : (kind == 'v' ? texts::kAVerticalDial
                                           : texts::kAnIncliningDial),
                lang));
  const astro::FirstLastLightResult light = astro::FirstLastLight(
      0, plane.z, plane.d, plane.phi, model.values.Obliquity);
  t.first_limit = light.first;
  t.last_limit = light.last;
  t.sunshine_text =
      std::string(texts::RawText(texts::kSunOnDialPlane, lang)) + light.text +
      "   " + std::string(texts::RawText(texts::kLocalApparentTime, lang));

  const StyleAngles style = StyleAnglesOf(plane);
  t.style_height = style.e;
  t.substyle = style.g;
  t.noon_angle = style.j;
  t.summary = StyleSummary(plane, style, lang);

  // The angles, one per step of the hour-line interval.
  const int step = StepMinutes(model.options.ApparentHourSubdivisions - '0');
  const int from = std::max(0, model.times.ApparentHoursFrom);
  const int to = std::min(24, model.times.ApparentHoursTo);
  for (int hour = from; hour <= to; ++hour) {
    for (int k = 0; k * step < 60 && k < 6; ++k) {
      const double clock = hour + k * step / 60.0;
      if (clock > to + 1e-9) break;
      double h = (clock - 12) * 15;
      if (longitude_correction) h += -p.Longitude + p.ZoneMeridian;
      t.HourLineAngles[hour][k] = Wrap180(HourLineAngle(h, plane, style));
    }
  }
  MakeContinuous(t, from, to, style.e);
  FillCells(t, from, to, step);
  return t;
}

}  // namespace lumtar::dials
