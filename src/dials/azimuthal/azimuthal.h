#pragma once

// The azimuthal dials as the rest of the program sees them: drawer, plot
// writer and shadow simulator.
//
// Units and frame: mm at true size from the disc's centre (the pointer
// foot), x to the right, y up; a sun at azimuth A is marked in the
// direction (-sin A, -cos A) (azimuthal_construction.h); degrees, azimuth
// 0 south, west positive.
// Valid range: the years 1300..2500 of astro/; the sun below 89 degrees of
// altitude; the parameters within app/value_ranges.h.
// Accuracy: every line within 0.1 mm of the simulated shadow
// (AzimuthalVerify.EveryLineWithinATenthOfAMillimetre in
// tests/dials/azimuthal_dial_test.cpp); chords within 0.04 mm of their
// curve (kAzimuthalChordMm).
// Method: derived here: the mark lies in the sun's azimuth at the radius
// of its date or altitude scale; the simulator casts the pointer's shadow
// (or the dome's reflection) onto the level disc in 3-D.

#include "dials/azimuthal/azimuthal_dial.h"
#include "dials/azimuthal/azimuthal_simulator.h"
