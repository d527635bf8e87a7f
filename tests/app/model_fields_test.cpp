/*
 * Checks the table of named model fields and its rules. Each field reads and writes its value as
 * text through get and set, and has a storage kind and an accepted range. SetModelField looks a
 * field up by name, checks the text and returns a reason on refusal, leaving the model untouched.
 * ModelProblems lists what is wrong with a whole model. The parameter pages' field specs are
 * checked against this table, and a written and re-read settings file must keep both ends of every
 * page range.
 */
#include "app/model_fields.h"

#include <gtest/gtest.h>

#include <set>

#include "app/parameter_dialog.h"
#include "app/parameter_fields.h"
#include "app/settings_file.h"
#include "astro/format.h"
#include "platform/silent_ui.h"

namespace lumtar::app {
namespace {

TEST(ModelFields, NamesAreUniqueAndFound) {
  std::set<std::string_view> names;
  for (const ModelField& f : ModelFields()) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_EQ(FindModelField(f.name), &f) << f.name;
  }
  EXPECT_EQ(FindModelField("latitude"), nullptr);  // names as in the code
}

TEST(ModelFields, TheDefaultModelHasNoProblems) {
  const model::Model m;
  const auto problems = ModelProblems(m);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(ModelFields, EveryPageBoundSurvivesTheSettingsFile) {
  // A value the parameter pages accept is kept by the settings file: both
  // ends of each page field's range, entered as the page shows them,
  // written and read back unchanged and without a bad line.
  platform::SilentUi ui;
  // Walks the ParamField values from 0 through kFocusBase, each cast back to the enum.
  for (int i = 0; i <= static_cast<int>(ParamField::kFocusBase); ++i) {
    const auto field = static_cast<ParamField>(i);
    const FieldSpec& spec = SpecOf(field);
    const ModelField* stored = FindModelField(spec.model_field);
    ASSERT_NE(stored, nullptr) << spec.model_field;
    // Plain fields take any number; the cone page turns a negative axis
    // inclination into its supplement when it closes (tested with the
    // dialog), so the raw entry is not what the file receives.
    if (spec.type == FieldType::kPlainReal ||
        field == ParamField::kConeAxisInclination ||
        stored->storage != FieldStorage::kStored)
      continue;
    // Every value the page accepts must also be accepted by the stored field.
    EXPECT_TRUE(stored->range.Contains(spec.range.min) &&
                stored->range.Contains(spec.range.max))
        << spec.model_field << ": the page accepts more than the file";
    for (const double bound : {spec.range.min, spec.range.max}) {
      model::Model m;
      // The bound is written with the page's own number of decimals, as a user would see and enter
      // it.
      const std::string text =
          astro::FormatFixed(spec.decimals, spec.decimals, bound);
      ASSERT_TRUE(ReadParamField(m, field, text, ui, std::nullopt, nullptr))
          << spec.model_field << " " << text;
      model::Model back;
      const SettingsReadReport report =
          ReadSettingsLines(WriteSettingsLines(m, ui), "bounds.lum", back, ui);
      EXPECT_TRUE(report.bad_lines.empty()) << spec.model_field << " " << text;
      // The value read back from the settings file must equal the value the page set.
      EXPECT_NEAR(FieldValue(back, field), FieldValue(m, field), 1e-9)
          << spec.model_field << " " << text;
    }
  }
}

TEST(ModelFields, EveryValueTextSetsTheSameValue) {
  // get and set agree for every field that can be set.
  model::Model m;
  for (const ModelField& f : ModelFields()) {
    if (f.storage == FieldStorage::kDerived) continue;
    const std::string text = f.get(m);
    model::Model copy = m;
    // A reason means refusal, so an empty result from set means the text was accepted.
    EXPECT_FALSE(f.set(copy, text)) << f.name << "=" << text;
    EXPECT_EQ(f.get(copy), text) << f.name;
  }
}

TEST(ModelFields, SettingChecksTheValue) {
  struct {
    const char* name;
    const char* value;
    // For refused cases, the check below also makes sure that no field of the model has changed.
    const char* result;  // the value afterwards; nullptr: refused
  } const cases[] = {
      {"Latitude", "-33.5", "-33.5"},
      {"Latitude", "90.5", nullptr},
      {"Latitude", "0", "0.000001"},  // the latitude floor
      {"Latitude", "1e3", nullptr},
      {"Latitude", "47,5", "47.5"},  // "," is the decimal mark too
      {"Latitude", "-3,5", "-3.5"},
      {"Latitude", "4 7", nullptr},
      {"ExpertMode", "true", "1"},  // a switch takes true/false as well
      {"ExpertMode", "false", "0"},
      {"ExpertMode", "yes", nullptr},
      {"Year", "1300", "1300"},
      {"Year", "2501", nullptr},
      {"Year", "2020.0", nullptr},
      {"GnomonHeight", "0", nullptr},
      {"GnomonHeight", "500", "500"},
      {"PeaucellierUnit", "0", "0"},  // the page accepts it
      {"SawyerTimeMode", "4", nullptr},
      {"DialKind", "a", "a"},
      {"DialKind", "s", nullptr},
      {"DialKind", "ab", nullptr},
      {"DateLineMode", "3", "3"},
      {"DateLineMode", "4", nullptr},
      {"MeanHourSubdivisions", "4", "4"},  // 10 min
      {"ShowHourLines", "0", "false"},
      {"ShowHourLines", "true", "true"},
      {"ShowHourLines", "yes", nullptr},
      {"Language", "en", "en"},
      {"Language", "fr", "fr"},
      {"Language", "nl", nullptr},
      {"Colors[11]", "0xFF00FF", "16711935"},
      {"Colors[0]", "16777216", nullptr},
      {"Colors[12]", "1", nullptr},  // no such field
      {"LineWidth", "0", nullptr},
      {"AzimuthScale", "3", "3"},
      {"DateLineList", "01/05 (Mai)| 29/02 ", "01/05 (Mai)|29/02"},
      {"DateLineList", "", ""},
      {"DateLineList", "01/05|31/04", nullptr},
      {"Obliquity", "23.5", nullptr},  // derived
      {"ColourRoleBlock", "12", nullptr},
      {"Nothing", "1", nullptr},
  };
  for (const auto& c : cases) {
    model::Model m;
    const model::Model before = m;
    const auto reason = SetModelField(m, c.name, c.value);
    if (c.result == nullptr) {
      EXPECT_TRUE(reason.has_value()) << c.name << "=" << c.value;
      for (const ModelField& f : ModelFields())
        EXPECT_EQ(f.get(m), f.get(before)) << c.name << " changed " << f.name;
    } else {
      EXPECT_FALSE(reason.has_value()) << c.name << ": " << *reason;
      // The result is compared as the text that get returns. For example, 0xFF00FF comes back as
      // 16711935, and a latitude of 0 comes back as the floor 0.000001.
      EXPECT_EQ(FindModelField(c.name)->get(m), c.result) << c.name;
    }
  }
}

TEST(ModelFields, ReasonNamesTheRange) {
  model::Model m;
  EXPECT_EQ(SetModelField(m, "Latitude", "91").value_or(""),
            "expected a number in [-90, 90]");
  // The reason quotes the range, so 4 is refused with the bound 4.5.
  EXPECT_EQ(SetModelField(m, "RingWidth", "4").value_or(""),
            "expected a number in [4.5, 300]");
  EXPECT_EQ(SetModelField(m, "Foo", "1").value_or(""), "unknown field 'Foo'");
}

TEST(ModelFields, ProblemsOfAModel) {
  struct {
    void (*change)(model::Model&);
    const char* problem_start;
  } const cases[] = {
      {[](model::Model& m) { m.parameters.Latitude = 95; }, "Latitude = 95"},
      {[](model::Model& m) { m.options.DateLineMode = 'x'; }, "DateLineMode"},
      {[](model::Model& m) { m.DateLineList.push_back("99/99"); },
       "DateLineList"},
      {[](model::Model& m) {
         m.DialKind = 'q';
         m.selectors.UmbrellaFlag = 1;
         // Recomputes the derived values so that the flag conflict is the only problem left.
         UpdateDerivedValues(m);
       },
       "UmbrellaFlag = 1 needs"},
      {[](model::Model& m) { m.DialKind = 'a'; }, "ColourRoleBlock"},
      {[](model::Model& m) { m.parameters.Year = 1400; }, "Obliquity"},
  };
  for (const auto& c : cases) {
    model::Model m;
    c.change(m);
    const auto problems = ModelProblems(m);
    ASSERT_EQ(problems.size(), 1u) << c.problem_start;
    // rfind with position 0 checks that the problem text starts with the expected prefix.
    EXPECT_EQ(problems[0].rfind(c.problem_start, 0), 0u) << problems[0];
  }
}

}  // namespace
}  // namespace lumtar::app
