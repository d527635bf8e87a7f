/*
 * Tests the kind list and the two dialog models that change a model::Model: the kind dialog
 * (KindDialogModel) and the parameter dialog (ParameterDialogModel), along with the Habermel
 * formulas, the declination-line dates and the Sawyer time modes. Each dialog test builds a fresh
 * model, hands it with a ScriptedUi to a dialog and calls Open before any Edit, SelectEntry or
 * Leave. Close then reads the edited texts into the model and answers whether the page was
 * accepted. The ScriptedUi keeps every shown message in `shown`, so refusals are checked by their
 * text and caption. Tests that compare English texts set the model's language first.
 */
#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/catalogue_rules.h"
#include "app/kind_dialog.h"
#include "app/parameter_dialog.h"
#include "app/settings_file.h"
#include "astro/pascal_math.h"
#include "dials/altitude/altitude.h"
#include "dials/planar/date_lines.h"
#include "dials/ring/ring_geometry.h"
#include "platform/scripted_ui.h"
#include "test_support.h"

namespace lumtar::app {
namespace {

using platform::Caption;
using platform::ScriptedUi;
using KField = KindDialogModel::Field;

// Each kind letter maps to one entry of the kind list; 'x' and 's' share entry 13.
TEST(Catalogue, KindToEntryAndBack) {
  const struct {
    char kind;
    int entry;
  } cases[] = {{'a', 5},  {'c', 9},  {'h', 0}, {'i', 2}, {'k', 7},
               {'m', 10}, {'p', 12}, {'q', 4}, {'r', 8}, {'s', 13},
               {'v', 1},  {'w', 11}, {'z', 6}, {'x', 13}};
  for (const auto& c : cases) {
    EXPECT_EQ(model::KindToEntry(c.kind, false), c.entry) << c.kind;
    // Entry 13 stands for two letters, so selecting it cannot give back one letter; only the other
    // entries are checked on the way back, where SelectKindEntry must set the letter again.
    if (c.entry != 13) {
      model::Model m;
      SelectKindEntry(m, c.entry, 0);
      EXPECT_EQ(m.DialKind, c.kind);
    }
  }
  // The second argument is the umbrella flag: with it set, 'v' leads to the umbrella entry instead
  // of entry 1.
  EXPECT_EQ(model::KindToEntry('v', true), model::kUmbrellaEntry);
}

TEST(Catalogue, ExpertModeHidesAndReplacesKinds) {
  // Expert mode lists all 14 entries; without it 12 remain, with entries 9 and 10 ('c' and 'm' in
  // the table above) hidden.
  EXPECT_EQ(VisibleKindEntries(true).size(), 14u);
  const auto plain = VisibleKindEntries(false);
  EXPECT_EQ(plain.size(), 12u);
  for (int e : plain) {
    EXPECT_NE(e, 9);
    EXPECT_NE(e, 10);
    model::Model m;
    m.ExpertMode = 0;
    // The expert-only variants are set before selecting, so the loop shows that selecting any
    // visible entry outside expert mode resets both to 0.
    m.selectors.AltitudeVariant = model::kHabermelIIVariant;
    m.selectors.CylinderVariant = model::kHatVariant;
    SelectKindEntry(m, e, 0);
    EXPECT_EQ(model::KindToEntry(m.DialKind, m.selectors.UmbrellaFlag), e);
    EXPECT_EQ(m.selectors.AltitudeVariant, 0);
    EXPECT_EQ(m.selectors.CylinderVariant, 0);
  }
  // A settings file can hold a kind that is hidden outside expert mode; opening the dialog then
  // falls back to the horizontal dial 'h', entry 0.
  for (char stored : {'c', 'm'}) {
    model::Model m;
    m.ExpertMode = 0;
    m.DialKind = stored;
    ScriptedUi ui;
    KindDialogModel d(m, ui);
    d.Open();
    EXPECT_EQ(m.DialKind, 'h');
    EXPECT_EQ(d.selected_entry(), 0);
  }
  // A stored hat or radial-gnomon cylinder dial opens as the shepherd's
  // dial, with its gnomon field.
  for (int variant : {1, 2}) {
    model::Model m;
    m.ExpertMode = 0;
    m.DialKind = 'z';
    m.selectors.CylinderVariant = static_cast<std::uint8_t>(variant);
    ScriptedUi ui;
    KindDialogModel d(m, ui);
    d.Open();
    EXPECT_EQ(m.DialKind, 'z');
    EXPECT_EQ(m.selectors.CylinderVariant, 0) << variant;
    EXPECT_EQ(d.GnomonField(), ParamField::kShepherdGnomon) << variant;
  }
}

// Entry 1, the vertical dial, puts the inclination to 90 and shows it with two decimals; going
// back to entry 0 leaves both angles at 0 after Close.
TEST(KindDialog, VerticalAndHorizontalChoices) {
  model::Model m;
  ScriptedUi ui;
  KindDialogModel d(m, ui);
  d.Open();
  d.SelectEntry(1);
  EXPECT_EQ(m.parameters.Inclination, 90);
  EXPECT_EQ(d.Text(KField::kInclination), "90.00");
  d.SelectEntry(0);
  // When Close refuses, the first shown message is printed to explain why.
  ASSERT_TRUE(d.Close()) << (ui.shown.empty() ? "" : ui.shown[0].text);
  EXPECT_EQ(m.parameters.WallDeclination, 0);
  EXPECT_EQ(m.parameters.Inclination, 0);
  EXPECT_TRUE(m.ParametersValid);
}

// The sun compass is listed but not installed: choosing it says so and
// the dialog stays (no construction window titled "Construction of a").
TEST(KindDialog, KindNotInstalledIsRefusedWithItsMessage) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  ScriptedUi ui;
  KindDialogModel d(m, ui);
  d.Open();
  d.SelectEntry(model::kSunCompassEntry);
  // Close is refused and exactly one message is shown, so the dialog stays open on the uninstalled
  // kind.
  EXPECT_FALSE(d.Close());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "This kind of sundial is not installed. Please choose another "
            "one.");
  // An installed entry lets the same dialog close, so the refusal left it usable.
  d.SelectEntry(0);
  EXPECT_TRUE(d.Close());
}

