#pragma once
#include "texts/t.h"
