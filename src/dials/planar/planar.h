#pragma once

// The planar dials ('h', 'v', 'i', plain and umbrella) as the rest of the
// program sees them: the drawer, plot writer and shadow simulator, the
// sun's-shadow preview and the hour-line angle table.

#include "dials/planar/hour_line_angles.h"
#include "dials/planar/planar_dial.h"
#include "dials/planar/planar_simulator.h"
#include "dials/planar/shadow_point.h"