TEST(KindDialog, WallAndInclinationLimits) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  ScriptedUi ui;
  KindDialogModel d(m, ui);
  d.Open();
  // 181 is outside the wall declination's range: Close beeps, clears the field and marks the
  // parameters invalid.
  d.Edit(KField::kWallDeclination, "181");
  EXPECT_FALSE(d.Close());
  EXPECT_TRUE(d.beep);
  EXPECT_FALSE(m.ParametersValid);
  EXPECT_EQ(d.Text(KField::kWallDeclination), "");  // the field is cleared
  d.Edit(KField::kWallDeclination, "20");
  // An inclination of 176 is refused with a message that points to the horizontal dial.
  d.Edit(KField::kInclination, "176");
  EXPECT_FALSE(d.Close());
  EXPECT_NE(ui.shown.back().text.find("horizontal sundial"), std::string::npos);
  // Even 0 is refused on leaving the inclination field while the wall declination is 20.
  d.Edit(KField::kInclination, "0");
  EXPECT_FALSE(d.LeaveInclination());
}

TEST(KindDialog, HabermelDiameterGivesTheGnomon) {
  model::Model m;
  // 'q' with kHabermelIIVariant is Habermel dial II, the variant the formula call below passes as
  // 2.
  m.DialKind = 'q';
  m.selectors.AltitudeVariant = model::kHabermelIIVariant;
  ScriptedUi ui;
  KindDialogModel d(m, ui);
  d.Open();
  d.Edit(KField::kHabermelDiameter, "150");
  ASSERT_TRUE(d.Close());
  // Inverse of D = tan(90 - |phi| + eps) 2h + 15, to the tenth of a
  // millimetre of gnomon that files keep, the disc following the gnomon.
  const double h =
      HabermelGnomonFromDiameter(150, 2, m.parameters.Latitude, 23.44);
  // Rounding h * 10 and dividing by 10 keeps one decimal, so 12.34 mm would become 12.3 mm; the
  // diameter is then worked out again from that gnomon, which is why it lands only within 0.2 of
  // 150.
  EXPECT_NEAR(m.parameters.HabermelGnomon, std::round(h * 10) / 10, 1e-9);
  EXPECT_NEAR(m.parameters.HabermelDiameter,
              *dials::HabermelDiameterOfGnomon(m, m.parameters.HabermelGnomon),
              1e-9);
  EXPECT_NEAR(m.parameters.HabermelDiameter, 150, 0.2);
  // 201 is above the largest diameter, and the message names that limit of 200 mm.
  d.Edit(KField::kHabermelDiameter, "201");
  EXPECT_FALSE(d.Close());
  EXPECT_NE(ui.shown.back().text.find("200 mm"), std::string::npos);
}

