#pragma once

#include <string>

#include "texts/language.h"

namespace lumtar::terrain {

// "Cannot find solution!" followed by the digit of the step that failed:
// 0 reading a grid, 1 reading a profile file.
std::string ConversionFailedMessage(int step, texts::Language language);

}  // namespace lumtar::terrain
