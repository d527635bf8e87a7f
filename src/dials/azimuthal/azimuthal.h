#pragma once

// The azimuthal dials as the rest of the program sees them: drawer, plot
// writer and shadow simulator.

#include "dials/azimuthal/azimuthal_dial.h"
#include "dials/azimuthal/azimuthal_simulator.h"
