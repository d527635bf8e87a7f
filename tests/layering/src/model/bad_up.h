#pragma once
// Up: the base includes the dials.
#include "dials/kit/k.h"
