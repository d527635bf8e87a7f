#pragma once

// The ring dials as the rest of the program sees them.

#include "dials/ring/ring_dial.h"
