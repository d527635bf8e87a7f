// Reading the settings file: the colours, the hour-line times and the
// date lines.

#include <string>

#include "app/field_table.h"
#include "app/settings_file.h"
#include "app/settings_reader.h"

namespace lumtar::app::settings_reading {

void SettingsReader::ReadColours(int section, int end) {
  const model::ColorTable defaults = model::kDefaultColors;
  for (int k = 0; k < kColourLines; ++k) {
    const int index = section + 1 + k;
    if (index >= end) {
      // The section is short: the line found here is not a colour; the
      // missing colours keep their values.
      Bad(index, index < static_cast<int>(lines_.size()) ? lines_[index] : "");
      return;
    }
    const auto v = AsInteger(TrimBlanks(lines_[index]));
    m_.Colors[k] = static_cast<std::uint32_t>(Checked(
        v, ranges::kColour, defaults[k], defaults[k], index, lines_[index]));
  }
}

void SettingsReader::ReadTimes(int section, int end) {
  bool reported_short = false;
  for (const FieldRow* row : FieldsKeptIn(SettingsSection::kTimes)) {
    const int index = section + 1 + row->key.line;
    if (index >= end) {
      // Missing lines take their fallbacks; the line found in their place
      // is reported once.
      if (!reported_short)
        Bad(index,
            index < static_cast<int>(lines_.size()) ? lines_[index] : "");
      reported_short = true;
      row->access.set(m_, row->key.fallback);
      continue;
    }
    row->access.set(m_, Checked(AsInteger(TrimBlanks(lines_[index])),
                                row->range, row->key.fallback,
                                FieldDefault(*row), index, lines_[index]));
  }
  // The interval digits; a shorter line sets only the digits it has.
  const int index = section + kTimeLines;
  if (index >= end) return;
  std::string_view digits = lines_[index];
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  bool bad = false;
  for (const FieldRow* row : FieldsKeptIn(SettingsSection::kTimeDigit)) {
    const std::size_t i = static_cast<std::size_t>(row->key.field);
    if (i >= digits.size()) continue;
    const auto v = row->key.reading == Reading::kHourInterval
                       ? HourIntervalDigit(digits[i])
                       : DigitIn(digits[i], row->range);
    if (v) {
      row->access.set(m_, *v);
    } else {
      row->access.set(m_, FieldDefault(*row));
      bad = true;
    }
  }
  if (bad) Bad(index, lines_[index]);
}

void SettingsReader::ReadDateLines(int section) {
  m_.DateLineList.clear();
  for (std::size_t i = static_cast<std::size_t>(section) + 1; i < lines_.size();
       ++i) {
    const std::string& line = lines_[i];
    if (TrimBlanks(line).empty()) continue;
    if (IsDateLine(line)) {
      m_.DateLineList.push_back(line);
      continue;
    }
    bad_.insert(static_cast<int>(i) + 1);
    Show(std::string(texts::RawText(texts::kBadDate, m_.Language)) + Cut(line) +
         " in " + std::string(file_name_));
  }
}

}  // namespace lumtar::app::settings_reading
