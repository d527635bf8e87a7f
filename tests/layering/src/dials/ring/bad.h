#pragma once
// Sideways: a family includes another family.
#include "dials/planar/planar.h"
