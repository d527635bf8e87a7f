#pragma once

// The compressed dial as the rest of the program sees it.
//
// Units and frame: mm from O on the face, x right, y up as seen from in
// front, the planar dials' axes (compressed_dial.h); degrees.
// Valid range: the years 1300..2500 of astro/; a rod not parallel to the
// face; the parameters within app/value_ranges.h.
// Accuracy: every line within 0.1 mm of the simulated shadow
// (CompressedVerify.EveryLineWithinATenthOfAMillimetre in
// tests/dials/compressed_dial_test.cpp).
// Method: the dial as a projection of an equatorial ring along the rod
// (De Zonnewijzerkring; F. de Vries, 2003), the analemmatic formulas of
// R. Bailey (2002), and the two-point azimuthal map projection of Snyder
// and Voxland, USGS Professional Paper 1453 (1989)
// (docs/compressed-dial.md).

#include "dials/compressed/compressed_dial.h"