// A Habermel dial chosen in the kind dialog at any site is saved as it is
// drawn: its settings file reads back to the same gnomon and diameter (the
// file keeps the gnomon to a tenth of a millimetre).
TEST(KindDialog, HabermelDialReadsBackFromItsFileAsDrawn) {
  testing::TempFolder dir;
  // Three sites, in both hemispheres and one past 60 N, each with both Habermel variants.
  for (const double latitude : {47.25, -33.9, 60.2})
    for (const int variant :
         {model::kHabermelIVariant, model::kHabermelIIVariant}) {
      model::Model m;
      m.Language = texts::Language::kEnglish;
      m.parameters.Latitude = latitude;
      // The derived values are brought up to date with the new latitude before the dialog reads
      // the model.
      UpdateDerivedValues(m);
      ScriptedUi ui;
      KindDialogModel d(m, ui);
      d.Open();
      d.SelectEntry(model::kAltitudeEntry);
      d.SelectAltitudeVariant(variant);
      ASSERT_TRUE(d.Close()) << latitude << " " << variant;
      // At 60.2 N a 200 mm disc of dial I would need a 127.6 mm gnomon:
      // the longest, 100 mm, is taken with its disc, and said.
      const bool longest = latitude > 60 && variant == model::kHabermelIVariant;
      // Only in the one case that is too long does the gnomon come out at exactly the longest, 100
      // mm.
      EXPECT_EQ(m.parameters.HabermelGnomon == 100, longest) << latitude;
      EXPECT_EQ(!ui.shown.empty() &&
                    ui.shown.back().text.find("127.6 mm long; the longest is "
                                              "100.0 mm") != std::string::npos,
                longest)
          << latitude << " " << variant << ": "
          << (ui.shown.empty() ? "" : ui.shown.back().text);
      const auto file = dir / "habermel.lum";
      // The file is read back as construction data; the gnomon is compared exactly because the
      // dialog already rounded it to the tenth the file keeps, and the diameter only to 1e-9
      // because it is worked out again.
      ASSERT_TRUE(WriteSettingsFile(file, m, ui));
      model::Model read;
      ASSERT_EQ(
          ReadSettingsFile(file, SettingsSource::kConstructionData, read, ui)
              .status,
          SettingsReadStatus::kRead);
      EXPECT_EQ(read.parameters.HabermelGnomon, m.parameters.HabermelGnomon)
          << latitude << " " << variant;
      EXPECT_NEAR(read.parameters.HabermelDiameter,
                  m.parameters.HabermelDiameter, 1e-9)
          << latitude << " " << variant;
    }
}

TEST(HabermelFormulas, InverseOfEachOtherInBothHemispheres) {
  // Gnomon to diameter and back must give the gnomon of 20 again for both variants and for
  // latitudes north and south.
  for (int variant : {1, 2})
    for (double phi : {47.25, -33.9, 60.0}) {
      const double d = HabermelDiameterFromGnomon(20, variant, phi, 23.44);
      EXPECT_NEAR(HabermelGnomonFromDiameter(d, variant, phi, 23.44), 20, 1e-9)
          << variant << " " << phi;
    }
  // Variant 2 at 47.25: tan(66.19) 2 h + 15 by hand.
  EXPECT_NEAR(HabermelDiameterFromGnomon(10, 2, 47.25, 23.44),
              std::tan(66.19 * astro::kRadPerDeg) * 20 + 15, 1e-9);
}

