#include "dials/cylinder/hat_dial.h"

#include <algorithm>
#include <cmath>

#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"
#include "dials/kit/curve_tracer.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

constexpr double kHatFrameHalfDeg = 183;  // the frame spans -183..183
constexpr double kLatitudeLimit = 65;     // temporal and other hour systems

// A length of the hat dial's scale: 100000 mm where the shadow has no end.
double ShadowLength(double g, double h) {
  return std::fabs(astro::CosDeg(h)) <= 1e-5 ? 100000 : g * astro::TanDeg(h);
}

std::string Fixed(int w, int d, double v) {
  return astro::FormatFixed(w, d, v);
}

// The highest noon altitude of the year: 90 - |latitude| + obliquity, 90
// within the tropics.
double HighestNoonAltitude(const model::Model& m) {
  const double phi = std::fabs(m.parameters.Latitude);
  const double eps = m.values.Obliquity;
  return phi >= eps ? 90 - phi + eps : 90;
}

// The shadow axis of a gnomon `g` mm long: the highest noon's shadow with
// 5 % to spare; 100000 where that sun stands in the zenith.
double ShadowAxis(double g, double hmax) {
  return std::fabs(astro::CosDeg(hmax)) < 1e-4
             ? 100000
             : std::fabs(g * astro::TanDeg(hmax)) * 1.05;
}

}  // namespace

HatGeometry MakeHatGeometry(const model::Model& m, double available_mm) {
  HatGeometry g;
  double s = m.values.CylinderScaleLength;
  if (s > 300) {
    s = 300;
    g.axis_cut = true;
  }
  g.circumference_mm = std::max(0.0, s);
  g.gnomon_mm = m.parameters.ShepherdGnomon;
  g.south = m.parameters.Latitude < 0;
  double y = ShadowAxis(g.gnomon_mm, HighestNoonAltitude(m));
  if (y > available_mm) {
    y = std::max(0.0, available_mm);
    g.too_tall = true;
  }
  g.shadow_max_mm = y;
  return g;
}

std::optional<int> LongestHatGnomon(const model::Model& m,
                                    double available_mm) {
  const double hmax = HighestNoonAltitude(m);
  if (!(ShadowAxis(1, hmax) <= available_mm)) return std::nullopt;
  // From the quotient, then by the same sum as the geometry, so that the
  // length named is one the geometry takes whole.
  int g = static_cast<int>(
      std::min(1e6, std::floor(available_mm / (1.05 * astro::TanDeg(hmax)))));
  while (g > 1 && ShadowAxis(g, hmax) > available_mm) --g;
  while (ShadowAxis(g + 1, hmax) <= available_mm && g < 1000000) ++g;
  return g;
}

double HatAxisAngle(double azimuth, bool south) {
  if (!south) return -azimuth;
  return azimuth >= 0 ? 180 - azimuth : -azimuth - 180;
}

double HatAzimuthOfAxis(double a, bool south) {
  if (!south) return a == 0 ? 0 : -a;
  double az = a >= 0 ? 180 - a : -a - 180;
  if (az > 180) az -= 360;
  if (az <= -180) az += 360;
  return az;
}

HatPoint HatShadowPoint(const HatGeometry& g, double h, double azimuth) {
  const double y = ShadowLength(g.gnomon_mm, h);
  const double x = HatAxisAngle(azimuth, g.south) * g.MmPerDegree();
  return {{x, -y}, std::min(h, g.shadow_max_mm - y)};
}

HatPoint HatShadowOfSun(const HatGeometry& g, const HourLineSample& sun) {
  // The shadow length G tan h, without end where the sun stands in the
  // zenith (the horizontal component is cos h).
  const double y =
      sun.horizontal <= 1e-5 ? 100000 : g.gnomon_mm * sun.up / sun.horizontal;
  const double x = HatAxisAngle(sun.Azimuth(), g.south) * g.MmPerDegree();
  return {{x, -y}, std::min(sun.altitude_deg, g.shadow_max_mm - y)};
}

std::vector<ZodiacLine> ZodiacDateLines(const model::Model& m) {
  const astro::ZodiacTable z = astro::ZodiacDeclinations(m.parameters.Year);
  std::vector<ZodiacLine> lines;
  const bool three = m.window.ThreeDateLines;
  for (int k = 0; k <= 6; ++k) {
    if (three && k != 0 && k != 3 && k != 6) continue;
    const int lon = 90 + 30 * k;
    // The sign that begins at this longitude, and the one whose start has
    // the same declination (longitude 180 - lon).
    std::string glyphs(1, static_cast<char>('^' + lon / 30 % 12));
    const int twin = ((180 - lon) % 360 + 360) % 360;
    if (twin != lon) glyphs += static_cast<char>('^' + twin / 30 % 12);
    lines.push_back({static_cast<double>(lon), z.by_longitude[6 * k], glyphs});
  }
  return lines;
}

bool CylinderTemporalRefused(const model::Model& m) {
  return m.options.ShowTemporalHours &&
         std::fabs(m.parameters.Latitude) > kLatitudeLimit;
}

