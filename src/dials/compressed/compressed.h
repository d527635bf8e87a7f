#pragma once

// The compressed dial as the rest of the program sees it.

#include "dials/compressed/compressed_dial.h"