// The analemma hour takes [1..23], so 0 and 24 are refused with a message that names that range.
TEST(ParameterDialog, PageRulesAndRanges) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  ScriptedUi ui;
  ParameterDialogModel d(m, ui);
  d.Open();
  ASSERT_EQ(d.page(), model::ParameterPage::kPlanar);
  for (const char* hour : {"0", "24"}) {
    d.Edit(ParamField::kAnalemmaHour, hour);
    EXPECT_FALSE(d.Leave(ParamField::kAnalemmaHour));
    EXPECT_NE(ui.shown.back().text.find("[1..23]"), std::string::npos);
  }
  d.Edit(ParamField::kAnalemmaHour, "12");
  // A decimal comma is read as a point: "12,5" gives 12.5.
  d.Edit(ParamField::kGnomonHeight, "12,5");
  EXPECT_TRUE(d.Close());
  EXPECT_EQ(m.parameters.GnomonHeight, 12.5);
  EXPECT_EQ(m.values.AnalemmaHour, 12);
  d.Edit(ParamField::kGnomonHeight, "1e3");  // unreadable: never 13
  // A refused Close keeps the value that was last accepted.
  EXPECT_FALSE(d.Close());
  EXPECT_EQ(m.parameters.GnomonHeight, 12.5);
  ASSERT_GE(ui.shown.size(), 2u);  // the field's message, then the page's
  EXPECT_EQ(ui.shown[ui.shown.size() - 2].text, "This is not a real number !");
  d.Edit(ParamField::kGnomonHeight, "13");
  EXPECT_TRUE(d.Close());
  EXPECT_EQ(m.parameters.GnomonHeight, 13);
  // 500 is a readable number but outside the gnomon height's range, so the page refuses with its
  // general error message and marks the parameters invalid.
  d.Edit(ParamField::kGnomonHeight, "500");
  EXPECT_FALSE(d.Close());
  EXPECT_EQ(ui.shown.back().caption, Caption::kError);
  EXPECT_EQ(ui.shown.back().text, "Please correct error in input !");
  EXPECT_FALSE(m.ParametersValid);
}

// The Sawyer dial ('w') pushes a latitude that is not zero but smaller in size than 0.0049 out to
// 0.0049, keeping its sign; exactly 0 stays 0.
TEST(ParameterDialog, SawyerLatitudeFloorAndConeAxis) {
  model::Model m;
  m.DialKind = 'w';
  ScriptedUi ui;
  ParameterDialogModel d(m, ui);
  d.Open();
  for (double lat : {0.001, -0.002}) {
    // std::to_string writes six decimals, "0.001000" and "-0.002000", which the field reads as it
    // would typed text.
    d.Edit(ParamField::kLatitude, std::to_string(lat));
    ASSERT_TRUE(d.Leave(ParamField::kLatitude));
    EXPECT_EQ(m.parameters.Latitude, astro::Sign(lat) * 0.0049);
  }
  d.Edit(ParamField::kLatitude, "0");
  ASSERT_TRUE(d.Leave(ParamField::kLatitude));
  EXPECT_EQ(m.parameters.Latitude, 0);

  model::Model c;
  c.DialKind = 'm';
  ParameterDialogModel cone(c, ui);
  cone.Open();
  cone.Edit(ParamField::kConeAxisInclination, "-30");
  ASSERT_TRUE(cone.Leave(ParamField::kConeAxisInclination));
  // An axis inclination of -30 is stored as 180 - 30 = 150.
  EXPECT_EQ(c.parameters.ConeAxisInclination, 150);
}

// The rule in the cases: the tangent of the inclination must stay below 1 over the disk fraction,
// so a disk of 50 % allows tangents below 2.
TEST(ParameterDialog, UmbrellaDiskAndInclination) {
  struct {
    const char* percent;
    const char* inclination;
    bool ok;
    const char* why;
  } const cases[] = {
      {"50", "70", false, "tan 70 = 2.75 >= 1/0.5"},
      {"50", "60", true, "tan 60 = 1.73 < 2"},
      {"0", "10", false, "a zero disk is refused"},
      {"-20", "95", false, "from 90 degrees nothing would be drawn"},
  };
  // A fresh model for each case keeps one case's refusal from carrying into the next.
  for (const auto& c : cases) {
    model::Model m;
    m.DialKind = 'i';
    m.selectors.UmbrellaFlag = 1;
    ScriptedUi ui;
    ParameterDialogModel d(m, ui);
    d.Open();
    // A dial of kind 'i' with the umbrella flag set opens the umbrella page.
    ASSERT_EQ(d.page(), model::ParameterPage::kUmbrella);
    d.Edit(ParamField::kUmbrellaDiskPercent, c.percent);
    d.Edit(ParamField::kUmbrellaInclination, c.inclination);
    EXPECT_EQ(d.Close(), c.ok) << c.why;
  }
}

