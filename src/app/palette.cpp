/*
 * Maps a model's dial kind to a twelve-row block of a 96-row legend table and serves the colour
 * panel. It supplies the panel's title and heading in the model's language, each row's
 * colour-number text and role text, colour picks, line width, and the y of the palette image's
 * pattern lines. ColourPanelRow adds its 1-based index to ColourRoleBlock. UpdateColourRoleBlock
 * must therefore run after DialKind changes, or the panel shows another family's roles.
 */
#include "app/palette.h"

#include <algorithm>
#include <cmath>

#include "app/dial_families.h"
#include "texts/text_table.h"

namespace lumtar::app {

void ResetColours(model::Model& model) { model.Colors = model::kDefaultColors; }

// A kind with no family gives block 0, so panel rows 1..12 then show the first (planar) block.
std::uint8_t ColourRoleBlockForKind(char kind) {
  const DialFamily* f = FindFamilyOfKind(kind);
  return f != nullptr ? f->colour_roles : 0;
}

void UpdateColourRoleBlock(model::Model& model) {
  model.ColourRoleBlock = ColourRoleBlockForKind(model.DialKind);
}

// A model with no family gets the default title text.
std::string_view ColourPanelTitle(const model::Model& model) {
  const DialFamily* f = FindFamily(model);
  return texts::RawText(
      f != nullptr ? f->colour_title : texts::kDefaultColourPanelTitle,
      model.Language);
}

std::string ColourPanelHeading(const model::Model& model) {
  std::string h =
      " " + std::string(texts::RawText(texts::kColoursFor, model.Language));
  h += ColourPanelTitle(model);
  h += ":";
  return h;
}

namespace {

// One row of the legend: the colour number text and the role's text, or
// kNoRole for a blank row.
struct LegendRow {
  // Shown as it stands. It may be empty, a single number, or a list such as "11,12" or "6, 7".
  std::string_view number;
  texts::TextId role;
};
// TextId 0 is the blank-row sentinel. Such rows give no role text but may still carry a number, as
// the "9" in the last block does.
constexpr texts::TextId kNoRole{0};

// Twelve rows per dial family, in the order of the role blocks.
constexpr LegendRow kRoles[96] = {
    // Planar dials.
    {"1", texts::kRoleDeclinationLines},
    {"2", texts::kRoleFullHoursWithEoT},
    {"3", texts::kRoleFullHoursWithoutEoT},
    {"4", texts::kRoleText},
    {"5", texts::kRoleLinesForSunAltitude},
    {"6", texts::kRoleItalianHours},
    {"7", texts::kRoleBabylonianHours},
    {"8", texts::kRoleHourLinesForNotFullHours},
    {"9", texts::kRoleGridCoordinates},
    {"10", texts::kRoleTemporalHours},
    {"11", texts::kRoleCoastLines},
    {"12", texts::kRoleBoundaries},
    // Altitude dials.
    {"1", texts::kRoleProtractorArcs},
    {"2", texts::kRoleHourLinesFullHours},
    {"", texts::kRolePartsOfTheHourNote},
    {"3", texts::kRoleHourLinesBetweenFullHours},
    {"4", texts::kRoleText},
    {"5", texts::kRoleAzimuthLinesGunter},
    {"6", texts::kRoleArcsForDifferentDates},
    {"7", texts::kRoleAzimuthLinesGunter},
    {"8", texts::kRoleArcsForDifferentDates},
    {"10", texts::kRoleTemporalHoursFullHours},
    {"", texts::kRolePartsOfTheTemporalHourNote},
    {"11,12", texts::kRoleScalesBackground},
    // Azimuthal dials.
    {"1", texts::kRoleBabylonianHourLinesFull},
    {"2", texts::kRoleLocalTimeFullHours},
    {"3", texts::kRoleHourLinesInBetweenFullHours},
    {"4", texts::kRoleTextProtractor},
    {"5", texts::kRoleLinesSunsetSunrise},
    {"6, 7", texts::kRoleArcsForDates},
    {"8", texts::kRoleTemporalHours},
    {"9", texts::kRoleCircleRingAndGrid},
    {"10", texts::kRoleItalianHourLinesAndTimesBetween},
    {"11", texts::kRoleHorizonProfileSkyline},
    {"", kNoRole},
    {"", kNoRole},
    // Cylinder and horizontal altitude dials.
    {"1", texts::kRoleGridWithDates},
    {"2", texts::kRoleMorningHourLines},
    {"3", texts::kRoleAfternoonHourLines},
    {"4", texts::kRoleTextDateLines},
    {"5", texts::kRoleMorningPartHoursItalianHours},
    {"6", texts::kRoleAfternoonPartHoursBabylonianHours},
    {"8", texts::kRoleScaleForSunAltitude},
    {"10", texts::kRoleTemporalHours},
    {"", texts::kRolePartsOfTemporalHoursNote},
    {"1", texts::kRoleProtractorArcs},
    {"", kNoRole},
    {"", kNoRole},
    // Ring dial.
    {"1", texts::kRoleText},
    {"2", texts::kRoleHourLinesFullHours},
    {"3", texts::kRoleHourLinesBetweenFullHours},
    {"4", texts::kRoleDateLinesZodiac},
    {"5,9", texts::kRoleItalianHoursFullAndParts},
    {"6,9", texts::kRoleBabylonianHoursFullAndParts},
    {"8", texts::kRoleLineForSunRiseSet},
    {"10", texts::kRoleTemporalHoursFullHours},
    {"", texts::kRolePartsOfTheTemporalHourNote},
    {"", kNoRole},
    {"", kNoRole},
    {"", kNoRole},
    // Compressed dial.
    {"2", texts::kRoleHourLinesFullHours},
    {"3", texts::kRoleHourLinesBetweenFullHours},
    {"4", texts::kRoleText},
    {"5", texts::kRoleHourLinesWithEot},
    {"6", texts::kRoleDateLinesZodiac},
    {"7", texts::kRoleDateLines},
    {"11", texts::kRoleCoastLines},
    {"12", texts::kRoleBoundaries},
    {"", kNoRole},
    {"", kNoRole},
    {"", kNoRole},
    {"", kNoRole},
    // Mean-time dial.
    {"1", texts::kRoleText},
    {"2", texts::kRoleHourLinesFullHours},
    {"3", texts::kRoleHourLinesBetweenFullHours},
    {"4", texts::kRoleShadowConePosition},
    {"6", texts::kRoleDateLines},
    {"7", texts::kRoleDateLines},
    {"11", texts::kRoleCoastLines},
    {"12", texts::kRoleBoundaries},
    {"", kNoRole},
    {"", kNoRole},
    {"", kNoRole},
    {"", kNoRole},
    // Sawyer and Peaucellier dials.
    {"1", texts::kRoleDateLines},
    {"2", texts::kRoleDateLines},
    {"3", texts::kRoleHourLinesFullHours},
    {"4", texts::kRoleText},
    {"5", texts::kRoleDateLinesBetweenFullMonths},
    {"6", texts::kRoleDateLines},
    {"7", texts::kRoleDateLines},
    {"8", texts::kRoleHourLinesBetweenFullHours},
    {"9", kNoRole},
    {"", kNoRole},
    {"", kNoRole},
    {"", kNoRole},
};

}  // namespace

// Reads kRoles[row - 1], so row 13 is the altitude block's first row: "1" with its protractor-arcs
// text. Both languages are returned whatever the model's language, and rows outside 1..96 come
// back all empty.
ColourRole ColourRoleRow(int row) {
  if (row < 1 || row > 96) return {"", "", ""};
  const LegendRow& r = kRoles[row - 1];
  if (r.role == kNoRole) return {r.number, "", ""};
  return {r.number, texts::RawText(r.role, texts::Language::kGerman),
          texts::RawText(r.role, texts::Language::kEnglish)};
}

// The table row is block + i. For example, block 12 with i = 3 gives row 15, which is {"",
// parts-of-the-hour note}. A row outside 1..96 gives two empty strings.
PanelRow ColourPanelRow(const model::Model& model, int i) {
  const int row = model.ColourRoleBlock + i;
  if (row < 1 || row > 96) return {"", ""};
  const LegendRow& r = kRoles[row - 1];
  if (r.role == kNoRole) return {r.number, ""};
  return {r.number, texts::RawText(r.role, model.Language)};
}

// Only the low 24 bits are kept. A block above 60 means the rows starting at 72 or 84. There,
// picking colour 10 copies it into colour 12 (Colors[11]); picking colour 12 itself does not
// change colour 10.
void PickColour(model::Model& model, int n, std::uint32_t colour) {
  if (n < 1 || n > 12) return;
  model.Colors[n - 1] = colour & 0xFFFFFF;
  if (model.ColourRoleBlock > 60 && n == 10) model.Colors[11] = model.Colors[9];
}

// The width stored is 1..3. For example, k = 5 gives 3 and k = -1 gives 1.
void SetLineWidth(model::Model& model, int k) {
  model.LineWidth = std::clamp(k, 0, 2) + 1;
}

// The y is rounded to the nearest integer and offset by 8. For example, i = 1 with height 427
// gives 2 * 427 / 21.35 = 40, then 40 / 1.14 ≈ 35.09, rounded to 35, plus 8 is 43.
int PaletteLineY(int i, int image_height) {
  return static_cast<int>(
             std::nearbyint(i * 2.0 * image_height / 21.35 / 1.14)) +
         8;
}

}  // namespace lumtar::app
