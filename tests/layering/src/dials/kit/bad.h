#pragma once
// The kit includes a family.
#include "dials/ring/ring.h"
