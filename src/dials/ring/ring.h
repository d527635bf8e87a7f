#pragma once

// The ring dials as the rest of the program sees them.
//
// Units and frame: mm at true size on the unrolled inner band
// (ring_geometry.h); degrees.
// Valid range: the years 1300..2500 of astro/; the parameters within
// app/value_ranges.h.
// Accuracy: every line within 0.1 mm of the light spot of the simulated
// ring (RingVerify.EveryLineOnTheSimulatedSpot in
// tests/dials/ring_dial_test.cpp); chords within 0.02 mm of the curve.
// Method: the inscribed-angle theorem (docs/ring-dial.md): a ray of
// altitude h through the pin hole meets the ring 2h of central angle
// beyond the point a horizontal ray would meet; the simulator traces the
// ray through the hole to the band in 3-D.

#include "dials/ring/ring_dial.h"