// An inclination too steep for the disk is refused with a message that
// is spelt right and names the largest inclination allowed: below
// atan(1 / r), 63.43 degrees for a disk of 50 %, 70.71 for 35 %.
TEST(ParameterDialog, UmbrellaMessageNamesTheLargestInclination) {
  struct {
    const char* percent;
    const char* largest;
  } const cases[] = {{"50", "63.4"}, {"35", "70.7"}};
  for (const auto& c : cases) {
    model::Model m;
    m.Language = texts::Language::kEnglish;
    m.DialKind = 'i';
    m.selectors.UmbrellaFlag = 1;
    ScriptedUi ui;
    ParameterDialogModel d(m, ui);
    d.Open();
    d.Edit(ParamField::kUmbrellaDiskPercent, c.percent);
    d.Edit(ParamField::kUmbrellaInclination, "80");
    EXPECT_FALSE(d.Close());
    ASSERT_FALSE(ui.shown.empty());
    // The message has a CR LF between its two sentences and ends with the degree sign in UTF-8.
    EXPECT_EQ(ui.shown[0].text,
              "This plane inclination is not possible for the given disk "
              "radius !\r\nLargest inclination allowed: " +
                  std::string(c.largest) + "\xC2\xB0");
    // The rounded value the message names (63.4, below 63.43) is itself accepted.
    d.Edit(ParamField::kUmbrellaInclination, c.largest);
    EXPECT_TRUE(d.Close()) << c.percent;
  }
}

// The shepherd's dial at 33.9 S with the default gnomon of 70 mm: the
// longest shadow (379 mm) is the gnomon's doing, so the message names the
// gnomon and the longest it may be (37 mm: 37 tan 79.54 = 200.4, which the
// field rounds to 200; 38 mm gives 206).
TEST(ParameterDialog, ShepherdsShadowTooLongNamesTheGnomon) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'z';
  m.parameters.Latitude = -33.9;
  ScriptedUi ui;
  ParameterDialogModel d(m, ui);
  d.Open();
  // Closing with the defaults is refused, and focus moves to the gnomon field so the page can put
  // the cursor there.
  EXPECT_FALSE(d.Close());
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown[0].text, "The gnomon may be at most 37 mm long here.");
  EXPECT_EQ(d.focus, ParamField::kShepherdGnomon);
  d.Edit(ParamField::kShepherdGnomon, "37");
  EXPECT_TRUE(d.Leave(ParamField::kShepherdGnomon));
  EXPECT_TRUE(d.Close()) << ui.shown.back().text;
  // 38 mm gives a shadow of 206, so Close is refused again.
  d.Edit(ParamField::kShepherdGnomon, "38");
  EXPECT_FALSE(d.Close());
}

TEST(ParameterDialog, HabermelGnomonTooLongKeepsTheDiameter) {
  model::Model m;
  m.DialKind = 'q';
  m.selectors.AltitudeVariant = model::kHabermelIIVariant;
  m.parameters.HabermelDiameter = 120;
  ScriptedUi ui;
  ParameterDialogModel d(m, ui);
  d.Open();
  // tan(66.19) is about 2.266, so 95 gives about 95 x 2.266 x 2 + 15 = 445.6, far past 200.
  d.Edit(ParamField::kHabermelGnomon, "95");  // 95 tan(66.19) 2 + 15 > 200
  // The field is still accepted, but with a warning, and the gnomon is replaced by the one that
  // fits the diameter of 120 that is kept.
  EXPECT_TRUE(d.Leave(ParamField::kHabermelGnomon));
  EXPECT_EQ(ui.shown.back().caption, Caption::kWarning);
  // The gnomon follows the diameter it keeps, to the tenth of a millimetre
  // that files keep, and the diameter that gnomon's: the two stay in step.
  EXPECT_NEAR(m.parameters.HabermelGnomon,
              std::round(HabermelGnomonFromDiameter(
                             120, 2, m.parameters.Latitude, 23.44) *
                         10) /
                  10,
              1e-9);
  EXPECT_NEAR(m.parameters.HabermelDiameter,
              *dials::HabermelDiameterOfGnomon(m, m.parameters.HabermelGnomon),
              1e-9);
  EXPECT_NEAR(m.parameters.HabermelDiameter, 120, 0.2);
  // A gnomon of 20 fits, so the diameter simply follows it, with no rounding needed.
  d.Edit(ParamField::kHabermelGnomon, "20");
  EXPECT_TRUE(d.Leave(ParamField::kHabermelGnomon));
  EXPECT_NEAR(m.parameters.HabermelDiameter,
              HabermelDiameterFromGnomon(20, 2, m.parameters.Latitude, 23.44),
              1e-9);
}

