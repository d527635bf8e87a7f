#include "dials/cylinder/radial_cylinder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "dials/cylinder/cylinder_page.h"
#include "dials/cylinder/hat_dial.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

constexpr double kPi = 3.14159265358979323846;

// An angle brought into -180..180.
double Wrap(double a) {
  a = std::remainder(a, 360.0);
  return a == -180 ? 180 : a;
}

std::string Text(const model::Model& m, texts::TextId id) {
  return std::string(texts::RawText(id, m.Language));
}

// Passes the traced lines on and keeps the points of each (dial frame
// mm), by role and value, to place a line's number on the line where it
// runs on the sheet.
class LinePointsPen : public PenSink {
 public:
  explicit LinePointsPen(PenSink& inner) : inner_(inner) {}
  void BeginLine(LineRole role, double value, const char* name) override {
    inner_.BeginLine(role, value, name);
    current_ = &lines_[{static_cast<int>(role), value}];
  }
  void MoveTo(double x, double y) override {
    inner_.MoveTo(x, y);
    if (current_ != nullptr) current_->push_back({x, y});
  }
  void LineTo(double x, double y) override {
    inner_.LineTo(x, y);
    if (current_ != nullptr) current_->push_back({x, y});
  }
  void Mark(double x, double y, bool filled) override {
    inner_.Mark(x, y, filled);
  }
  const std::vector<Point>& Points(LineRole role, double value) const {
    static const std::vector<Point> kNone;
    const auto it = lines_.find({static_cast<int>(role), value});
    return it == lines_.end() ? kNone : it->second;
  }

 private:
  PenSink& inner_;
  std::map<std::pair<int, double>, std::vector<Point>> lines_;
  std::vector<Point>* current_ = nullptr;
};

}  // namespace

RadialGeometry MakeRadialGeometry(const model::Model& m) {
  RadialGeometry g;
  g.radius_mm = m.parameters.CylinderRadius;
  g.rod_mm = std::round(m.parameters.CylinderGnomon * 100) / 100;
  g.rod_azimuth_deg = m.parameters.WallDeclination;
  g.sin_rod = astro::SinDeg(g.rod_azimuth_deg);
  if (g.radius_mm > 0 && g.rod_mm >= 0) {
    const double c = g.radius_mm / (g.radius_mm + g.rod_mm);
    g.sin_tangent = std::sqrt(1 - c * c);
  }
  g.cos_rod = astro::CosDeg(g.rod_azimuth_deg);
  if (g.radius_mm > 0 && g.rod_mm >= 0)
    g.tangent_deg =
        std::acos(g.radius_mm / (g.radius_mm + g.rod_mm)) * 180 / kPi;
  return g;
}

CurveSample RadialShadowPoint(const RadialGeometry& g, double h, double a) {
  const double ch = astro::CosDeg(h);
  return RadialShadowOfDirection(g, h, astro::SinDeg(h), ch * astro::SinDeg(a),
                                 ch * astro::CosDeg(a), std::fabs(ch));
}

CurveSample RadialShadowOfDirection(const RadialGeometry& g, double h,
                                    double up, double west, double south,
                                    double horizontal) {
  CurveSample c;
  const double r = g.radius_mm, l = g.rod_mm;
  // f = A - D from the direction turned by the rod's azimuth: its sine and
  // cosine times the horizontal length.
  const double sin_f_h = west * g.cos_rod - south * g.sin_rod;
  const double cos_f_h = south * g.cos_rod + west * g.sin_rod;
  const double f = AngleOf(sin_f_h, cos_f_h) * 180 / kPi;
  c.margin = std::min({h, 89 - h, 90 - g.tangent_deg - std::fabs(f)});
  // |f| < 90 - tau holds only where cos f > sin tau: half of the unit
  // direction's cos f - sin tau times its horizontal length, in degrees,
  // is positive wherever the point is visible and moves no faster than
  // the sun's direction (the altitude the same).
  const double side = (cos_f_h - g.sin_tangent * horizontal) / 2 * 180 / kPi;
  c.bound = std::min(h, side);
  // Off the drawing (below the horizon, behind the cylinder): no point.
  if (!(c.margin > 0)) return c;
  const double s = sin_f_h / horizontal * (r + l) / r;
  if (!(std::fabs(s) <= 1)) return c;
  const double e = std::fabs(std::asin(s));
  const double m = astro::Sign(f) * (e - std::fabs(f) * kPi / 180);
  // sin m R / sin f = (R + G2) cos f - R cos e: the horizontal run of the
  // shadow ray from the tip to the mantle, also for f = 0.
  const double run = (r + l) * cos_f_h / horizontal - r * std::sqrt(1 - s * s);
  const double y = run * up / horizontal;
  c.defined = std::fabs(m) <= g.tangent_deg * kPi / 180 + 1e-12;
  c.p = {m * r, -y};
  return c;
}

