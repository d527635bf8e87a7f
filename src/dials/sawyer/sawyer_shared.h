#pragma once

#include <string>

#include "model/model.h"
#include "texts/text_id.h"

// Small helpers the Sawyer decliner and the Peaucellier dial share.
namespace lumtar::dials::sawyer_shared {

// The text `id` of the language tables in the model's language.
std::string Text(const model::Model& m, texts::TextId id);

// `s` without its leading blanks.
std::string Trimmed(std::string s);

// Hour of the clock as "H:MM", brought into 0..24.
std::string Clock(double hours);

// The half day arc (degrees) of declination `d` at latitude `phi`; 0 when
// the sun stays below the horizon, 180 when it stays above, exactly 90 on
// the equator and at the equinoxes (the one rule of astro/).
double HalfDayArc(double phi, double d);

}  // namespace lumtar::dials::sawyer_shared
