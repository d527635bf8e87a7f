#pragma once

#include <optional>
#include <string>

#include "model/model.h"

namespace lumtar::app {

// Why the construction shows no line of the sun, when it shows none: the
// face (or the rod of a dial with a rod) is turned away from the sun, so
// no line of a time or a date falls on its sheet. nullopt when at least
// one such line is drawn, or for a family without a coordinate list (it
// is not checked). The lines are those its coordinate list names, at the
// entered sizes; nothing is written and nothing asked.
std::optional<std::string> NoSunLinesReason(const model::Model& model);

}  // namespace lumtar::app
