#pragma once

#include <optional>
#include <string_view>

namespace lumtar::terrain {

// A real number written with "." or "," as its decimal mark (an optional
// sign, an exponent allowed), with nothing around it but blanks and tabs.
// Never reads the process's locale. nullopt for anything else, and for
// values that are not finite.
std::optional<double> ParseLocalNumber(std::string_view text);

}  // namespace lumtar::terrain
