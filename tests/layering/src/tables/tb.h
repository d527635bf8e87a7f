#pragma once
// Sideways: tables beside dials.
#include "dials/kit/k.h"