std::vector<HourFamilySpec> CylinderHourFamilies(const model::Model& m,
                                                 platform::Ui& ui, bool tell) {
  const texts::Language lang = m.Language;
  const model::HourLineTimes& t = m.times;
  std::vector<HourFamilySpec> f;
  if (m.options.HourLinesMeanTime) {
    f.push_back({CylinderHourSystem::kMean, t.MeanHoursFrom, t.MeanHoursTo,
                 SubdivisionsOfIndex(m.options.MeanHourSubdivisions - '0')});
  }
  if (m.options.ShowTemporalHours) {
    int first = t.TemporalHoursFrom, last = t.TemporalHoursTo;
    if (first < 0 || first > 12 || last < 0 || last > 12) {
      if (tell)
        ui.Message(platform::Caption::kError,
                   texts::TextById(texts::kTemporalHoursRange, lang) + "\r\n" +
                       texts::TextById(texts::kCorrectTimesWithF7, lang));
      first = std::clamp(first, 0, 12);
      last = std::clamp(last, 0, 12);
    }
    f.push_back(
        {CylinderHourSystem::kTemporal, first, last, t.TemporalSubdivisions});
  }
  if (m.options.ShowHourLines) {
    f.push_back({CylinderHourSystem::kClock, t.HourLinesFrom, t.HourLinesTo,
                 SubdivisionsOfIndex(t.HourSubdivisions)});
  }
  const bool babylonian = m.options.ShowBabylonianHours && m.ExpertMode;
  const bool italian = m.options.ShowItalianHours && m.ExpertMode;
  if (babylonian || italian) {
    if (std::fabs(m.parameters.Latitude) > kLatitudeLimit) {
      if (tell)
        ui.Message(
            platform::Caption::kProblem,
            texts::TextById(texts::kItalianAndBabylonianHours, lang) + "\r\n" +
                texts::TextById(texts::kNotPossibleLatitudeTooHigh, lang));
    } else {
      if (babylonian)
        f.push_back({CylinderHourSystem::kBabylonian, t.BabylonianFrom,
                     t.BabylonianTo, t.BabylonianSubdivisions});
      if (italian)
        f.push_back({CylinderHourSystem::kItalian, t.ItalianFrom, t.ItalianTo,
                     t.ItalianSubdivisions});
    }
  }
  return f;
}

HatLabels TraceHatDial(const model::Model& m, const HatGeometry& g,
                       const std::vector<HourFamilySpec>& families,
                       PenSink& pen) {
  HatLabels labels;
  const double k = g.MmPerDegree();
  const double ymax = g.shadow_max_mm;
  if (!(k > 0) || !(ymax > 0)) return labels;
  const double left = -kHatFrameHalfDeg * k, right = kHatFrameHalfDeg * k;

  // Frame and azimuth lines every 10 degrees. The frame, the band's
  // edge with its 3 degrees of overlap at each end, is the outline to cut.
  pen.BeginCutOutline();
  pen.BeginLine(LineRole::kScale, 0, "frame");
  pen.MoveTo(left, 0);
  pen.LineTo(right, 0);
  pen.LineTo(right, -ymax);
  pen.LineTo(left, -ymax);
  pen.LineTo(left, 0);
  pen.EndCutOutline();
  for (int a = -180; a <= 180; a += 10) {
    const int az = static_cast<int>(std::lround(HatAzimuthOfAxis(a, g.south)));
    const std::string label = "azimuth " + std::to_string(az);
    pen.BeginLine(LineRole::kScale, az, label.c_str());
    pen.MoveTo(a * k, 0);
    pen.LineTo(a * k, -ymax);
  }

  // The altitude scale right of the frame.
  if (m.options.ShowAltitudeLines) {
    const double strip = 6.5;
    for (int n = 1; n <= 88; ++n) {
      const double y = g.gnomon_mm * astro::TanDeg(n);
      if (y >= ymax) break;
      const std::string label = "altitude scale " + std::to_string(n);
      pen.BeginLine(LineRole::kAltitude, n, label.c_str());
      if (n % 5 == 0) {
        pen.MoveTo(left, -y);
        pen.LineTo(right + strip, -y);
      } else {
        pen.MoveTo(right + strip / 2, -y);
        pen.LineTo(right + strip, -y);
      }
    }
  }

  const astro::DegTrig lat(m.parameters.Latitude);
  TraceLimits limits;
  limits.jump_mm = g.circumference_mm / 2;

  // Date lines: the sun's path of each declination over the whole day.
  // Along it the altitude changes by at most a degree per degree of hour
  // angle (cos(latitude) |sin(azimuth)|); the margin is at most the
  // altitude.
  TraceLimits date_limits = limits;
  date_limits.bound_rate = 1.05;
  const std::vector<double> hour_angles = Steps(-180, 180, 3);
  for (const ZodiacLine& z : ZodiacDateLines(m)) {
    const astro::DegTrig dec(z.declination_deg);
    const std::string label =
        "declination line " + astro::FormatFixed(2, 2, z.declination_deg) +
        " (solar longitude " +
        std::to_string(static_cast<int>(z.longitude_deg)) + ")";
    pen.BeginLine(LineRole::kDeclination, z.declination_deg, label.c_str());
    TraceCurve(
        [&](double hour_angle) {
          const HourLineSample a = SunInTheHorizon(
              lat.sin, lat.cos,
              {dec.deg, dec.sin, dec.cos, hour_angle, astro::SinDeg(hour_angle),
               astro::CosDeg(hour_angle)});
          const HatPoint p = HatShadowOfSun(g, a);
          return CurveSample{true, p.mm, p.margin, a.altitude_deg};
        },
        hour_angles, date_limits, pen);
    const astro::AltAz noon = astro::AltAzFromHourAngle(lat, dec, 0);
    const HatPoint p = HatShadowPoint(g, noon.altitude_deg, noon.azimuth_deg);
    if (p.margin > 0)
      labels.glyphs.push_back(
          {p.mm, z.glyphs, LineRole::kDeclination, z.declination_deg});
  }

  // Hour lines across the dates.
  labels.hours = TraceHourFamilies(
      m, families,
      [&](const HourLineSample& sun) {
        const double h = sun.altitude_deg;
        // Below the horizon the shadow would lie above the top line: the
        // margin is the altitude itself, and no point is drawn.
        if (h <= 0 && h > -89 && g.gnomon_mm >= 0 && g.shadow_max_mm >= 0)
          return CurveSample{true, {}, h};
        const HatPoint p = HatShadowOfSun(g, sun);
        return CurveSample{true, p.mm, p.margin};
      },
      limits, pen);
  return labels;
}

