#include "dials/altitude/habermel_texts.h"

#include "astro/format.h"
#include "texts/text_table.h"

namespace lumtar::dials {
namespace {

std::string Text(const model::Model& m, texts::TextId id) {
  return std::string(texts::RawText(id, m.Language));
}

std::string Mm(double v) {
  std::string s = astro::FormatFixed(6, 2, v);
  // The leading padding from FormatFixed is stripped so that the number follows its lead text
  // directly.
  s.erase(0, s.find_first_not_of(' '));
  return s + " mm";
}

}  // namespace

std::string HabermelTitle(const model::Model& m) {
  return Text(m, m.selectors.AltitudeVariant == model::kHabermelIVariant
                     ? texts::kHabermelDialOneTitle
                     : texts::kHabermelDialTwoTitle);
}

std::string HabermelHourSystemLine(const model::Model& m) {
  // Temporal hours take their lead text alone, without the equation-of-time clause that clock
  // hours get.
  if (m.options.HourTimeKind == model::kHourTimeTemporal)
    return Text(m, texts::kTemporalHoursLead);
  // Any hour kind other than zone time reads as local time.
  std::string s = m.options.HourTimeKind == model::kHourTimeZone
                      ? Text(m, texts::kApparentTimeOfZoneMeridianLead)
                      : Text(m, texts::kLocalTimeWord);
  s +=
      " " + Text(m, m.options.ConstructWithEoT ? texts::kWithEquationOfTime
                                               : texts::kWithoutEquationOfTime);
  return s;
}

std::vector<std::string> HabermelDimensionLines(const model::Model& m,
                                                const HabermelGeometry& g) {
  std::vector<std::string> lines = {
      Text(m, texts::kDiscDiameterIs) + Mm(2 * g.disc_radius_mm),
      Text(m, texts::kScaleRadiusIs) + Mm(g.scale_radius_mm),
      Text(m, texts::kGnomonIs) + Mm(g.gnomon_mm)};
  if (g.variant == 1) {
    lines.push_back(Text(m, texts::kGnomonOnArmAtDistance) +
                    Mm(g.arm_radius_mm) + Text(m, texts::kFromTheCentre));
    if (g.noon_on_rim) lines.push_back(Text(m, texts::kHabermelNoonReachesRim));
  } else {
    lines.push_back(Text(m, texts::kHabermelMonthsClockwise));
  }
  return lines;
}

std::vector<std::string> HabermelUsageLines(const model::Model& m) {
  if (m.selectors.AltitudeVariant == model::kHabermelIVariant)
    return {Text(m, texts::kHabermelUseSetArm),
            Text(m, texts::kHabermelUseHangAndTurn),
            Text(m, texts::kHabermelUseReadShadowTip)};
  // Both variants share the last step, reading the shadow tip; only the setting steps differ.
  return {Text(m, texts::kHabermelUseTurnToDate),
          Text(m, texts::kHabermelUseThenHangAndTurn),
          Text(m, texts::kHabermelUseReadShadowTip)};
}

}  // namespace lumtar::dials
