#pragma once

// The cylinder dials (hat dial, radial-gnomon cylinder dial) as the rest
// of the program sees them.

#include "dials/cylinder/cylinder_dial.h"
#include "dials/cylinder/hat_dial.h"
#include "dials/cylinder/radial_cylinder.h"
