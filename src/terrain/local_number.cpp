/*
 * Parses a number whose decimal mark may be "." or "," without touching the locale: it trims
 * blanks, copies the text into a fixed buffer with the mark turned into ".", and hands that buffer
 * to a converter that must consume all of it.
 */
#include "terrain/local_number.h"

#include <charconv>
#include <cmath>

#include "astro/decimal_chars.h"

namespace lumtar::terrain {
namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

std::optional<double> ParseLocalNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // Longer texts could not fit the 64-byte buffer.
  if (text.empty() || text.size() > 64) return std::nullopt;
  char buffer[64] = {};
  std::size_t n = 0;
  bool mark_seen = false;
  for (char c : text) {
    if (c == ',' || c == '.') {
      if (mark_seen) return std::nullopt;
      mark_seen = true;
      c = '.';
    }
    buffer[n++] = c;
  }
  double value = 0;
  const char* begin = buffer;
  // A leading "+" is stepped over before conversion, and "+-" is refused so that only one sign is
  // read.
  if (*begin == '+' && ++begin != buffer + n && *begin == '-')
    return std::nullopt;
  const auto [end, ec] = astro::DoubleFromChars(begin, buffer + n, value);
  if (ec != std::errc() || end != buffer + n || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace lumtar::terrain
