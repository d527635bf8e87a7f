#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumtar::cli {

// lumtar-cli verify [--settings FILE] [--set NAME=VALUE ...] [--coords FILE]
// [--tolerance MM] [--json]
// Checks the coordinate list of the model's construction (its own, or the
// one of --coords) against the shadows its dial family's 3-D simulator
// casts for the real sun, and reports per line family the largest distance
// in mm. Returns 0 when every distance is within the tolerance (default
// 0.1 mm), 1 when one exceeds it, 2 for bad input (arguments, a list that
// is not well-formed, a list naming no time or date, a construction that
// cannot be made or has no simulator).
int RunVerifyCommand(const std::vector<std::string>& args, std::ostream& out,
                     std::ostream& err);

}  // namespace lumtar::cli
