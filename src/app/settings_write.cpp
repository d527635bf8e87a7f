// Writing the settings file, and the built-in defaults.

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/ansi_text_file.h"
#include "app/catalogue_rules.h"
#include "app/field_table.h"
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
using settings_lines::kColourLines;
using settings_lines::kColoursSection;
using settings_lines::kDateLinesSection;
using settings_lines::kDialKindLine;
using settings_lines::kHourTimeEchoPosition;
using settings_lines::kLanguageLine;
using settings_lines::kLineOptionsLength;
using settings_lines::kLineOptionsLine;
using settings_lines::kPositionalLines;
using settings_lines::kRepeatedFlag;
using settings_lines::kRepeatedFlagPosition;
using settings_lines::kTimesSection;
using settings_lines::kWindowSizeLine;
using settings_lines::TrimBlanks;

// A number as the file keeps it: right-aligned in the width its key
// gives, with the decimals its field declares (whole numbers none).
std::string StoredNumber(const model::Model& m, const FieldRow& row) {
  const double v = row.access.get(m);
  if (row.key.width == 0 && row.kind == FieldKind::kInteger)
    return std::to_string(static_cast<long long>(v));
  return astro::FormatFixed(row.key.width, std::max(row.decimals, 0), v);
}

// A positional line of numbers: the fields the table keeps on it, each
// after its separator.
std::string NumberLine(const model::Model& m, int line) {
  std::string s;
  for (const FieldRow* row : FieldsKeptIn(SettingsSection::kNumber, line))
    s += std::string(row->key.before) + StoredNumber(m, *row);
  return s;
}

// Line 9: one character per line option, at the position the table gives
// it: "j"/"n" for a flag, else a digit.
std::string LineOptionsText(const model::Model& m) {
  std::string s(kLineOptionsLength, 'n');
  for (const FieldRow* row : FieldsKeptIn(SettingsSection::kLineOption)) {
    const double v = row->access.get(m);
    s[row->key.field] = row->kind == FieldKind::kFlag
                            ? FlagChar(v != 0)
                            : DigitChar(static_cast<int>(v));
  }
  s[kRepeatedFlagPosition] = s[FindFieldRow(kRepeatedFlag)->key.field];
  s[kHourTimeEchoPosition] = FlagChar(
      m.options.HourTimeKind == model::kHourTimeLocal);  // for information only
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

// Line 13: "D" or "E", the four switches, and the code of a language
// other than German and English.
std::string LanguageText(const model::Model& m) {
  return std::string(m.Language == texts::Language::kGerman ? "D" : "E") +
         FlagChar(m.ExpertMode != 0) + FlagChar(m.ExpertPanel) +
         FlagChar(m.ShowBorders) + FlagChar(m.ShowCoastlines) +
         (m.Language == texts::Language::kGerman ||
                  m.Language == texts::Language::kEnglish
              ? std::string()
              : std::string(texts::LanguageCode(m.Language)));
}

// The positional lines before the first section: year, site, gnomons,
// planes, options and the dial kind, in the file's fixed order.
void AddPositionalLines(const model::Model& m,
                        std::vector<std::string>& lines) {
  for (int line = 0; line < kPositionalLines; ++line) {
    switch (line) {
      case kLineOptionsLine:
        lines.push_back(LineOptionsText(m));
        break;
      case kDialKindLine:
        lines.push_back(DialKindText(m));
        break;
      case kLanguageLine:
        lines.push_back(LanguageText(m));
        break;
      case kWindowSizeLine:
        lines.push_back(m.NormalWindowSize ? "true" : "false");
        break;
      default:
        lines.push_back(NumberLine(m, line));
        break;
    }
  }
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

// The times section: the hour ranges, then the interval digits as one
// line.
void AddTimesSection(const model::Model& m, std::vector<std::string>& lines) {
  lines.emplace_back(kTimesSection);
  for (const FieldRow* row : FieldsKeptIn(SettingsSection::kTimes))
    lines.push_back(std::to_string(static_cast<long long>(row->access.get(m))));
  std::string digits;
  for (const FieldRow* row : FieldsKeptIn(SettingsSection::kTimeDigit))
    digits += DigitChar(static_cast<int>(row->access.get(m)));
  lines.push_back(digits);
}

}  // namespace

std::vector<std::string> WriteSettingsLines(
    const model::Model& m, platform::Ui& ui,
    const std::filesystem::path* keep_colours_of) {
  std::vector<std::string> lines;
  AddPositionalLines(m, lines);
  AddColoursSection(m, ui, keep_colours_of, lines);
  AddTimesSection(m, lines);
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
  if (FindFieldRow("Year")->range.Contains(model.parameters.Year))
    model.values.Obliquity =
        astro::ZodiacDeclinations(model.parameters.Year).obliquity_display_deg;
  BringHabermelInStep(model);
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
