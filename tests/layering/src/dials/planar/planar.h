#pragma once
#include "dials/kit/k.h"
