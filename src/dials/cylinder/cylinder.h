#pragma once

// The cylinder dials (hat dial, radial-gnomon cylinder dial) as the rest
// of the program sees them.
//
// Units and frame: mm at true size on the unrolled mantle, x to the right
// as seen from outside, y up, the shadows at y <= 0 (hat_dial.h,
// radial_cylinder.h); degrees, azimuth 0 south, west positive.
// Valid range: the years 1300..2500 of astro/; the parameters within
// app/value_ranges.h.
// Accuracy: the lines within 0.05 mm of the simulated shadow
// (HatDial.LinesLieOnTheSimulatedShadow in tests/dials/hat_dial_test.cpp,
// RadialCylinderDial.LinesLieOnTheSimulatedShadow); the curve tracer's
// chords within 0.03 mm of the curve (CurveTracer tests there).
// Method: derived here: the tip's shadow falls G tan(h) below a
// horizontal gnomon turned to the sun (hat dial); the radial rod's tip
// shadow is the intersection of the sun ray with the cylinder.

#include "dials/cylinder/cylinder_dial.h"
#include "dials/cylinder/hat_dial.h"
#include "dials/cylinder/radial_cylinder.h"