TEST(ParameterDialog, DefaultHabermelGnomonLiesInItsPagesRange) {
  const model::DialParameters defaults;
  // If the defaults lay outside the page's own ranges, a page opened on defaults could never be
  // closed.
  const FieldSpec& spec = SpecOf(ParamField::kHabermelGnomon);
  EXPECT_GE(defaults.HabermelGnomon, spec.range.min);
  EXPECT_LE(defaults.HabermelGnomon, spec.range.max);
  // Its diameter at the default site fits the diameter's range for both
  // dials.
  for (int variant : {1, 2}) {
    const double d = HabermelDiameterFromGnomon(
        defaults.HabermelGnomon, variant, defaults.Latitude, 23.44);
    EXPECT_GE(d, 30) << variant;
    EXPECT_LE(d, 200) << variant;
  }
  // The page of the defaults closes, whichever field is read.
  for (std::uint8_t variant : {1, 2}) {
    model::Model m;
    m.DialKind = 'q';
    m.selectors.AltitudeVariant = variant;
    ScriptedUi ui;
    ParameterDialogModel d(m, ui);
    d.Open();
    // Leaving the gnomon field and closing without any edit must pass and show no message for
    // either variant.
    EXPECT_TRUE(d.Leave(ParamField::kHabermelGnomon));
    EXPECT_TRUE(d.Close());
    EXPECT_TRUE(ui.shown.empty());
  }
}

TEST(ParameterDialog, ShepherdGnomonSetsTheLongestShadow) {
  model::Model m;
  m.DialKind = 'z';
  ScriptedUi ui;
  ParameterDialogModel d(m, ui);
  d.Open();
  // 70 mm at the default site gives a longest shadow of about 158.5, stored rounded to a whole
  // millimetre.
  d.Edit(ParamField::kShepherdGnomon, "70");
  ASSERT_TRUE(d.Leave(ParamField::kShepherdGnomon));
  // 70 tan(90 - 47.251315 + 23.44) = 158.5 -> 158 or 159 by rounding.
  EXPECT_EQ(m.values.MaxShadowLength,
            std::nearbyint(
                70 * std::tan((90 - 47.251315 + 23.44) * astro::kRadPerDeg)));
  // The field shows the whole number as std::to_string writes it, with no decimals.
  EXPECT_EQ(d.texts[ParamField::kMaxShadowLength],
            std::to_string(m.values.MaxShadowLength));
}

TEST(ParameterDialog, ExpertOnlyCylinderVariantShowsTheShepherdsFieldsOutside) {
  // A radial-gnomon variant stored in a file while expert mode is off: the
  // page shows the fields of the dial that is built, the shepherd's dial.
  for (const bool expert : {false, true}) {
    model::Model m;
    m.DialKind = 'z';
    m.selectors.CylinderVariant = model::kRadialGnomonVariant;
    m.ExpertMode = expert;
    ScriptedUi ui;
    ParameterDialogModel d(m, ui);
    d.Open();
    // With expert mode on, the radial-gnomon cylinder shows its radius field; with it off, the
    // shepherd's gnomon field appears instead.
    EXPECT_EQ(d.texts.count(ParamField::kShepherdGnomon), expert ? 0u : 1u);
    EXPECT_EQ(d.texts.count(ParamField::kCylinderRadius), expert ? 1u : 0u);
  }
}

TEST(ParameterDialog, RingChoiceSetsBandAndOffsetRange) {
  model::Model m;
  m.DialKind = 'r';
  ScriptedUi ui;
  ParameterDialogModel d(m, ui);
  d.Open();
  // Choice 1 sets HourTimeKind 2 and two bands; on two bands a hole offset of -5 is refused.
  d.SetRingHourChoice(1);
  EXPECT_EQ(m.options.HourTimeKind, 2);
  EXPECT_FALSE(m.options.OneHourLineBand);
  d.Edit(ParamField::kRingHoleOffset, "-5");
  EXPECT_FALSE(d.Leave(ParamField::kRingHoleOffset));
  // Choice 0 sets HourTimeKind 0 and a single band, on which the same -5 is accepted.
  d.SetRingHourChoice(0);
  EXPECT_EQ(m.options.HourTimeKind, 0);
  EXPECT_TRUE(m.options.OneHourLineBand);
  EXPECT_TRUE(d.Leave(ParamField::kRingHoleOffset));
  EXPECT_EQ(m.values.RingHoleOffset, -5);
  // A single ring-width field takes at most 190, the page 300.
  d.Edit(ParamField::kRingWidth, "250");
  // 250 passes the page's limit of 300 in Close but not the single field's limit of 190 in Leave.
  EXPECT_FALSE(d.Leave(ParamField::kRingWidth));
  EXPECT_TRUE(d.Close());
  EXPECT_EQ(m.parameters.RingWidth, 250);
}

