#include "app/catalogue_rules.h"

#include <algorithm>
#include <cmath>

#include "app/field_table.h"
#include "app/palette.h"
#include "astro/format.h"
#include "astro/pascal_math.h"
#include "dials/altitude/altitude.h"
#include "model/catalogue.h"
#include "terrain/terrain_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {

std::vector<int> VisibleKindEntries(bool expert_mode) {
  std::vector<int> entries;
  for (const auto& e : model::kKindEntries)
    if (expert_mode || !e.expert_only) entries.push_back(e.entry);
  return entries;
}

void SelectKindEntry(model::Model& model, int entry, int umbrella_plane) {
  if (entry < 0 || entry >= static_cast<int>(model::kKindEntries.size()))
    return;
  const model::KindEntry& e = model::kKindEntries[entry];
  if (entry == model::kUmbrellaEntry) {
    model.selectors.UmbrellaFlag = 1;
    model.DialKind = model::UmbrellaPlaneKind(umbrella_plane);
  } else {
    model.selectors.UmbrellaFlag = 0;
    model.DialKind = e.kind;
  }
  if (model.DialKind == 'v' && entry == 1) model.parameters.Inclination = 90;
  if (!model.ExpertMode) {
    model.selectors.AltitudeVariant = model::kQuadrantVariant;
    model.selectors.CylinderVariant = model::kShepherdVariant;
  }
  UpdateColourRoleBlock(model);
}

bool ApplyExpertModeToKind(model::Model& model) {
  if (model.ExpertMode) return false;
  bool changed = false;
  if (model.selectors.CylinderVariant != model::kShepherdVariant) {
    model.selectors.CylinderVariant = model::kShepherdVariant;
    changed = true;
  }
  if (model.selectors.AltitudeVariant != model::kQuadrantVariant) {
    model.selectors.AltitudeVariant = model::kQuadrantVariant;
    changed = true;
  }
  if (model.DialKind == 'c' || model.DialKind == 'm') {
    model.DialKind = 'h';
    UpdateColourRoleBlock(model);
    changed = true;
  }
  return changed;
}

int CylinderVariantInUse(const model::Model& model) {
  return model.ExpertMode ? model.selectors.CylinderVariant : 0;
}

model::DialSelectors SelectorsInUse(const model::Model& model) {
  model::DialSelectors s = model.selectors;
  s.CylinderVariant =
      static_cast<decltype(s.CylinderVariant)>(CylinderVariantInUse(model));
  return s;
}

char DateLineModeOfListIndex(int index) {
  if (index == 4) return '2';
  if (index < 0 || index > 3) return '0';
  return static_cast<char>('0' + index);
}

void SetSawyerTimeMode(model::Model& model, int mode) {
  auto& o = model.options;
  model.parameters.SawyerTimeMode = static_cast<std::uint8_t>(mode);
  o.SawyerStraightMeanLines = mode == 3;
  o.SawyerCurvedMeanLines = mode == 2;
  o.HourTimeKind = mode == 1 ? model::kHourTimeZone : model::kHourTimeLocal;
  o.ConstructWithEoT = mode == 2 || mode == 3;
}

double HabermelDiameterFromGnomon(double gnomon, int variant, double latitude,
                                  double obliquity) {
  const double a = 90 - std::fabs(latitude);
  if (variant == 2) return astro::TanDeg(a + obliquity) * 2 * gnomon + 15;
  return (astro::TanDeg(a - obliquity) + astro::TanDeg(a + obliquity)) *
             gnomon +
         15;
}

double HabermelGnomonFromDiameter(double diameter, int variant, double latitude,
                                  double obliquity) {
  // The inverse of HabermelDiameterFromGnomon, with |latitude| in both.
  const double a = 90 - std::fabs(latitude);
  if (variant == 2) return (diameter - 15) / (2 * astro::TanDeg(a + obliquity));
  return (diameter - 15) /
         (astro::TanDeg(a - obliquity) + astro::TanDeg(a + obliquity));
}

