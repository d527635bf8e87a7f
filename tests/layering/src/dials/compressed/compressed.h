#pragma once
// Allowed: the compressed dial builds on the planar family.
#include "dials/planar/planar.h"
