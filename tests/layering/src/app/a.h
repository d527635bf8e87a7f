#pragma once
#include "dials/ring/ring.h"
// An inner file of a family from outside it.
#include "dials/ring/inner.h"