namespace {

bool BuildsHabermelDial(const model::Model& model) {
  const auto v = model.selectors.AltitudeVariant;
  return model.DialKind == 'q' && model.ExpertMode &&
         (v == model::kHabermelIVariant || v == model::kHabermelIIVariant);
}

}  // namespace

HabermelStep BringHabermelInStep(model::Model& model) {
  if (!BuildsHabermelDial(model)) return HabermelStep::kInStep;
  auto& p = model.parameters;
  const auto d = dials::HabermelDiameterOfGnomon(model, p.HabermelGnomon);
  if (!d) return HabermelStep::kInStep;
  const ValueRange range = FindFieldRow("HabermelDiameter")->range;
  if (range.Contains(*d)) {
    // Exactly, also where the two differ by no more than files round
    // them: a file read back then gives the same diameter.
    const bool in_step =
        std::fabs(*d - p.HabermelDiameter) <= dials::kHabermelInStepMm;
    p.HabermelDiameter = *d;
    return in_step ? HabermelStep::kInStep : HabermelStep::kDiameterFollowed;
  }
  // The gnomon of the nearest disc the sheet takes, to the tenth of a
  // millimetre that files keep (rounded towards that disc), and its
  // diameter.
  const bool too_long = *d > range.max;
  const double h =
      *dials::HabermelGnomonOfDiameter(model, too_long ? range.max : range.min);
  p.HabermelGnomon =
      too_long ? std::floor(h * 10) / 10 : std::ceil(h * 10) / 10;
  p.HabermelDiameter =
      *dials::HabermelDiameterOfGnomon(model, p.HabermelGnomon);
  return too_long ? HabermelStep::kGnomonTooLong
                  : HabermelStep::kGnomonTooShort;
}

bool HabermelGnomonFollowsDiameter(model::Model& model, std::string* said) {
  if (!BuildsHabermelDial(model)) return false;
  auto& p = model.parameters;
  const double asked = p.HabermelDiameter;
  const auto h = dials::HabermelGnomonOfDiameter(model, asked);
  if (!h) return false;
  // To the tenth of a millimetre that files keep, so that a file read
  // back gives the same diameter.
  const double rounded = std::round(*h * 10) / 10;
  const ValueRange range = FindFieldRow("HabermelGnomon")->range;
  p.HabermelGnomon = std::clamp(rounded, range.min, range.max);
  if (p.HabermelGnomon != rounded) {
    // The disc of the gnomon at its range's end, at once, for the text.
    if (const auto d = dials::HabermelDiameterOfGnomon(model, p.HabermelGnomon))
      p.HabermelDiameter = *d;
    if (said != nullptr) *said = HabermelGnomonAtItsEndText(model, asked, *h);
  }
  return true;
}

std::string HabermelGnomonAtItsEndText(const model::Model& model,
                                       double asked_mm, double needed_mm) {
  const auto& p = model.parameters;
  return terrain::FillIn(
      texts::RawText(needed_mm > p.HabermelGnomon
                         ? texts::kHabermelGnomonLongestForDisc
                         : texts::kHabermelGnomonShortestForDisc,
                     model.Language),
      {astro::FormatFixed(1, 1, asked_mm), astro::FormatFixed(1, 1, needed_mm),
       astro::FormatFixed(1, 1, p.HabermelGnomon),
       astro::FormatFixed(1, 1, p.HabermelDiameter)});
}

std::string HabermelGnomonTooLongText(texts::Language language) {
  return std::string(texts::RawText(texts::kGnomonTooHigh, language)) + "\r\n" +
         std::string(texts::RawText(texts::kGnomonTooHighLimit, language));
}

int MaxShadowLengthOf(int gnomon, double latitude, double obliquity) {
  return static_cast<int>(std::nearbyint(
      gnomon * astro::TanDeg(90 - std::fabs(latitude) + obliquity)));
}

}  // namespace lumtar::app
