#pragma once

// The Sawyer decliner and the Peaucellier dial as the rest of the program
// sees them.

#include "dials/sawyer/sawyer_peaucellier.h"
