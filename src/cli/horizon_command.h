#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lumtar::cli {

// lumtar-cli horizon GRID.asc [GRID2.asc] [--lat --lon] [--pedestal M]
//   [--min-distance M] [--max-distance KM] [-o PROFILE.ele] [--json]
// `progress_terminal`: whether the error stream is a terminal that shows a
// progress line.
int RunHorizonCommand(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& err, bool progress_terminal = false);

}  // namespace lumtar::cli
