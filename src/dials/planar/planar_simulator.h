#pragma once

#include "dials/kit/shadow_simulator.h"
#include "model/model.h"

namespace lumtar::dials {

// The planar dials ('h', 'v', 'i', plain and umbrella) as instruments in
// 3-D, for the second opinion on their drawings.
//
// Space: unit vectors in (south, west, up). The sun is the unit vector of
// the moment's altitude and azimuth. The face is the plane through the
// gnomon foot O whose outward normal has azimuth D and altitude 90 - i:
// 'h' i = 0, D = 0; 'v' i = 90, D = WallDeclination; 'i' i = Inclination,
// D = WallDeclination. Its axes: x horizontal, to the right of someone
// facing the plane (east on a south wall and on a horizontal dial); y up
// the slope (north on a horizontal dial).
//
// Plain dials: the nodus stands at height g above O along the normal.
// Umbrella dials: a rod of length g from O carries at its tip a disk of
// radius r * g perpendicular to the rod (r = UmbrellaDiskRatio); the rod
// stands along the normal on horizontal and vertical faces and plumb on an
// inclined face. The time is read at the rim point of the disk's shadow on
// the side away from the sun, in the plane of rod and sun (a negative r
// gives the rim point on the sun's side).
//
// g is the gnomon height the drawing is made at: GnomonHeight times Zoom
// (Zoom kept within 1/64..64, 1 when unset), rounded to 0.01 mm, at least
// 5 mm. The mark is the point where the ray from the nodus (or rim point)
// away from the sun meets the face, in millimetres from O in the face's
// axes: the frame of the coordinate list. No mark is cast when the sun is
// at or below the horizon, behind the face, or along the umbrella rod.
SimulatedMark PlanarShadow(const model::Model& model, const SunMoment& sun);

// The gnomon height g of the drawing, in mm (see above).
double PlanarDrawnGnomonMm(const model::Model& model);

}  // namespace lumtar::dials