std::vector<LineLabel> TraceRadialDial(
    const model::Model& m, const RadialGeometry& g,
    const std::vector<HourFamilySpec>& families, PenSink& pen) {
  if (!(g.radius_mm > 0) || !(g.rod_mm > 0)) return {};
  const astro::DegTrig lat(m.parameters.Latitude);
  TraceLimits limits;
  const auto project_sample = [&](const HourLineSample& sun) {
    return RadialShadowOfDirection(g, sun.altitude_deg, sun.up, sun.west,
                                   sun.south, sun.horizontal);
  };
  // Along a date line the altitude changes by at most a degree per degree
  // of hour angle (cos(latitude) |sin(azimuth)|); the margin is at most
  // the altitude.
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
          CurveSample c = project_sample(a);
          c.bound = a.altitude_deg;
          return c;
        },
        hour_angles, date_limits, pen);
  }
  return TraceHourFamilies(m, families, project_sample, limits, pen);
}

SimulatedMark RadialCylinderShadow(const model::Model& m,
                                   const SunMoment& sun) {
  SimulatedMark mark;
  const RadialGeometry g = MakeRadialGeometry(m);
  const double r = g.radius_mm;
  if (!(r > 0) || !(g.rod_mm > 0) || sun.altitude_deg <= 0) return mark;
  // East-north-up axes; the horizontal direction of azimuth A (0 south,
  // west positive) is (-sin A, -cos A).
  const auto horizontal = [](double az) {
    return Point{-astro::SinDeg(az), -astro::CosDeg(az)};
  };
  const Point rod = horizontal(g.rod_azimuth_deg);
  const double te = (r + g.rod_mm) * rod.x, tn = (r + g.rod_mm) * rod.y;
  const Point toward = horizontal(sun.azimuth_deg);
  const double ch = astro::CosDeg(sun.altitude_deg);
  const double se = ch * toward.x, sn = ch * toward.y,
               su = astro::SinDeg(sun.altitude_deg);
  // Points tip + t (se, sn) on the mantle: a t^2 + b t + c = 0.
  const double a = se * se + sn * sn;
  if (a < 1e-15) return mark;  // sun in the zenith
  const double b = 2 * (te * se + tn * sn);
  const double c = te * te + tn * tn - r * r;
  const double disc = b * b - 4 * a * c;
  if (disc >= 0) {
    // Towards the sun the ray meets the cylinder: the tip lies in the
    // cylinder's own shadow.
    const double t_sun = (-b + std::sqrt(disc)) / (2 * a);
    if (t_sun > 0) return mark;
  } else {
    return mark;  // the shadow ray passes the cylinder
  }
  // Away from the sun: tip - t s, the nearer crossing.
  const double t = (b - std::sqrt(disc)) / (2 * a);
  if (t <= 0) return mark;
  const double qe = te - t * se, qn = tn - t * sn, qz = -t * su;
  const double az = astro::Atan2Deg(-qe, -qn);
  mark.mm = {r * Wrap(g.rod_azimuth_deg - az) * kPi / 180, qz};
  mark.cast = sun.altitude_deg < 89;
  return mark;
}

std::string RadialCoordinateHeader(const model::Model& m,
                                   const RadialGeometry& g) {
  const std::string deg(texts::PhraseText(texts::kDegreeUnit, m.Language));
  const model::DialParameters& p = m.parameters;
  std::string out;
  const auto line = [&](const std::string& s) { out += s + "\r\n"; };
  line(Text(m, texts::kCoordinateListWord) + ":" +
       Text(m, texts::kCylinderDialTitle) + Text(m, texts::kPolarStyleNote));
  line(Text(m, texts::kLatitudeIs) + astro::FormatFixed(6, 2, p.Latitude) +
       deg + Text(m, texts::kLongitudeIs) +
       astro::FormatFixed(5, 2, p.Longitude) + deg);
  line(Text(m, texts::kZoneMeridianIs) +
       astro::FormatFixed(6, 2, p.ZoneMeridian) + deg + ", " +
       Text(m, texts::kYearWord) + std::to_string(p.Year));
  line(Text(m, texts::kDeviationIs) +
       astro::FormatFixed(6, 2, g.rod_azimuth_deg) + deg);
  line(Text(m, texts::kCylinderRadiusIs) +
       astro::FormatFixed(6, 2, g.radius_mm) + " mm");
  line(Text(m, texts::kRodLengthIs) + astro::FormatFixed(6, 2, g.rod_mm) +
       " mm");
  return out;
}

