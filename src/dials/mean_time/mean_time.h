#pragma once

// The mean-time dial as the rest of the program sees it.
//
// Units and frame: the planar dials' (mm from O, x right, y up on the face
// seen from in front; mean_time_dial.h); degrees.
// Valid range: the years 1300..2500 of astro/; the parameters within
// app/value_ranges.h.
// Accuracy: every line within 0.1 mm of the simulated shadow of the cone
// (MeanTimeVerify.EveryLineWithinATenthOfAMillimetre in
// tests/dials/mean_time_dial_test.cpp).
// Method: the cone's tip as nodus, its shadow bounded by the two planes
// through the sun ray that touch the cone (J. Carmichael and others,
// "Conical gnomon advantages", 2006; docs/mean-time-cone-dial.md); the
// figure-eight lines are the planar dial's mean-time lines.

#include "dials/mean_time/mean_time_dial.h"