TEST(ParameterDialog, FixedRingOffsetFieldIsTheSummerBandsPinHole) {
  model::Model m;
  m.DialKind = 'r';
  m.ExpertMode = 1;
  m.options.OneHourLineBand = false;
  m.values.RingHoleOffset = 3;
  // 11.72 is half of the obliquity 23.44, the summer hole's place when expert mode is off.
  m.values.RingHoleOffset2 = 11.72;
  m.values.RingHoleOffset3 = -11.72;
  ScriptedUi ui;
  ParameterDialogModel d(m, ui);
  d.Open();
  // On two bands in expert mode the offset field shows and edits RingHoleOffset2, not
  // RingHoleOffset.
  EXPECT_EQ(d.texts[ParamField::kRingHoleOffset], "11.72");
  EXPECT_TRUE(FieldEditable(m, ParamField::kRingHoleOffset));
  // [0, 23.44] on two bands.
  for (const char* refused : {"-0.5", "23.5"}) {
    d.Edit(ParamField::kRingHoleOffset, refused);
    EXPECT_FALSE(d.Leave(ParamField::kRingHoleOffset)) << refused;
  }
  d.Edit(ParamField::kRingHoleOffset, "8");
  EXPECT_TRUE(d.Close());
  // Only RingHoleOffset2 takes the 8; the other two offsets keep their values.
  EXPECT_EQ(m.values.RingHoleOffset2, 8);
  EXPECT_EQ(m.values.RingHoleOffset, 3);
  EXPECT_EQ(m.values.RingHoleOffset3, -11.72);
  // The first band of the ring geometry takes RingHoleOffset2 as its hole declination.
  EXPECT_EQ(dials::MakeRingGeometry(m).bands.front().hole_declination, 8);

  // Switching to one band shows the movable pin hole, and back.
  d.SetRingHourChoice(0);
  // Field texts are written with two decimals, so 3 shows as "3.00".
  EXPECT_EQ(d.texts[ParamField::kRingHoleOffset], "3.00");
  d.SetRingHourChoice(1);
  EXPECT_EQ(d.texts[ParamField::kRingHoleOffset], "8.00");

  // Without expert mode the summer hole stays at half the obliquity: the
  // field takes no input and closing leaves it alone.
  m.ExpertMode = 0;
  m.values.RingHoleOffset2 = 11.72;
  d.Open();
  EXPECT_FALSE(FieldEditable(m, ParamField::kRingHoleOffset));
  // The edit is ignored because the field takes no input in this state.
  d.Edit(ParamField::kRingHoleOffset, "-40");
  EXPECT_TRUE(d.Close());
  EXPECT_EQ(m.values.RingHoleOffset2, 11.72);
  // A single band makes the field editable again even outside expert mode.
  m.options.OneHourLineBand = true;
  EXPECT_TRUE(FieldEditable(m, ParamField::kRingHoleOffset));
}

TEST(DeclinationLineDates, ModesLabelsAndJulianDayCounts) {
  model::Model m;
  ScriptedUi ui;
  // The default model gives seven dates from 21 June to 22 December.
  auto dates = dials::DeclinationLineDates(m, ui);
  ASSERT_EQ(dates.size(), 7u);
  EXPECT_EQ(dates[0].label, "21.6.");
  EXPECT_EQ(dates[6].label, "22.12.");
  // 31 + 29 + 31 + 30 + 31 + 21 = 173 with a 29-day February.
  EXPECT_EQ(dates[0].day_count, 173);  // 2020 is a leap year

  model::SetDateLines(m.options, model::DateLines::kSeventhTwentySecond);
  dates = dials::DeclinationLineDates(m, ui);
  ASSERT_EQ(dates.size(), 13u);
  // Single-digit days are padded with a space, " 7.7.", so labels line up.
  EXPECT_EQ(dates[1].label, " 7.7.");
  EXPECT_EQ(dates[12].label, "22.12.");

  // In 1500 (Julian, leap year) 21 June is day 173, where the Gregorian
  // day-of-year rule would give 172.
  model::SetDateLines(m.options, model::DateLines::kOwnDates);
  m.parameters.Year = 1500;
  // Own dates are day/month, and text after the date is ignored; "3x/02" is refused with one
  // message while the other two are kept.
  m.DateLineList = {"21/06    ( Sommer )", "3x/02", "01/03"};
  dates = dials::DeclinationLineDates(m, ui);
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_EQ(dates[0].label, "21.06.");
  EXPECT_EQ(dates[0].day_count, 173);
  // 1 March in the Julian leap year 1500 is 31 + 29 + 1 = 61.
  EXPECT_EQ(dates[1].day_count, 61);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "3x/02 : Fehler im Datum!");

  // An empty own list falls back to three dates, the last being 21 December.
  m.DateLineList.clear();
  dates = dials::DeclinationLineDates(m, ui);
  ASSERT_EQ(dates.size(), 3u);
  EXPECT_EQ(dates[2].label, "21.12.");

  model::SetDateLines(m.options, model::DateLines::kNone);
  EXPECT_TRUE(dials::DeclinationLineDates(m, ui).empty());
  // List index 4 of the date-line choice maps to the mode character '2'.
  EXPECT_EQ(DateLineModeOfListIndex(4), '2');
}

