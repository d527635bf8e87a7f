// The ring dial in 3-D for `lumtar-cli verify` and the window's "Sun's
// shadow", and the placement of its marks on the drawing.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

#include "astro/decimal_chars.h"
#include "dials/kit/vec3.h"
#include "dials/ring/ring_dial.h"
#include "dials/ring/ring_lines.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

constexpr double kRad = std::numbers::pi / 180;

// Vectors (kit/vec3.h) in the ring's axes: x along the ring's plane, y
// along its axis, z up.

// The ring: centre at the origin, axis along y, its plane spanned by x
// (horizontal, towards the side of the pin hole) and z (up).
struct Ring {
  double radius;
  double hole_deg;      // the pin hole's angle from the top point
  double hole_axis_mm;  // the pin hole's place across the band
};

struct Hit {
  bool ok = false;
  double theta = 0;    // arc angle of the spot from the top point, radians
  double axis_mm = 0;  // the spot's place across the band
};

// The ray from the sun (altitude `a`, and `turn` out of the ring's plane
// about the vertical) through the pin hole, to where it meets the inner
// cylinder again.
Hit Trace(const Ring& ring, double a_deg, double turn_deg) {
  const double a = a_deg * kRad, turn = turn_deg * kRad;
  const Vec sun{std::cos(a) * std::cos(turn), std::cos(a) * std::sin(turn),
                std::sin(a)};
  const Vec u{-sun.x, -sun.y, -sun.z};
  const Vec p{ring.radius * std::sin(ring.hole_deg * kRad), ring.hole_axis_mm,
              ring.radius * std::cos(ring.hole_deg * kRad)};
  // |(p + t u) projected on the ring's plane|^2 = R^2, with p on the
  // cylinder: t (t (ue^2 + uz^2) + 2 (pe ue + pz uz)) = 0.
  const double qa = u.x * u.x + u.z * u.z;
  const double qb = 2 * (p.x * u.x + p.z * u.z);
  Hit h;
  if (!(qa > 1e-18)) return h;
  const double t = -qb / qa;
  if (!(t > 1e-9)) return h;  // the ray leaves the ring at the hole
  const Vec s{p.x + t * u.x, p.y + t * u.y, p.z + t * u.z};
  double theta = std::atan2(-s.x, s.z);
  if (theta < 0) theta += 2 * std::numbers::pi;
  h.ok = true;
  h.theta = theta;
  h.axis_mm = s.y;
  return h;
}

// The sun's altitude at its upper transit, from its direction: the
// hour-angle-0 vector of the equator frame turned into the horizon frame.
double TransitAltitude(double latitude, double declination) {
  const double phi = latitude * kRad, dec = declination * kRad;
  // Towards the meridian's south point (x), east (y) and up (z).
  const double x =
      std::sin(phi) * std::cos(dec) - std::cos(phi) * std::sin(dec);
  const double z =
      std::cos(phi) * std::cos(dec) + std::sin(phi) * std::sin(dec);
  return std::atan2(z, std::fabs(x)) / kRad;
}

}  // namespace

namespace {

// The pin hole's angle from the top point for the day: where the ring
// has it (the fixed ring's holes, the movable hole's slot). None when the
// hole has no place for that declination.
using HoleAngle =
    std::function<std::optional<double>(const RingGeometry&, double)>;

SimulatedMark CastRing(const model::Model& m, const SunMoment& sun,
                       const HoleAngle& hole_at) {
  SimulatedMark mark;
  if (!(sun.altitude_deg > 0)) return mark;
  if (!(m.parameters.RingDiameter > 0) || !(m.parameters.RingWidth > 0))
    return mark;
  const RingGeometry g = MakeRingGeometry(m);
  // The scale counts declinations of the north; a southern site reads it
  // with the sign turned.
  double dec = g.southern ? -sun.declination_deg : sun.declination_deg;
  // A date line at the solstice may name its declination rounded up.
  if (std::fabs(dec) > g.epsilon + 0.001) return mark;
  dec = std::clamp(dec, -g.epsilon, g.epsilon);
  const RingBand& band = g.BandFor(dec);

  const std::optional<double> hole_deg = hole_at(g, dec);
  if (!hole_deg) return mark;
  Ring ring{g.Radius(), *hole_deg, 0};

  const double track = band.Y(dec) - band.top_mm;
  Hit hit;
  if (g.correction == 1) {
    // The pin hole at its own declination; the ring turned until the spot
    // lies on the day's track.
    ring.hole_axis_mm = band.Y(band.hole_declination) - band.top_mm;
    const double want = std::fabs(track - ring.hole_axis_mm);
    const auto lateral = [&](double turn) {
      const Hit h = Trace(ring, sun.altitude_deg, turn);
      return h.ok ? std::fabs(h.axis_mm - ring.hole_axis_mm) : -1.0;
    };
    double lo = 0, hi = -1;
    if (want > 1e-9) {
      for (double turn = 0.5; turn < 90; turn += 0.5) {
        if (lateral(turn) >= want) {
          hi = turn;
          break;
        }
        lo = turn;
      }
      if (hi < 0) {
        if (!(lateral(89.9999999) >= want)) return mark;
        hi = 89.9999999;
      }
      for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        (lateral(mid) >= want ? hi : lo) = mid;
      }
    } else {
      hi = 0;
    }
    hit = Trace(ring, sun.altitude_deg, hi);
    if (!hit.ok) return mark;
    // Turned the other way when the track lies on the other side.
    const double side = track >= ring.hole_axis_mm ? 1 : -1;
    hit.axis_mm =
        ring.hole_axis_mm + side * std::fabs(hit.axis_mm - ring.hole_axis_mm);
  } else {
    // The pin hole on the day's track, the ring turned to the sun.
    ring.hole_axis_mm = track;
    hit = Trace(ring, sun.altitude_deg, 0);
    if (!hit.ok) return mark;
  }
  const double x = g.Radius() * hit.theta;
  if (x > g.Length() + 1e-9) return mark;
  mark.cast = true;
  mark.mm = {x, band.top_mm + hit.axis_mm};
  mark.part = static_cast<int>(&band - g.bands.data());
  return mark;
}

