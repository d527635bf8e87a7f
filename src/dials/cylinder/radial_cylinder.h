#pragma once

#include <string>
#include <vector>

#include "dials/cylinder/cylinder_hours.h"
#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"

namespace lumtar::dials {

// The radial-gnomon cylinder dial: a vertical cylinder of radius R =
// CylinderRadius carries a horizontal rod of length G2 = CylinderGnomon
// (to the nearest 0.01 mm) sticking out radially towards the azimuth D =
// WallDeclination; the shadow of the rod's tip falls on the mantle.
//
// Frame (millimetres on the unrolled mantle, true size): the origin O is
// the rod's foot on the mantle, at the level of the tip; x runs to the
// right along the mantle as seen from outside (towards smaller azimuths,
// east of the rod when it points south), y up, so the shadows lie at
// y <= 0. The drawing multiplies the frame by Zoom.

struct RadialGeometry {
  double radius_mm = 0;        // R
  double rod_mm = 0;           // G2
  double rod_azimuth_deg = 0;  // D, 0 south, west positive
  double tangent_deg = 0;      // tau = arccos(R / (R + G2))
  // The rod's direction: sine and cosine of D; the sine of tau.
  double sin_rod = 0, cos_rod = 1;
  double sin_tangent = 0;
};

RadialGeometry MakeRadialGeometry(const model::Model& model);

// The shadow of the tip for the sun (altitude, azimuth): with f = A - D in
// -180..180 and s = sin f (R + G2) / R, the central angle from the foot is
// m = sign(f) (|arcsin s| - |f|) and x = m R; the depth below the tip is
// sin m R tan h / sin f = ((R + G2) cos f - R cos(arcsin s)) tan h (G2 tan h
// at f = 0), the horizontal run from the tip to the mantle times tan h. The
// point exists when |f| <= 90 - tau and lies on the drawing when the sun is
// above the horizon (and below 89 degrees); the margin crosses zero at
// those edges. Where the margin is not positive only the margin is given
// (the point is not drawn and is left undefined). The bound is positive
// wherever the point is visible and moves by at most the angle the sun's
// direction moves.
CurveSample RadialShadowPoint(const RadialGeometry& g, double altitude_deg,
                              double azimuth_deg);
// The same for the sun's direction given by its components in the
// horizon, up, west and south (any common positive scale; `horizontal` is
// the length of (west, south)), with its altitude in degrees: f, sin f and
// tan h come from the components without an azimuth.
CurveSample RadialShadowOfDirection(const RadialGeometry& g,
                                    double altitude_deg, double up, double west,
                                    double south, double horizontal);

// Traces every line into `pen` in the frame above: the date lines and the
// hour families (CylinderHourFamilies). Returns the hour numbers.
std::vector<LineLabel> TraceRadialDial(
    const model::Model& model, const RadialGeometry& g,
    const std::vector<HourFamilySpec>& families, PenSink& pen);

// The shadow simulator: cylinder, rod and tip in 3-D; the tip's shadow ray
// intersected with the mantle. No mark when the sun is below the horizon,
// when the ray misses the cylinder (sun behind it) or when the cylinder
// shades the tip.
SimulatedMark RadialCylinderShadow(const model::Model& model,
                                   const SunMoment& sun);

// The header of the coordinate list: dial, site, rod azimuth, radius and
// rod length. Lines end with CR LF.
std::string RadialCoordinateHeader(const model::Model& model,
                                   const RadialGeometry& g);

}  // namespace lumtar::dials
