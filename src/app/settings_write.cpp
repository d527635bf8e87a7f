// Writing the settings file, and the built-in defaults.

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/ansi_text_file.h"
#include "app/model_fields.h"
#include "app/palette.h"
#include "app/settings_file.h"
#include "app/settings_lines.h"
#include "app/value_ranges.h"
#include "astro/field_readers.h"
#include "astro/format.h"
#include "astro/solar_ephemeris.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {
namespace {

using settings_lines::DigitChar;
using settings_lines::FlagChar;
using settings_lines::FlagPosition;
using settings_lines::kColourLines;
using settings_lines::kColoursSection;
using settings_lines::kDateLinesSection;
using settings_lines::kFlagPositions;
using settings_lines::kLineOptionsLength;
using settings_lines::kTimesSection;
using settings_lines::TrimBlanks;

// A stored number as the file keeps it: right-aligned in `width`, with
// the decimals its field declares (whole numbers none).
std::string Stored(const model::Model& m, std::string_view name, int width) {
  const ModelField* field = FindModelField(name);
  if (field == nullptr || !field->number)
    throw std::logic_error("no stored number " + std::string(name));
  return astro::FormatFixed(width, std::max(field->decimals, 0),
                            field->number(m));
}

// Line 9: one character per line option.
std::string LineOptionsText(const model::Model& m) {
  const model::LineOptions& o = m.options;
  std::string s(kLineOptionsLength, 'n');
  for (const FlagPosition& f : kFlagPositions)
    s[f.position] = FlagChar(o.*f.option);
  s[0] = o.DateLineMode >= '0' && o.DateLineMode <= '9' ? o.DateLineMode : '0';
  s[1] = o.MeanHourSubdivisions >= '0' && o.MeanHourSubdivisions <= '9'
             ? o.MeanHourSubdivisions
             : '0';
  s[12] = DigitChar(o.HourTimeKind);
  s[17] = FlagChar(o.HourTimeKind ==
                   model::kHourTimeLocal);  // for information only
  s[18] = o.ApparentHourSubdivisions >= '0' && o.ApparentHourSubdivisions <= '9'
              ? o.ApparentHourSubdivisions
              : '0';
  s[24] = DigitChar(o.AnalemmaMarkDays);
  s[27] = DigitChar(o.LightOffsetCorrection);
  s[29] = DigitChar(m.LineWidth);
  s[32] = DigitChar(o.ConePlane);
  s[33] = DigitChar(m.selectors.AzimuthScale);
  s[34] = DigitChar(m.selectors.AzimuthCircles);
  s[35] = DigitChar(o.DateCircleMode);
  return s;
}

// Line 10: "s" and the plane letter for an umbrella dial, else the letter
// with the variant digit of q, z and m ("0" after c).
std::string DialKindText(const model::Model& m) {
  std::string s;
  if (m.selectors.UmbrellaFlag != 0) s += 's';
  s += m.DialKind;
  if (m.selectors.UmbrellaFlag == 0) {
    switch (m.DialKind) {
      case 'q':
        s += DigitChar(m.selectors.AltitudeVariant);
        break;
      case 'z':
        s += DigitChar(m.selectors.CylinderVariant);
        break;
      case 'm':
        s += DigitChar(m.options.ConePlane);
        break;
      case 'c':
        s += '0';
        break;
      default:
        break;
    }
  }
  return s;
}

// The colour lines of `file` after its last "[Farben]", or nullopt when
// the file cannot be read or has no such line.
std::optional<std::vector<std::string>> StoredColourLines(
    const std::filesystem::path& file) {
  const auto lines = ReadWindows1252Lines(file);
  if (!lines) return std::nullopt;
  int colours = -1;
  int times = -1;
  for (int i = 0; i < static_cast<int>(lines->size()); ++i) {
    if ((*lines)[i] == kColoursSection) colours = i;
    if ((*lines)[i] == kTimesSection) times = i;
  }
  if (colours < 0) return std::nullopt;
  const int end = times > colours ? times : static_cast<int>(lines->size());
  std::vector<std::string> out;
  for (int k = 1; k <= kColourLines; ++k) {
    const int i = colours + k;
    const auto v =
        i < end ? astro::ParseInteger(TrimBlanks((*lines)[i])) : std::nullopt;
    out.push_back(std::to_string(v && ranges::kColour.Contains(*v) ? *v : 255));
  }
  return out;
}

// A date line as one line of the file: control characters would break the
// line structure and become blanks.
std::string OneLine(std::string_view entry) {
  std::string s(entry);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return s;
}

// The positional lines before the first section: year, site, gnomons,
// planes, options and the dial kind, in the file's fixed order.
void AddPositionalLines(const model::Model& m,
                        std::vector<std::string>& lines) {
  const model::DialParameters& p = m.parameters;
  const model::ConstructionValues& v = m.values;
  const model::HourLineTimes& t = m.times;
  lines.push_back(std::to_string(p.Year));
  lines.push_back(Stored(m, "Latitude", 10) + ";" + Stored(m, "Latitude2", 12));
  lines.push_back(Stored(m, "Longitude", 10) + ";" +
                  Stored(m, "Longitude2", 12));
  lines.push_back(Stored(m, "ZoneMeridian", 12));
  lines.push_back(Stored(m, "GnomonHeight", 6) + ";" +
                  Stored(m, "CylinderGnomon", 6) + ";" +
                  Stored(m, "CylinderRadius", 8) + ";" +
                  Stored(m, "CylinderScaleLength", 7));
  lines.push_back(
      std::to_string(p.ShepherdGnomon) + "," +
      std::to_string(v.HidokeiScaleWidth) + "," +
      std::to_string(v.HidokeiScaleLength) + "," +
      std::to_string(p.HidokeiGnomon) + "," + std::to_string(v.MapScale) + "," +
      std::to_string(p.QuadrantSize) + "," + Stored(m, "HabermelDiameter", 6));
  lines.push_back(Stored(m, "WallDeclination", 11) + ";" +
                  Stored(m, "WallDeclination2", 10));
  lines.push_back(Stored(m, "Inclination", 11) + ";" +
                  Stored(m, "ConeAxisInclination", 10) + ";" +
                  Stored(m, "ConeHalfAngle", 10));
  lines.push_back(std::to_string(v.AnalemmaHour) + ";" +
                  Stored(m, "SawyerCentre", 6) + ";" +
                  Stored(m, "SawyerHourAngle", 7) + ";  " +
                  Stored(m, "SawyerTimeMode", 2));
  lines.push_back(LineOptionsText(m));
  lines.push_back(DialKindText(m));
  lines.push_back(std::to_string(t.ApparentHoursFrom));
  lines.push_back(std::to_string(t.ApparentHoursTo));
  lines.push_back(
      std::string(m.Language == texts::Language::kGerman ? "D" : "E") +
      FlagChar(m.ExpertMode != 0) + FlagChar(m.ExpertPanel) +
      FlagChar(m.ShowBorders) + FlagChar(m.ShowCoastlines) +
      (m.Language == texts::Language::kGerman ||
               m.Language == texts::Language::kEnglish
           ? std::string()
           : std::string(texts::LanguageCode(m.Language))));
  lines.push_back(m.NormalWindowSize ? "true" : "false");
  lines.push_back(
      Stored(m, "UmbrellaDiskRatio", 11) + ";" + Stored(m, "RingDiameter", 7) +
      ";" + Stored(m, "RingWidth", 7) + ";" + Stored(m, "RingHolePosition", 5));
  lines.push_back(Stored(m, "HabermelGnomon", 7) + ";" +
                  Stored(m, "PeaucellierUnit", 6) + ";" +
                  Stored(m, "PeaucellierConstant", 9));
  lines.push_back(Stored(m, "RingHoleOffset", 7) + ";" +
                  Stored(m, "RingHoleOffset2", 7) + ";" +
                  Stored(m, "RingHoleOffset3", 7));
}

// The colours section: the colours of the file being replaced when asked
// to keep them and it has them, else the model's.
void AddColoursSection(const model::Model& m, platform::Ui& ui,
                       const std::filesystem::path* keep_colours_of,
                       std::vector<std::string>& lines) {
  lines.emplace_back(kColoursSection);
  std::optional<std::vector<std::string>> kept;
  if (keep_colours_of != nullptr) {
    std::error_code ec;
    if (std::filesystem::exists(*keep_colours_of, ec)) {
      kept = StoredColourLines(*keep_colours_of);
      if (!kept)
        ui.Message(platform::Caption::kInformation,
                   texts::RawText(texts::kOriginalColoursNotFound, m.Language));
    }
  }
  if (kept) {
    lines.insert(lines.end(), kept->begin(), kept->end());
  } else {
    for (std::uint32_t c : m.Colors) lines.push_back(std::to_string(c));
  }
}

// The times section: the hour ranges, then the subdivisions as one line
// of digits.
void AddTimesSection(const model::HourLineTimes& t,
                     std::vector<std::string>& lines) {
  lines.emplace_back(kTimesSection);
  for (std::int32_t hour :
       {t.MeanHoursFrom, t.MeanHoursTo, t.BabylonianFrom, t.BabylonianTo,
        t.ItalianFrom, t.ItalianTo, t.PlanarTemporalFrom, t.PlanarTemporalTo,
        t.AltitudeLinesFrom, t.AltitudeLinesTo, t.HourLinesFrom, t.HourLinesTo,
        t.TemporalHoursFrom, t.TemporalHoursTo})
    lines.push_back(std::to_string(hour));
  std::string digits;
  for (std::uint8_t d : {t.BabylonianSubdivisions, t.ItalianSubdivisions,
                         t.PlanarTemporalSubdivisions, t.AltitudeLineStep,
                         t.HourSubdivisions, t.TemporalSubdivisions})
    digits += DigitChar(d);
  lines.push_back(digits);
}

}  // namespace

