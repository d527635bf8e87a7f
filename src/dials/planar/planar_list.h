#pragma once

#include <string>

#include "dials/planar/planar_construction.h"
#include "model/model.h"

namespace lumtar::dials {

// The header of a planar dial's coordinate list (kit/coordinate_list.h):
// the dial, the site, the gnomon, the foot point of the polar style with
// the style data, the sunshine period and the hour-line angle table of
// plain dials. UTF-8, lines ended by CR LF.
std::string CoordinateListHeader(const model::Model& model,
                                 const PlanarConstruction& construction);

}  // namespace lumtar::dials
