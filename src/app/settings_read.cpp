// Reading the settings file: the positional lines and the sections' order.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "app/catalogue_rules.h"
#include "app/dial_families.h"
#include "app/field_table.h"
#include "app/settings_file.h"
#include "app/settings_reader.h"
#include "astro/solar_ephemeris.h"

namespace lumtar::app {
namespace settings_reading {

void SettingsReader::ReadPositional(int end) {
  positional_end_ = std::min<int>(end, lines_.size());
  for (int index = 0; index < kPositionalLines; ++index) {
    switch (index) {
      case kLineOptionsLine:
        ReadLineOptions();
        break;
      case kDialKindLine:
        ReadDialKind();
        break;
      case kLanguageLine:
        ReadLanguage();
        break;
      case kWindowSizeLine:
        ReadWindowSize();
        break;
      default:
        ReadNumberLine(index);
        break;
    }
  }
}

namespace {

// Line 15: the parts between ";" (without ";" the line holds its first
// field alone); each field is the first run of "-", "." and digits of its
// part, fields after the first without their "-".
std::vector<std::string> SemicolonFields(std::string_view line) {
  std::vector<std::string> fields;
  const bool one_field = line.find(';') == std::string_view::npos;
  std::size_t start = 0;
  while (fields.size() < 4 && start <= line.size()) {
    const std::size_t semicolon =
        one_field ? std::string_view::npos : line.find(';', start);
    const std::string_view part = line.substr(
        start, semicolon == std::string_view::npos ? std::string_view::npos
                                                   : semicolon - start);
    const auto runs = NumberRuns(part);
    std::string field = runs.empty() ? std::string() : std::string(runs[0]);
    if (!fields.empty()) std::erase(field, '-');
    fields.push_back(field);
    if (semicolon == std::string_view::npos) break;
    start = semicolon + 1;
  }
  if (!one_field) fields.resize(4);
  return fields;
}

}  // namespace

// A line of numbers: each field of the table kept on it, in range or its
// fallback (with the line message). The fallback of a field may follow
// fields of earlier lines, which are read by then.
void SettingsReader::ReadNumberLine(int index) {
  const std::vector<const FieldRow*> rows =
      FieldsKeptIn(SettingsSection::kNumber, index);
  if (rows.empty()) return;
  std::vector<std::string> parts;
  std::vector<std::string_view> runs;
  if (index == kSemicolonLine) {
    parts = SemicolonFields(Line(index));
    runs.assign(parts.begin(), parts.end());
  } else {
    runs = NumberRuns(Line(index));
  }
  for (const FieldRow* row : rows) {
    const SettingsKey& key = row->key;
    if (key.field >= static_cast<int>(runs.size()) && index == kSemicolonLine)
      break;  // a line 15 without ";" holds its first field alone
    const double builtin = FieldDefault(*row);
    double fallback = std::isnan(key.fallback) ? builtin : key.fallback;
    if (key.fallback_of != nullptr) fallback = key.fallback_of(m_);
    double v = row->kind == FieldKind::kInteger
                   ? IntField(index, runs, key.field, row->range,
                              static_cast<int>(fallback),
                              static_cast<int>(builtin), key.place)
                   : RealField(index, runs, key.field, row->range, fallback,
                               builtin, key.place);
    if (row->latitude) v = LatitudeFloor(v);
    row->access.set(m_, v);
  }
  // Older files keep the Sawyer time mode as a fourth field of line 16.
  constexpr int kOlderSawyerLine = 16;
  if (index == kOlderSawyerLine && runs.size() > 3) {
    const FieldRow& row = *FindFieldRow("SawyerTimeMode");
    row.access.set(
        m_,
        IntField(index, runs, 3, row.range, static_cast<int>(row.key.fallback),
                 static_cast<int>(FieldDefault(row)), Place::kLineField));
  }
}

// Line 9: one character per option, at the position the table gives it.
void SettingsReader::ReadLineOptions() {
  constexpr int kIndex = 9;
  const std::string_view line = Line(kIndex);
  const int length = static_cast<int>(line.size());
  if (length < kRequiredLineOptions) Bad(kIndex, line);
  const auto present = [&](int pos) { return pos < length; };
  const auto invalid = [&](int pos) {
    Bad(kIndex, std::to_string(pos) + "=" + std::string(1, line[pos]));
  };
  // The options at their positions; the analemma marks are kept twice.
  struct At {
    int position;
    const FieldRow* row;
  };
  std::vector<At> options;
  for (const FieldRow& row : FieldTable())
    if (row.key.section == SettingsSection::kLineOption)
      options.push_back({row.key.field, &row});
  options.push_back({kRepeatedFlagPosition, FindFieldRow(kRepeatedFlag)});
  std::stable_sort(
      options.begin(), options.end(),
      [](const At& a, const At& b) { return a.position < b.position; });
  // A value missing from a short line: the default up to the required
  // length, beyond it the field's own rule. Flags first, so that a flag
  // kept twice keeps the one that is present.
  const auto missing = [&](const At& at) {
    const SettingsKey& key = at.row->key;
    const bool required = at.position < kRequiredLineOptions;
    if (at.row->kind == FieldKind::kFlag)
      return required ? FieldDefault(*at.row) : at.row->access.get(m_);
    if (std::isnan(key.missing)) return FieldDefault(*at.row);
    if (std::isinf(key.missing)) return at.row->access.get(m_);
    return key.missing;
  };
  for (const At& at : options)
    if (!present(at.position) && at.row->kind == FieldKind::kFlag)
      at.row->access.set(m_, missing(at));
  for (const At& at : options) {
    const FieldRow& row = *at.row;
    const SettingsKey& key = row.key;
    if (!present(at.position)) {
      if (row.kind != FieldKind::kFlag) row.access.set(m_, missing(at));
      continue;
    }
    const char c = line[at.position];
    const double fallback =
        std::isnan(key.fallback) ? FieldDefault(row) : key.fallback;
    std::optional<int> v;
    if (row.kind == FieldKind::kFlag || key.reading == Reading::kFlagOrDigit) {
      if (c == 'j' || c == 'n') v = c == 'j' ? 1 : 0;
    }
    if (!v && row.kind != FieldKind::kFlag)
      v = key.reading == Reading::kHourInterval ? HourIntervalDigit(c)
                                                : DigitIn(c, row.range);
    if (!v) {
      invalid(at.position);
      row.access.set(m_, fallback);
      continue;
    }
    row.access.set(m_, *v);
  }
}

// Line 10: "s" and the plane of an umbrella dial, or the kind letter with
// its variant digit.
void SettingsReader::ReadDialKind() {
  constexpr int kIndex = 10;
  const std::string_view line = Line(kIndex);
  model::DialSelectors& s = m_.selectors;
  const auto fallback = [&]() {
    Bad(kIndex, line);
    m_.DialKind = model::Model{}.DialKind;
    s.UmbrellaFlag = 0;
  };
  const auto is_one_of = [](char c, std::string_view letters) {
    return c != '\0' && letters.find(c) != std::string_view::npos;
  };
  if (line.empty()) return fallback();
  if (line[0] == 's') {
    // The plane letter must follow the marker directly.
    if (line.size() < 2 || !is_one_of(line[1], kUmbrellaPlaneLetters))
      return fallback();
    m_.DialKind = line[1];
    s.UmbrellaFlag = 1;
    return;
  }
  if (!IsDialKind(line[0])) return fallback();
  s.UmbrellaFlag = 0;
  m_.DialKind = line[0];
  const bool has_digit = line.size() > 1;
  const char next = has_digit ? line[1] : '\0';
  // The digit after the letter: a missing one gives 0, a bad one 0 with a
  // message.
  const auto variant = [&](ValueRange range) -> std::uint8_t {
    if (!has_digit) return 0;
    if (const auto v = DigitIn(next, range))
      return static_cast<std::uint8_t>(*v);
    Bad(kIndex, line);
    return 0;
  };
  switch (m_.DialKind) {
    case 'c':
      if (next == '1') {
        m_.DialKind = 'm';
      } else if (has_digit && next != '0') {
        Bad(kIndex, line);
      }
      break;
    case 'm':
      m_.options.ConePlane = variant(FindFieldRow("ConePlane")->range);
      break;
    case 'z':
      s.CylinderVariant = variant(FindFieldRow("CylinderVariant")->range);
      break;
    case 'q':
      s.AltitudeVariant = variant(FindFieldRow("AltitudeVariant")->range);
      break;
    default:
      break;
  }
}

// Line 13: "D" or "E", then expert mode, expert panel, borders and
// coastlines as "j"/"n"; a missing switch is off. French, Italian and
// Spanish are written "E", the four switches, then "fr", "it" or "es": a
// reader that knows German and English only takes English and the
// switches, and ignores the rest.
void SettingsReader::ReadLanguage() {
  constexpr int kIndex = 13;
  const std::string_view line = Line(kIndex);
  bool bad = line.empty() || (line[0] != 'D' && line[0] != 'E');
  m_.Language = !line.empty() && line[0] == 'E' ? texts::Language::kEnglish
                                                : texts::Language::kGerman;
  if (line.size() > 5 && line[0] == 'E') {
    const std::optional<texts::Language> other =
        texts::LanguageOfCode(line.substr(5));
    if (other && *other != texts::Language::kGerman &&
        *other != texts::Language::kEnglish) {
      m_.Language = *other;
    } else {
      bad = true;
    }
  } else if (line.size() > 5) {
    bad = true;
  }
  bool switches[4] = {false, false, false, false};
  for (int i = 0; i < 4; ++i) {
    const std::size_t pos = static_cast<std::size_t>(i) + 1;
    if (pos >= line.size()) break;
    if (line[pos] == 'j') {
      switches[i] = true;
    } else if (line[pos] != 'n') {
      bad = true;
    }
  }
  m_.ExpertMode = switches[0] ? 1 : 0;
  m_.ExpertPanel = switches[1];
  m_.ShowBorders = switches[2];
  m_.ShowCoastlines = switches[3];
  if (bad) Bad(kIndex, line);
}

// Line 14: "false" opens the dialogs maximised, "true" in normal size.
void SettingsReader::ReadWindowSize() {
  constexpr int kIndex = 14;
  const std::string_view line = Line(kIndex);
  std::string word(TrimBlanks(line));
  for (char& c : word)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  m_.NormalWindowSize = word != "false";
  if (word != "true" && word != "false") Bad(kIndex, line);
}

}  // namespace settings_reading

namespace {

using settings_lines::kColoursSection;
using settings_lines::kDateLinesSection;
using settings_lines::kMinimumLines;
using settings_lines::kPositionalLines;
using settings_lines::kTimesSection;

// The index of the last line equal to `section`, or -1.
int LastIndexOf(const std::vector<std::string>& lines,
                std::string_view section) {
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
    if (lines[i] == section) return i;
  return -1;
}

}  // namespace

SettingsReadReport ReadSettingsLines(const std::vector<std::string>& lines,
                                     std::string_view file_name,
                                     model::Model& model, platform::Ui& ui,
                                     bool read_colours, bool read_date_lines) {
  SettingsReadReport report;
  const int colours = LastIndexOf(lines, kColoursSection);
  const int times = LastIndexOf(lines, kTimesSection);
  const int dates = LastIndexOf(lines, kDateLinesSection);
  if (colours < 0 || colours >= times || times >= dates ||
      static_cast<int>(lines.size()) <= kMinimumLines) {
    report.status = SettingsReadStatus::kDamaged;
    return report;
  }
  // Read into a copy, so that the model is changed only as a whole.
  model::Model m = model;
  m.Language = texts::Language::kGerman;
  m.NormalWindowSize = true;
  settings_reading::SettingsReader reader(lines, file_name, m, ui);
  reader.ReadPositional(std::min(colours, kPositionalLines));
  if (read_colours) reader.ReadColours(colours, times);
  reader.ReadTimes(times, dates);
  if (read_date_lines) reader.ReadDateLines(dates);
  // Outside expert mode a stored expert-only kind or variant is read as the
  // dial the catalogue offers in its place.
  ApplyExpertModeToKind(m);
  // A stored Habermel dial whose diameter does not belong to its gnomon
  // is drawn with the diameter of the gnomon (the gnomon scales every
  // line); a gnomon too long for the largest disc is said.
  if (BringHabermelInStep(m) == HabermelStep::kGnomonTooLong)
    ui.Message(platform::Caption::kWarning,
               HabermelGnomonTooLongText(m.Language));
  UpdateDerivedValues(m);
  model = std::move(m);
  report.bad_lines = reader.BadLines();
  return report;
}

}  // namespace lumtar::app
