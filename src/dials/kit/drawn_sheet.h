#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dials/kit/shadow_simulator.h"

namespace lumtar::dials {

// The drawing as its maker has it: the coordinate list's header lines and
// its named lines (points in the list's frame). Views into the caller's
// list, valid for the call they are given to.
struct DrawnLine {
  std::string_view name;
  const std::vector<Point>* points = nullptr;
};
struct DrawnSheet {
  std::vector<std::string_view> header;
  std::vector<DrawnLine> lines;
};

// A simulator bound to what it needs beyond the model and the moment.
using ShadowCaster =
    std::function<SimulatedMark(const model::Model&, const SunMoment&)>;

// An instrument set up as its maker sets it from the drawing (the ring
// dial's pin hole, placed in its drawn slot for the date): `cast` reads
// nothing from the construction that the sheet does not give. `note` says
// what the sheet lacked and was taken from the construction instead
// (empty when the sheet gave everything).
struct SheetInstrument {
  ShadowCaster cast;
  std::string note;
};
using SheetSetUp = SheetInstrument (*)(const model::Model& model,
                                       const DrawnSheet& sheet);

}  // namespace lumtar::dials
