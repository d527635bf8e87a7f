#pragma once

#include "dials/kit/shadow_simulator.h"
#include "model/model.h"

namespace lumtar::dials {

// The azimuthal dials ('a') as instruments in 3-D, for the second opinion
// on their drawings.
//
// Space: unit vectors in (south, west, up); the sun is the unit vector of
// the moment's altitude and azimuth. The disc lies level with the pointer
// (or the dome) standing at its centre O.
//
// Pointer: a vertical rod from O to its tip P. The shadow of the tip is
// where the ray from P away from the sun meets the disc's plane; the line
// from O to it is the rod's shadow, which gives the direction the time is
// read in. The sheet lies with its top to the south: sheet x is west, y
// is south.
// Dome (the horizontoscope): the sun is seen reflected, from far above, at
// the point of the dome whose normal halves the angle between the sun and
// the vertical; its direction from O is read. The sheet lies with its top
// to the north: sheet x is east, y north.
//
// The distance from O along that direction is the disc's engraved scale:
// the date circle of the moment's day (or, marking the zodiac, of the
// sun's declination), or the altitude circle of the sun's altitude:
// equal distances, the dome's circles, the stereographic scale (the point
// of the sun on a sphere of radius R about O seen from the sphere's lowest
// point, where that line meets the disc) or the orthographic scale (the
// sun's point on that sphere dropped plumb onto the disc).
//
// No mark is read with the sun at or below the horizon, or within 1 degree
// of the zenith, where the shadow is too short to show a direction. The
// mark is in millimetres from O on the sheet, x right, y up: the frame of
// the coordinate list.
SimulatedMark AzimuthalShadow(const model::Model& model, const SunMoment& sun);

}  // namespace lumtar::dials
