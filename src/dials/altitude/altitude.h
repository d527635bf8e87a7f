#pragma once

// The dials read by the sun's altitude as the rest of the program sees
// them: the shepherd's dial and the Hidokei, the quadrants (with Gunter's)
// and the Habermel dials.

#include "dials/altitude/habermel_dials.h"
#include "dials/altitude/quadrant.h"
#include "dials/altitude/shepherd_hidokei.h"