SimulatedMark HatShadow(const model::Model& m, const SunMoment& sun) {
  SimulatedMark mark;
  const HatGeometry g = MakeHatGeometry(m, 1e9);
  const double s = g.circumference_mm;
  if (!(s > 0) || sun.altitude_deg <= 0) return mark;
  const double r = s / (2 * static_cast<double>(astro::kPiL));
  // East-north-up axes; a horizontal direction of azimuth A (0 south, west
  // positive) is (-sin A, -cos A).
  const auto horizontal = [](double az) {
    return Point{-astro::SinDeg(az), -astro::CosDeg(az)};
  };
  const Point toward = horizontal(sun.azimuth_deg);
  // The gnomon turned to the sun: root on the top edge, tip G further out.
  const double tip_e = (r + g.gnomon_mm) * toward.x;
  const double tip_n = (r + g.gnomon_mm) * toward.y;
  // Ray from the tip away from the sun: tip - t * sun.
  const double ch = astro::CosDeg(sun.altitude_deg);
  const double se = ch * toward.x, sn = ch * toward.y,
               su = astro::SinDeg(sun.altitude_deg);
  // |tip - t s|^2 = r^2 in the horizontal plane: the nearer root.
  const double a = se * se + sn * sn;
  if (a < 1e-15) return mark;
  const double b = -2 * (tip_e * se + tip_n * sn);
  const double c = tip_e * tip_e + tip_n * tip_n - r * r;
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return mark;
  const double t = (-b - std::sqrt(disc)) / (2 * a);
  if (t <= 0) return mark;
  const double qe = tip_e - t * se, qn = tip_n - t * sn, qz = -t * su;
  // Azimuth of the mantle point, then its place on the unrolled mantle.
  const double az = astro::Atan2Deg(-qe, -qn);
  const double x = HatAxisAngle(az, g.south) * g.MmPerDegree();
  mark.mm = {x, qz};
  mark.cast = -qz < g.shadow_max_mm;
  return mark;
}

std::string HatCoordinateHeader(const model::Model& m, const HatGeometry& g) {
  const texts::Language lang = m.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const std::string deg(texts::PhraseText(texts::kDegreeUnit, lang));
  const model::DialParameters& p = m.parameters;
  std::string out;
  const auto line = [&](const std::string& s) { out += s + "\r\n"; };
  line(text(texts::kCoordinateListWord) + ":" +
       text(texts::kCylinderDialTitle) + text(texts::kHatDialNote));
  line(text(texts::kLatitudeIs) + Fixed(6, 2, p.Latitude) + deg +
       text(texts::kLongitudeIs) + Fixed(5, 2, p.Longitude) + deg);
  line(text(texts::kZoneMeridianIs) + Fixed(6, 2, p.ZoneMeridian) + deg + ", " +
       text(texts::kYearWord) + std::to_string(p.Year));
  line(text(texts::kGnomonHeightIs) + Fixed(6, 2, g.gnomon_mm) + " mm");
  line(text(texts::kCylinderCircumferenceIs) + Fixed(6, 2, g.circumference_mm) +
       " mm");
  line(text(texts::kShadowAxisLengthIs) + Fixed(6, 2, g.shadow_max_mm) + " mm");
  return out;
}

}  // namespace lumtar::dials
