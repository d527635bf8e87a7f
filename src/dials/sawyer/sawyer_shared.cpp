/*
 * Implements the shared helpers: text lookup in the model's language, trimming of leading blanks,
 * clock formatting, and the half day arc from latitude and declination.
 */
#include "dials/sawyer/sawyer_shared.h"

#include <cmath>

#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "texts/text_table.h"

namespace lumtar::dials::sawyer_shared {

std::string Text(const model::Model& m, texts::TextId id) {
  return std::string(texts::RawText(id, m.Language));
}

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

std::string Clock(double hours) {
  int minutes = static_cast<int>(std::lround(hours * 60));
  // Wraps into 0..1439 minutes even for negative hours: -0.5 h gives -30, then 1410, printed
  // "23:30".
  minutes = ((minutes % 1440) + 1440) % 1440;
  const int m = minutes % 60;
  return std::to_string(minutes / 60) + ":" + (m < 10 ? "0" : "") +
         std::to_string(m);
}

double HalfDayArc(double phi, double d) {
  return astro::SemiDiurnalArcOfProduct(-astro::TanDeg(phi) * astro::TanDeg(d));
}

}  // namespace lumtar::dials::sawyer_shared
