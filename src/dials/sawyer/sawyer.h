#pragma once

// The Sawyer decliner and the Peaucellier dial as the rest of the program
// sees them.
//
// Units and frame: mm from O, x to the right, y up (sawyer_decliner.h,
// peaucellier_dial.h); degrees.
// Valid range: the years 1300..2500 of astro/; the parameters within
// app/value_ranges.h.
// Accuracy: every line within 0.1 mm of the simulated shadow
// (SawyerPeaucellier.EveryLineWithinATenthOfAMillimetre in
// tests/dials/sawyer_peaucellier_test.cpp).
// Method: the Sawyer decliner as the development of a cone about an axis
// parallel to the earth's (derived here, sawyer_decliner.h; see
// docs/sawyer-decliner.md); the Peaucellier dial as the inversion
// x' = U^2 / x of an azimuth dial (A. Peaucellier, 1864;
// docs/peaucellier-dial.md).

#include "dials/sawyer/sawyer_peaucellier.h"