TEST(SawyerTimeMode, SetsItsFourOptions) {
  struct {
    int mode;
    bool straight, curved, eot;
    int time_kind;
  } const cases[] = {{0, false, false, false, 0},
                     {1, false, false, false, 1},
                     {2, false, true, true, 0},
                     {3, true, false, true, 0}};
  for (const auto& c : cases) {
    model::Model m;
    // Starting from zone time with the equation of time on shows that every mode sets all four
    // options, clearing them where the table says.
    m.options.HourTimeKind = model::kHourTimeZone;
    m.options.ConstructWithEoT = true;
    SetSawyerTimeMode(m, c.mode);
    EXPECT_EQ(m.options.SawyerStraightMeanLines, c.straight) << c.mode;
    EXPECT_EQ(m.options.SawyerCurvedMeanLines, c.curved) << c.mode;
    EXPECT_EQ(m.options.ConstructWithEoT, c.eot) << c.mode;
    EXPECT_EQ(m.options.HourTimeKind, c.time_kind) << c.mode;
    EXPECT_EQ(m.parameters.SawyerTimeMode, c.mode);
  }
}

TEST(KindDialog, FieldsGnomonAndHelpByKind) {
  struct {
    int entry;
    int cylinder_variant;
    // The two angle fields come first for every kind, so the table lists only what follows them.
    std::vector<KField> extra;  // after wall declination and inclination
    ParamField gnomon;
    int help;
  } const cases[] = {
      {0, 0, {KField::kGnomon}, ParamField::kGnomonHeight, 10},
      {3, 0, {KField::kGnomon}, ParamField::kUmbrellaRod, 12},
      {5, 0, {}, ParamField::kGnomonHeight, 18},
      {6,
       0,
       {KField::kGnomon, KField::kScale},
       ParamField::kShepherdGnomon,
       17},
      {6,
       2,
       {KField::kGnomon, KField::kCylinderRadius},
       ParamField::kCylinderGnomon,
       17},
      {7, 0, {KField::kGnomon}, ParamField::kHidokeiGnomon, 19},
      {12, 0, {KField::kGnomon}, ParamField::kSawyerGnomon, 57},
  };
  for (const auto& c : cases) {
    model::Model m;
    ScriptedUi ui;
    KindDialogModel d(m, ui);
    d.Open();
    d.SelectEntry(c.entry);
    // The cylinder variant is set in every case; entry 6 with variant 2 swaps the scale field for
    // the cylinder radius and takes kCylinderGnomon as its gnomon.
    d.SelectCylinderVariant(c.cylinder_variant);
    std::vector<KField> want = {KField::kWallDeclination, KField::kInclination};
    want.insert(want.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(d.VisibleFields(), want) << c.entry;
    EXPECT_EQ(d.GnomonField(), c.gnomon) << c.entry;
    EXPECT_EQ(d.HelpContext(), c.help) << c.entry;
  }
}

TEST(KindDialog, CancelRestoresKindAndValues) {
  model::Model m;
  ScriptedUi ui;
  KindDialogModel d(m, ui);
  d.Open();
  d.SelectEntry(3);
  d.SelectUmbrellaPlane(1);
  d.Edit(KField::kGnomon, "20");
  ASSERT_TRUE(d.Close());
  ASSERT_EQ(m.parameters.GnomonHeight, 20);
  // Cancel after an accepted Close still gives back the kind, the umbrella flag and the gnomon
  // height that the model held when the dialog opened.
  d.Cancel();
  EXPECT_EQ(m.DialKind, 'v');
  EXPECT_EQ(m.selectors.UmbrellaFlag, 0);
  EXPECT_EQ(m.parameters.GnomonHeight, 35);
}

}  // namespace
}  // namespace lumtar::app