std::vector<std::string> WriteSettingsLines(
    const model::Model& m, platform::Ui& ui,
    const std::filesystem::path* keep_colours_of) {
  std::vector<std::string> lines;
  AddPositionalLines(m, lines);
  AddColoursSection(m, ui, keep_colours_of, lines);
  AddTimesSection(m.times, lines);
  lines.emplace_back(kDateLinesSection);
  for (const std::string& entry : m.DateLineList)
    if (IsDateLine(entry)) lines.push_back(OneLine(entry));
  return lines;
}

bool WriteSettingsFile(const std::filesystem::path& file,
                       const model::Model& model, platform::Ui& ui,
                       const std::filesystem::path* keep_colours_of) {
  const auto lines = WriteSettingsLines(model, ui, keep_colours_of);
  std::string error;
  if (WriteWindows1252Lines(file, lines, &error)) {
    ui.Message(
        platform::Caption::kInformation,
        file.string() + "  " +
            std::string(texts::MessageText(texts::kSaved, model.Language)));
    return true;
  }
  ui.Message(platform::Caption::kError,
             file.string() + " :\r\n" +
                 std::string(texts::MessageText(texts::kIniFileNotSaved,
                                                model.Language)) +
                 "\r\n" + error);
  return false;
}

void UpdateDerivedValues(model::Model& model) {
  UpdateColourRoleBlock(model);
  if (ranges::kYear.Contains(model.parameters.Year))
    model.values.Obliquity =
        astro::ZodiacDeclinations(model.parameters.Year).obliquity_display_deg;
}

void ResetSettingsToDefaults(model::Model& model) {
  const std::uint8_t temporal_interval = model.times.TemporalSubdivisions;
  model.parameters = model::DialParameters{};
  model.values = model::ConstructionValues{};
  model.options = model::LineOptions{};
  model.times = model::HourLineTimes{};
  model.times.TemporalSubdivisions = temporal_interval;
  model.parameters.ConeAxisInclination = model.parameters.Latitude;
  model.selectors.AzimuthScale = 1;
  model.selectors.AzimuthCircles = 1;
  UpdateDerivedValues(model);
  const double half = model.values.Obliquity / 2;
  model.values.RingHoleOffset = 0;
  model.values.RingHoleOffset2 = half;
  model.values.RingHoleOffset3 = -half;
}

}  // namespace lumtar::app
