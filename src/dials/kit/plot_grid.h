#pragma once

#include <optional>

#include "dials/kit/construction_io.h"
#include "platform/ui.h"
#include "texts/language.h"

namespace lumtar::dials {

// The width of the plot's grid of coordinates in mm, as the request says
// or, with PlotGrid::kAsk, as the user answers the grid question (a decimal
// comma reads as a point). nullopt for no grid; a width that cannot be read
// or is below 1 mm gives 10 mm.
std::optional<double> PlotGridWidth(const PlotRequest& request,
                                    texts::Language language, platform::Ui& ui);

}  // namespace lumtar::dials
