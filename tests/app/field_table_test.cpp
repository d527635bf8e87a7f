#include "app/field_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/model_fields.h"
#include "app/settings_file.h"
#include "app/settings_lines.h"
#include "platform/silent_ui.h"

namespace lumtar::app {
namespace {

// Another value of the field that it accepts and that the settings file
// keeps exactly: a bound of its range, or one more for unbounded fields.
double OtherValue(const FieldRow& row, const model::Model& m) {
  const double now = row.access.get(m);
  if (row.range.max == ranges::kAny) return now + 1;
  return now != row.range.min ? row.range.min : row.range.max;
}

int IndexOf(const std::vector<std::string>& lines, std::string_view line) {
  const auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

// The line of the file where `key` says its field lies.
int LineOf(const SettingsKey& key, const std::vector<std::string>& lines) {
  switch (key.section) {
    case SettingsSection::kColours:
      return IndexOf(lines, settings_lines::kColoursSection) + 1 + key.line;
    case SettingsSection::kTimes:
    case SettingsSection::kTimeDigit:
      return IndexOf(lines, settings_lines::kTimesSection) + 1 + key.line;
    default:
      return key.line;
  }
}

std::set<int> ChangedLines(const std::vector<std::string>& a,
                           const std::vector<std::string>& b) {
  std::set<int> changed;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i])
      changed.insert(static_cast<int>(i));
  return changed;
}

TEST(FieldTable, EveryStoredNumberLiesWhereItsKeySaysAndReadsBack) {
  // Each field changed alone changes its own line of the written file
  // only (a number its own field of the line, a line option its own
  // character), and reads back as set.
  platform::SilentUi ui;
  const model::Model base;
  const std::vector<std::string> before = WriteSettingsLines(base, ui);
  int checked = 0;
  for (const FieldRow& row : FieldTable()) {
    const SettingsKey& key = row.key;
    if (row.storage != FieldStorage::kStored ||
        key.section == SettingsSection::kCoded ||
        key.section == SettingsSection::kDateLines)
      continue;
    ++checked;
    model::Model m = base;
    const double value = OtherValue(row, m);
    row.access.set(m, value);
    const std::vector<std::string> after = WriteSettingsLines(m, ui);
    const int line = LineOf(key, after);
    EXPECT_EQ(ChangedLines(before, after), std::set<int>{line}) << row.name;
    if (key.section == SettingsSection::kNumber) {
      const auto was = settings_lines::NumberRuns(before[line]);
      const auto now = settings_lines::NumberRuns(after[line]);
      ASSERT_EQ(was.size(), now.size()) << row.name;
      for (int i = 0; i < static_cast<int>(was.size()); ++i)
        EXPECT_EQ(was[i] != now[i], i == key.field) << row.name << " " << i;
    } else if (key.section == SettingsSection::kLineOption ||
               key.section == SettingsSection::kTimeDigit) {
      ASSERT_LT(key.field, static_cast<int>(after[line].size())) << row.name;
      EXPECT_NE(before[line][key.field], after[line][key.field]) << row.name;
    }
    model::Model back;
    const SettingsReadReport report =
        ReadSettingsLines(after, "field.lum", back, ui);
    EXPECT_TRUE(report.bad_lines.empty()) << row.name;
    EXPECT_NEAR(row.access.get(back), value, 1e-9) << row.name;
  }
  EXPECT_GT(checked, 0);
}

TEST(FieldTable, EachRowReachesItsOwnMember) {
  // A value set through a row changes that field and no other.
  for (const FieldRow& row : FieldTable()) {
    if (row.access.set == nullptr || row.storage == FieldStorage::kDerived)
      continue;
    model::Model m;
    const model::Model before = m;
    row.access.set(m, OtherValue(row, m));
    for (const ModelField& f : ModelFields()) {
      if (f.storage == FieldStorage::kDerived) continue;
      EXPECT_EQ(f.get(m) != f.get(before), f.name == row.name)
          << "set " << row.name << ", looked at " << f.name;
    }
  }
}

TEST(FieldTable, DefaultsAreTheBuiltInValues) {
  // The defaults of a fresh installation, as the documented default file
  // shows them.
  struct {
    const char* name;
    double value;
  } const cases[] = {
      {"Latitude", 47.251315}, {"Year", 2020},          {"GnomonHeight", 35},
      {"RingWidth", 80},       {"AzimuthScale", 1},     {"DateLineMode", 0},
      {"ShowHourLines", 1},    {"ApparentHoursTo", 19}, {"LineWidth", 1},
  };
  for (const auto& c : cases) {
    const FieldRow* row = FindFieldRow(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(FieldDefault(*row), c.value) << c.name;
  }
  EXPECT_EQ(FindFieldRow("latitude"), nullptr);
}

}  // namespace
}  // namespace lumtar::app
