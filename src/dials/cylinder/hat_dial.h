#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dials/cylinder/cylinder_hours.h"
#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The hat dial: a vertical cylinder whose horizontal gnomon of length
// G = ShepherdGnomon stands at the top of the mantle and is turned to the
// sun's azimuth; the tip's shadow falls on the mantle straight below the
// gnomon at G tan(altitude).
//
// Frame (millimetres on the unrolled mantle, true size): the origin O is
// the point of the top line below the gnomon turned to the south (to the
// north at southern sites, where the axis is centred on north); x runs to
// the right along the mantle as seen from outside (east of the centre
// azimuth in the north, west of it in the south), y up, so every shadow
// lies at y <= 0. One degree of azimuth is S / 360 mm, S the
// circumference.

struct HatGeometry {
  double circumference_mm = 0;  // S, cut to 300
  bool axis_cut = false;        // S was longer than 300 mm
  double gnomon_mm = 0;         // G
  double shadow_max_mm = 0;     // length of the shadow axis drawn
  bool too_tall = false;        // the dial was cut to the available height
  bool south = false;           // centred on north
  double MmPerDegree() const { return circumference_mm / 360; }
};

// The geometry for a page that leaves `available_mm` below the top line:
// the shadow axis is G tan(hmax) x 1.05 with hmax the highest noon
// altitude (90 - |latitude| + obliquity; 90 within the tropics), cut to
// the available height (too_tall). A circumference of 0 gives 0.
HatGeometry MakeHatGeometry(const model::Model& model, double available_mm);

// The longest gnomon, in whole millimetres, whose shadow axis fits
// `available_mm`; none where not even a gnomon of 1 mm fits (the noon sun
// at or next to the zenith, whose shadow has no end).
std::optional<int> LongestHatGnomon(const model::Model& model,
                                    double available_mm);

// The horizontal axis angle a of a sun azimuth (degrees, -180..180): -A in
// the north; in the south 180 - A for A >= 0 and -A - 180 otherwise.
double HatAxisAngle(double azimuth_deg, bool south);
// The azimuth written at axis angle a (the inverse of HatAxisAngle).
double HatAzimuthOfAxis(double a, bool south);

// Where the shadow of the sun (altitude, azimuth) falls in the frame, and
// whether it is on the drawn dial (altitude > 0 and shadow shorter than
// the axis); the margin crosses zero at those edges.
struct HatPoint {
  Point mm;
  double margin;
};
HatPoint HatShadowPoint(const HatGeometry& g, double altitude_deg,
                        double azimuth_deg);
// The same for a sun given by its direction in the horizon (altitude and
// azimuth from its components, the shadow length from up / horizontal).
HatPoint HatShadowOfSun(const HatGeometry& g, const HourLineSample& sun);

// The zodiac date lines (solar longitudes 90, 120, ..., 270 degrees, or
// 90, 180, 270 with ThreeDateLines): their declinations and the Wingdings
// letters of the signs that begin on each.
struct ZodiacLine {
  double longitude_deg;
  double declination_deg;
  std::string glyphs;  // one or two letters, "^" Aries .. "i" Pisces
};
std::vector<ZodiacLine> ZodiacDateLines(const model::Model& model);

// The hour families the cylinder dials draw, in drawing order: the
// mean-time family (HourLinesMeanTime), temporal, clock, Babylonian and
// Italian hours, each only when asked for and allowed. The temporal range
// is cut to 0..12 and the hour systems are left out beyond 65 degrees of
// latitude, with the messages when `tell` is set.
std::vector<HourFamilySpec> CylinderHourFamilies(const model::Model& model,
                                                 platform::Ui& ui, bool tell);

// True when the dial cannot be built: temporal hours beyond 65 degrees.
bool CylinderTemporalRefused(const model::Model& model);

// Traces every line of the hat dial into `pen` in the frame above: the
// azimuth grid and frame, the altitude scale (ShowAltitudeLines), the
// date lines and the hour families. Returns the hour numbers and the
// zodiac glyph places.
struct HatLabels {
  std::vector<LineLabel> hours;
  std::vector<LineLabel> glyphs;  // text: Wingdings letters
};
HatLabels TraceHatDial(const model::Model& model, const HatGeometry& g,
                       const std::vector<HourFamilySpec>& families,
                       PenSink& pen);

// The shadow simulator: the instrument in 3-D (cylinder of circumference
// S, gnomon of length G radial at the top, turned to the sun's azimuth),
// the tip's shadow ray intersected with the mantle.
SimulatedMark HatShadow(const model::Model& model, const SunMoment& sun);

// The header of the coordinate list: dial, site, gnomon, circumference,
// shadow axis, and the frame (origin and axes). Lines end with CR LF.
std::string HatCoordinateHeader(const model::Model& model,
                                const HatGeometry& g);

}  // namespace lumtar::dials
