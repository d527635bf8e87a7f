#pragma once

// The dials read by the sun's altitude as the rest of the program sees
// them: the shepherd's dial and the Hidokei, the quadrants (with Gunter's)
// and the Habermel dials.
//
// Units and frame: mm at true size; the shepherd's dial and the Hidokei on
// the unrolled mantle or the unfolded faces, x along the month axis
// (altitude_dials.h); the quadrants from the apex, x along the sighting
// edge (quadrant.h); the Habermel disc from its centre (habermel_dials.h).
// Degrees, azimuth 0 south, west positive.
// Valid range: the years 1300..2500 of astro/; temporal hours refused
// beyond 65 degrees of latitude; the parameters within app/value_ranges.h.
// Accuracy: the drawn lines within 0.1 mm of the instruments simulated
// under the real sun, and chords within 0.05 mm of their curve:
//   AltitudeDialSimulators.DrawnLinesMatchTheInstrumentUnderTheRealSun,
//   AltitudeDialLines.ChordsStayWithinTheToleranceOfTheCurve
//   (tests/dials/altitude_dials_test.cpp),
//   QuadrantVerify.EveryDrawnLineLiesOnThePlumbLineOfTheRealSun,
//   HabermelVerify.TenSitesWithinATenthOfAMillimetre.
// Method: the shadow of a gnomon of length G at altitude h falls G tan(h)
// below it (shepherd's dial), H / tan(h) from the edge (Hidokei), derived
// here; Gunter's quadrant after E. Gunter, The Description and Use of the
// Sector, the Cross-staffe and other Instruments (London 1623), book 2;
// the Habermel dials after Macmillan Hunter, "A modern altitude sundial after
// Erasmus Habermel" (docs/habermel-altitude-dials.md).

#include "dials/altitude/habermel_dials.h"
#include "dials/altitude/quadrant.h"
#include "dials/altitude/shepherd_hidokei.h"