bool ComposeRadialDial(CylinderSheet& sheet, model::Model& m, platform::Ui& ui,
                       CoordinateRecorder* recorder,
                       std::optional<Point> origin_page) {
  if (CylinderTemporalRefused(m)) {
    if (sheet.plot())
      ui.Message(platform::Caption::kError,
                 Text(m, texts::kTemporalHoursImpossible) + "\r\n" +
                     Text(m, texts::kDialNotConstructed));
    else
      DrawTemporalRefusal(sheet, m);
    return false;
  }
  const RadialGeometry g = MakeRadialGeometry(m);
  if (!(g.radius_mm > 0) || !(g.rod_mm > 0)) {
    ui.Message(
        platform::Caption::kProblem,
        texts::TextById(texts::kCylinderSizeZeroNothingDrawn, m.Language));
    return false;
  }
  const DialOnPage on_page = RadialDialOnPage(m, sheet.width_mm(), origin_page);
  const double zoom = on_page.scale;
  const std::vector<HourFamilySpec> families =
      CylinderHourFamilies(m, ui, !sheet.plot());
  const Point o = on_page.origin;
  if (recorder != nullptr) {
    recorder->SetHeader(RadialCoordinateHeader(m, g));
    recorder->SetAxesLine(Text(m, texts::kMantleListHeadingRod));
  }

  const std::string deg(texts::PhraseText(texts::kDegreeUnit, m.Language));
  DrawCylinderLabels(sheet, m, texts::kPolarStyleNote,
                     Text(m, texts::kDeviationIs) +
                         astro::FormatFixed(6, 2, g.rod_azimuth_deg) + deg);
  DrawGnomonGauge(sheet, m, {10, 38}, g.rod_mm * zoom, g.rod_mm * zoom);

  // The rod seen from the front: a bar over the reachable part of the
  // mantle with end ticks, and the foot.
  const double half = g.radius_mm * g.tangent_deg * kPi / 180 * zoom;
  sheet.Rgb(0x800080);
  sheet.Polyline({{o.x - half, o.y - 1.5},
                  {o.x - half, o.y},
                  {o.x + half, o.y},
                  {o.x + half, o.y - 1.5}});
  sheet.Circle(o, 1.2);

  DialPens pens(sheet, o, zoom, recorder);
  if (recorder != nullptr) {
    // On the sheet only, as every other line of the list: at a large zoom
    // the rod's reach runs past the sheet's edges.
    const Point start = sheet.Device({0, 0});
    const Point corner = sheet.Device({sheet.width_mm(), sheet.height_mm()});
    const auto part = ClipSegment(sheet.Device({o.x - half, o.y}),
                                  sheet.Device({o.x + half, o.y}),
                                  Rect{start.x, start.y, corner.x, corner.y});
    recorder->BeginLine(LineRole::kRod, 0, "level of the rod's tip");
    if (part) {
      recorder->MoveTo(part->first.x, part->first.y);
      recorder->LineTo(part->second.x, part->second.y);
    }
  }
  LinePointsPen traced(pens.pen());
  const std::vector<LineLabel> hours = TraceRadialDial(m, g, families, traced);
  sheet.Flush();
  const double h = 3.2;
  for (const LineLabel& l : hours) {
    sheet.Colour(RadialLineColour(l.role, l.value, sheet.plot()));
    const double w = 0.55 * h * static_cast<double>(l.text.size());
    const auto page = [&](Point mm) {
      return Point{o.x + mm.x * zoom, o.y - mm.y * zoom};
    };
    // The number's box (above its point) on the sheet.
    const auto fits = [&](Point c) {
      return c.x - w / 2 >= 0 && c.x + w / 2 <= sheet.width_mm() &&
             c.y - 2.2 * h >= 0 && c.y - 1.2 * h <= sheet.height_mm();
    };
    Point c = page(l.mm);
    if (!fits(c)) {
      // Off the sheet (its end runs far beyond it near the equator):
      // at the point of its line nearest to that end where it fits.
      double best = 1e300;
      for (const Point& p : traced.Points(l.role, l.value)) {
        const Point q = page(p);
        const double d = std::hypot(q.x - c.x, q.y - c.y);
        if (fits(q) && d < best) {
          best = d;
          c = q;
        }
      }
    }
    sheet.Text({c.x - w / 2, c.y - 2.2 * h}, l.text, h);
  }
  return true;
}

}  // namespace lumtar::dials
