#pragma once

// The mean-time dial as the rest of the program sees it.

#include "dials/mean_time/mean_time_dial.h"
