#pragma once

// The planar dials ('h', 'v', 'i', plain and umbrella) as the rest of the
// program sees them: the drawer, plot writer and shadow simulator, the
// sun's-shadow preview, the hour-line angle table and the umbrella
// checks the parameter page shares.
//
// Units and frame: the coordinate list in mm at true size from the gnomon
// foot O, x to the right, y up on the face seen from in front; drawings in
// device units from the target's top-left corner, y down
// (planar_frame.h); angles in degrees, azimuths 0 south, west positive,
// longitudes west positive.
// Valid range: the years 1300..2500 of astro/; latitude, wall declination,
// inclination and gnomon within the ranges app/value_ranges.h checks.
// Accuracy: every line family within 0.05 mm of the 3-D simulator's shadow
// of the nodus on six dials of both hemispheres
// (VerifyCoordinateList.EveryFamilyWithinFiveHundredthsOfAMillimetre in
// tests/app/verify_test.cpp); a chord strays at most 0.035 mm from its
// curve at the drawn size.
// Method: derived here: the shadow of the nodus is the central projection
// of the sun's direction through the nodus onto the face (planar_geometry.h);
// the plain inclining dial is the horizontal dial of the equivalent latitude
// and time shift of its plane; the simulator intersects the shadow ray with
// the face in 3-D (planar_simulator.h).

#include "dials/planar/hour_line_angles.h"
#include "dials/planar/planar_construction.h"
#include "dials/planar/planar_dial.h"
#include "dials/planar/planar_simulator.h"
#include "dials/planar/shadow_point.h"
