#pragma once
#include "model/m.h"
