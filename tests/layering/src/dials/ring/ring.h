#pragma once
#include "dials/kit/k.h"
#include "dials/ring/inner.h"