// The place along the ring where a drawn slot crosses the height `y`:
// between the two points of the first segment that spans it. None where
// the slot does not reach y.
std::optional<double> SlotPlace(const std::vector<Point>& slot, double y) {
  for (std::size_t k = 0; k + 1 < slot.size(); ++k) {
    const Point a = slot[k], b = slot[k + 1];
    if (y < std::min(a.y, b.y) - 1e-9 || y > std::max(a.y, b.y) + 1e-9)
      continue;
    if (std::fabs(b.y - a.y) < 1e-12) return 0.5 * (a.x + b.x);
    return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
  }
  return std::nullopt;
}

// The number after `prefix` at the start of a header line (the list's
// "." decimals), or none.
std::optional<double> NumberAfter(std::string_view line,
                                  std::string_view prefix) {
  if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = line.substr(prefix.size());
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  double v = 0;
  const auto [end, ec] =
      astro::DoubleFromChars(rest.data(), rest.data() + rest.size(), v);
  if (ec != std::errc() || end == rest.data()) return std::nullopt;
  return v;
}

}  // namespace

SimulatedMark RingShadow(const model::Model& m, const SunMoment& sun) {
  return CastRing(
      m, sun, [&](const RingGeometry& g, double dec) -> std::optional<double> {
        if (!g.noon_straight) return g.hole_deg;
        // The hole moved along the ring by twice the day's
        // noon altitude below the band's largest.
        const RingBand& band = g.BandFor(dec);
        return g.hole_deg +
               2 * (band.max_noon_altitude -
                    TransitAltitude(std::fabs(m.parameters.Latitude), dec));
      });
}

SheetInstrument RingFromSheet(const model::Model& m, const DrawnSheet& sheet) {
  SheetInstrument out;
  if (!m.options.OneHourLineBand) {
    // The fixed ring's holes stand where it is made: the hole position of
    // the data line.
    out.cast = &RingShadow;
    return out;
  }
  // The movable hole: set in the drawn slot at the day's track across the
  // band, the strip lying below the band by the header's shift.
  std::optional<double> shift;
  for (const std::string_view line : sheet.header)
    for (const texts::Language lang :
         {texts::Language::kEnglish, texts::Language::kGerman}) {
      std::string_view note =
          texts::RawText(texts::kRingPinHoleScaleNote, lang);
      while (!note.empty() && note.back() == ' ') note.remove_suffix(1);
      if (!shift) shift = NumberAfter(line, note);
    }
  const std::vector<Point>* slot = nullptr;
  for (const DrawnLine& l : sheet.lines)
    if (l.name == kRingSlotName && l.points != nullptr) slot = l.points;
  if (!shift || slot == nullptr || slot->size() < 2) {
    out.cast = &RingShadow;
    out.note =
        "the list gives no pin hole slot (or not its place below the band): "
        "the hole set where the construction puts it";
    return out;
  }
  out.cast = [points = *slot, dy = *shift](const model::Model& model,
                                           const SunMoment& sun) {
    return CastRing(
        model, sun,
        [&](const RingGeometry& g, double dec) -> std::optional<double> {
          const auto x = SlotPlace(points, g.BandFor(dec).Y(dec) + dy);
          if (!x || !(g.Radius() > 0)) return std::nullopt;
          return *x / g.Radius() / kRad;
        });
  };
  return out;
}

std::optional<Point> RingMarkPlace(const model::Model& m,
                                   const DrawTarget& target, Point mm) {
  if (target.width < 1 || target.height < 1) return std::nullopt;
  if (!(m.parameters.RingDiameter > 0) || !(m.parameters.RingWidth > 0))
    return std::nullopt;
  const RingGeometry g = MakeRingGeometry(m);
  if (mm.x < -1e-6 || mm.x > g.Length() + 1e-6) return std::nullopt;
  bool on_band = false;
  for (const RingBand& b : g.bands)
    on_band = on_band ||
              (mm.y >= b.top_mm - 1e-6 && mm.y <= b.top_mm + b.width_mm + 1e-6);
  if (!on_band) return std::nullopt;
  const RingSheet s = MakeRingSheet(m, target, g);
  return Point{s.X(mm.x), s.Y(mm.y)};
}

}  // namespace lumtar::dials
