/*
 * Tests the tables behind the parameter dialog's pages. They cover which toggles, radio choices,
 * hour ranges, fields and caption a page lays out for a given model, and which text ids these use.
 * They also cover how the setters write model options and how the getters read them back.
 * ParameterDialogModel is covered as well: after Open, Cancel puts back whatever the dialog's
 * edits and the direct setters changed on the same model. Ring choices are checked against the
 * ring geometry built from the model.
 */
#include "app/parameter_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/model_fields.h"
#include "app/parameter_dialog.h"
#include "app/parameter_fields.h"
#include "dials/ring/ring_geometry.h"
#include "platform/scripted_ui.h"
#include "texts/text_table.h"

namespace lumtar::app {
namespace {

using P = model::ParameterPage;
using platform::ScriptedUi;

// The ten pages whose texts are checked in both languages.
constexpr P kPages[] = {
    P::kPlanar,  P::kUmbrella, P::kAltitude, P::kAzimuthal,  P::kCylinder,
    P::kHidokei, P::kRing,     P::kSawyer,   P::kCompressed, P::kMeanTime};

// Every text a page shows exists in German and in English.
TEST(ParameterPages, EveryTextOfEveryPageExistsInBothLanguages) {
  // A set, so each text id shared by several pages is checked only once.
  std::set<int> ids;
  // Both modes are checked because layouts depend on expert mode, for example the cylinder's
  // Babylonian toggle and the altitude caption.
  for (std::uint8_t expert : {0, 1}) {
    model::Model m;
    m.ExpertMode = expert;
    for (P page : kPages) {
      const PageLayout l = LayoutOfPage(page, m);
      for (PageToggle t : l.toggles) ids.insert(ToggleLabelId(t).value);
      for (PageChoice c : l.choices) {
        const ChoiceTexts t = ChoiceTextsOf(c);
        ids.insert(t.title_id.value);
        for (texts::TextId id : t.item_ids) ids.insert(id.value);
        EXPECT_FALSE(t.item_ids.empty());
      }
      for (HourRange r : l.ranges) {
        const HourRangeSpec s = RangeSpecOf(r);
        ids.insert(s.title_id.value);
        for (texts::TextId id : s.interval_ids) ids.insert(id.value);
      }
      if (l.caption) ids.insert(l.caption->value);
      // Altitude and cylinder variants 0 to 2 are tried for dial kind 'h', so fields shown only by
      // some variants are collected as well.
      for (std::uint8_t variant : {0, 1, 2}) {
        model::DialSelectors s;
        s.AltitudeVariant = s.CylinderVariant = variant;
        for (ParamField f : FieldsOfPage(page, 'h', s))
          ids.insert(SpecOf(f).label_id.value);
      }
    }
  }
  for (int id : ids) {
    EXPECT_TRUE(texts::FindString(id).has_value()) << id;
    // An English text's id is the German id plus kEnglishTextOffset; both must exist.
    EXPECT_TRUE(texts::FindString(id + texts::kEnglishTextOffset).has_value())
        << id;
  }
}

// The English texts of each radio group and hour-line range as the language
// table writes them: the group's title, then its items in order.
std::vector<std::string> English(texts::TextId title,
                                 const std::vector<texts::TextId>& items) {
  // The group's title comes first, followed by each item's English text in list order, matching
  // the layout of the expected vectors.
  std::vector<std::string> out{
      std::string(texts::RawText(title, texts::Language::kEnglish))};
  for (texts::TextId id : items)
    out.emplace_back(texts::RawText(id, texts::Language::kEnglish));
  return out;
}

TEST(ParameterPages, ChoicesAndRangesShowTheirTexts) {
  using V = std::vector<std::string>;
  // The texts are compared raw, including leading and trailing blanks and any '&' inside them.
  const std::pair<PageChoice, V> choices[] = {
      {PageChoice::kDateLineMode,
       {" Declination lines ", "one per month (zodiac signs)",
        "on the 7th and 22nd of each month", "own dates", "none"}},
      {PageChoice::kAnalemmaMarkDays,
       {" Analemma days ", "(  1.  )", "( 1.,  15. )", "( 7.,  22. )",
        "( 1., 11., 21. )", "( 1., 8., 15., 22. )"}},
      {PageChoice::kPlanarTime,
       {" Time of the hour lines ", "local time", "time at zone meridian"}},
      {PageChoice::kTimeKind,
       {" Time ", "local time", "time at zone meridian", " Temporal hours"}},
      {PageChoice::kDateCircles,
       {" Date circles ", "by months", "by zodiac signs"}},
      {PageChoice::kQuadrantLayout,
       {" Date circles ", "by months", "by zodiac signs", "Gunter - Quadrant"}},
      {PageChoice::kSawyerTimeMode,
       {"  Vertical Sawyer Decliner shows:  ", "Local Apparent Time",
        "Apparent Time of zone meridian",
        "Local Mean Time by curved hour lines",
        "Local Mean Time by straight hour lines"}},
      {PageChoice::kSawyerDateLines,
       {"Date lines:", "one per month (zodiac signs)",
        "two per month (6th and 21st)",
        "three per month (1st, 11th and 21st)"}},
      {PageChoice::kConePlane,
       {" Plane ", "  horizontal", "  vertical ", " dial face inclined"}},
      {PageChoice::kLightMark,
       {" Light mark ", "uncorrected", "corrected (lateral deflection)",
        "both"}},
      {PageChoice::kRingHours,
       {" Hour lines ", "&All hour lines in one scale", " Temporal hours",
        "Two bands (fixed pin holes)"}},
  };
  for (const auto& [choice, expected] : choices) {
    const ChoiceTexts t = ChoiceTextsOf(choice);
    EXPECT_EQ(English(t.title_id, t.item_ids), expected) << expected[0];
  }
  // Apparent and mean time offer five intervals, down to 10 min; the other clock ranges offer only
  // four.
  const V minutes5 = {"60 min", "30 min", "20 min", "15 min", "10 min"};
  const V minutes4 = {"60 min", "30 min", "20 min", "15 min"};
  const V hours = {"1 h", "1/2 h", "1/3 h", "1/4 h"};
  const std::tuple<HourRange, std::string, V> ranges[] = {
      {HourRange::kApparent, " Apparent time ", minutes5},
      {HourRange::kMean, " Mean time ", minutes5},
      {HourRange::kBabylonian, " Babylonian hours ", minutes4},
      {HourRange::kItalian, " Italian hours ", minutes4},
      {HourRange::kPlanarTemporal, " Temporal hours ", hours},
      {HourRange::kTemporal, " Temporal hours ", hours},
      {HourRange::kAltitude,
       " Sun altitude lines [deg] ",
       {"10\xC2\xB0", "5\xC2\xB0", "2.5\xC2\xB0"}},
      {HourRange::kHours, " Hour lines ", minutes4},
  };
  for (const auto& [range, title, intervals] : ranges) {
    const HourRangeSpec s = RangeSpecOf(range);
    V expected{title};
    expected.insert(expected.end(), intervals.begin(), intervals.end());
    EXPECT_EQ(English(s.title_id, s.interval_ids), expected) << title;
  }
  model::Model m;
  // The altitude page's caption appears only outside expert mode.
  m.ExpertMode = 0;
  const std::optional<texts::TextId> caption =
      LayoutOfPage(P::kAltitude, m).caption;
  ASSERT_TRUE(caption.has_value());
  EXPECT_EQ(texts::RawText(*caption, texts::Language::kEnglish),
            "Quadrant Sundial    (for more altitude dials switch to expert "
            "mode ! )");
}

TEST(ParameterPages, EveryToggleReadsBackWhatItSet) {
  // Loops over every toggle up to the last one, kShowSunshineLines. The sequence true, false, true
  // checks both switching on and switching off.
  for (int k = 0; k <= static_cast<int>(PageToggle::kShowSunshineLines); ++k) {
    const auto t = static_cast<PageToggle>(k);
    for (bool on : {true, false, true}) {
      model::Model m;
      SetToggle(m, t, on);
      EXPECT_EQ(ToggleValue(m, t), on) << k;
    }
  }
  model::Model m;
  // Zone time and temporal hours share HourTimeKind: zone time stores 1 and temporal stores 2.
  // Once temporal is set, zone time reads as off.
  SetToggle(m, PageToggle::kZoneTime, true);
  EXPECT_EQ(m.options.HourTimeKind, 1);
  SetToggle(m, PageToggle::kTemporalInsteadOfClock, true);
  EXPECT_EQ(m.options.HourTimeKind, 2);
  EXPECT_FALSE(ToggleValue(m, PageToggle::kZoneTime));
}

// The sunshine-duration lines are a line option of the planar and umbrella
// pages, switched in the model the constructions read.
TEST(ParameterPages, SunshineLinesAreALineOptionOfThePlanarPages) {
  for (P page : {P::kPlanar, P::kUmbrella}) {
    model::Model m;
    const PageLayout l = LayoutOfPage(page, m);
    EXPECT_NE(std::find(l.toggles.begin(), l.toggles.end(),
                        PageToggle::kShowSunshineLines),
              l.toggles.end());
  }
  model::Model m;
  ScriptedUi ui;
  ParameterDialogModel dialog(m, ui);
  dialog.Open();
  // The toggle is set directly on the model while the dialog is open; Cancel must still undo it.
  SetToggle(m, PageToggle::kShowSunshineLines, true);
  EXPECT_TRUE(m.window.ShowSunshineLines);
  dialog.Cancel();
  EXPECT_FALSE(m.window.ShowSunshineLines);
  EXPECT_EQ(texts::RawText(ToggleLabelId(PageToggle::kShowSunshineLines),
                           texts::Language::kEnglish),
            "Sunshine &duration lines");
}

TEST(ParameterPages, ChoicesSetTheirOptions) {
  model::Model m;
  // Date-line index 2 is stored as the character '2', not the number 2.
  SetChoice(m, PageChoice::kDateLineMode, 2);
  EXPECT_EQ(m.options.DateLineMode, '2');
  // Planar time index 1 (zone meridian) clears ApparentAtSite.
  SetChoice(m, PageChoice::kPlanarTime, 1);
  EXPECT_FALSE(m.options.ApparentAtSite);
  SetChoice(m, PageChoice::kSawyerTimeMode, 1);
  EXPECT_EQ(m.parameters.SawyerTimeMode, 1);
  EXPECT_EQ(m.options.HourTimeKind, 1);  // mode 1 sets zone time only
  SetChoice(m, PageChoice::kConePlane, 2);
  EXPECT_EQ(ChoiceValue(m, PageChoice::kConePlane), 2);
  m.options.ConePlane = 7;  // stored planes count modulo 3
  // 7 modulo 3 = 1.
  EXPECT_EQ(ChoiceValue(m, PageChoice::kConePlane), 1);
  SetChoice(m, PageChoice::kRingHours, 1);
  EXPECT_EQ(ChoiceValue(m, PageChoice::kRingHours), 1);
  SetChoice(m, PageChoice::kRingHours, 0);
  // Ring choice 0 sets OneHourLineBand and choice 2 clears it.
  EXPECT_TRUE(m.options.OneHourLineBand);
  SetChoice(m, PageChoice::kRingHours, 2);
  EXPECT_FALSE(m.options.OneHourLineBand);
  EXPECT_EQ(ChoiceValue(m, PageChoice::kRingHours), 2);
  // An index beyond the list changes nothing.
  SetChoice(m, PageChoice::kLightMark, 3);
  EXPECT_EQ(m.options.LightOffsetCorrection, 0);
}

TEST(ParameterPages, HourRangesAndTheOneIntervalTable) {
  model::Model m;
  // The hour-line intervals 60, 30, 20, 15, 10 min are list indexes 0..4;
  // a stored legacy digit 5 or 6 means 10 min.
  for (char digit : {'5', '6'}) {
    m.options.MeanHourSubdivisions = digit;
    // Both legacy digits read back as index 4, the last list entry.
    EXPECT_EQ(RangeValue(m, HourRange::kMean).interval, 4) << digit;
  }
  SetRangeInterval(m, HourRange::kMean, 4);
  // Mean subdivisions are stored as a digit character, whereas Babylonian subdivisions are stored
  // as a plain int.
  EXPECT_EQ(m.options.MeanHourSubdivisions, '4');
  SetRangeInterval(m, HourRange::kBabylonian, 3);
  EXPECT_EQ(m.times.BabylonianSubdivisions, 3);
  SetRangeFrom(m, HourRange::kTemporal, 20);  // temporal hours end at 12
  // An out-of-range start value is clamped to 12, not refused.
  EXPECT_EQ(m.times.TemporalHoursFrom, 12);
  SetRangeTo(m, HourRange::kAltitude, 80);
  EXPECT_EQ(RangeValue(m, HourRange::kAltitude).to, 80);
  // Sun-altitude ranges move in steps of 10 degrees; the bound of 80 is kept as given.
  EXPECT_EQ(RangeSpecOf(HourRange::kAltitude).step, 10);
}

TEST(ParameterPages, ExpertModeDecidesTheCylinderHourSystems) {
  for (std::uint8_t expert : {0, 1}) {
    model::Model m;
    m.ExpertMode = expert;
    const PageLayout l = LayoutOfPage(P::kCylinder, m);
    bool babylonian = false;
    for (PageToggle t : l.toggles)
      babylonian = babylonian || t == PageToggle::kShowBabylonianHours;
    // The Babylonian toggle appears on the cylinder page only in expert mode.
    EXPECT_EQ(babylonian, expert == 1);
    EXPECT_EQ(LayoutOfPage(P::kAltitude, m).caption.has_value(), expert == 0);
  }
}

// The page of the hat and radial-gnomon dials offers the meridian of the
// mean-time lines apart from the clock hours'; the shepherd's dial, whose
// mean-time lines follow its clock, does not. The switch is a field of the
// model that --set reaches too.
TEST(ParameterPages, MeanTimeMeridianOnTheHatAndRadialPages) {
  for (std::uint8_t variant : {0, 1, 2}) {
    model::Model m;
    m.DialKind = 'z';
    m.selectors.CylinderVariant = variant;
    const PageLayout l = LayoutOfPage(P::kCylinder, m);
    const bool offered =
        std::find(l.toggles.begin(), l.toggles.end(),
                  PageToggle::kMeanTimeLocalMeridian) != l.toggles.end();
    // With dial kind 'z', only variants 1 and 2 offer the meridian toggle.
    EXPECT_EQ(offered, variant != 0) << int{variant};
  }
  EXPECT_EQ(texts::RawText(ToggleLabelId(PageToggle::kMeanTimeLocalMeridian),
                           texts::Language::kEnglish),
            "Mean time for the site's own meridian");
  model::Model m;
  SetToggle(m, PageToggle::kMeanTimeLocalMeridian, true);
  EXPECT_TRUE(m.options.MeanTimeLocalMeridian);
  // This toggle does not touch HourLinesLocalMeridian, so the two meridians stay separate
  // settings.
  EXPECT_FALSE(m.options.HourLinesLocalMeridian);
  model::Model n;
  // SetModelField returns no error text (nullopt) on success.
  EXPECT_EQ(SetModelField(n, "MeanTimeLocalMeridian", "true"), std::nullopt);
  EXPECT_TRUE(n.options.MeanTimeLocalMeridian);
}

TEST(ParameterPages, DateLineTextDropsBlankLines) {
  model::Model m;
  // CR LF, LF and whitespace-only lines all separate entries or are dropped. DateLineText joins
  // the kept entries with a plain '\n'.
  SetDateLineText(m, "01/05  ( 1. Mai )\r\n\n   \n24/12");
  EXPECT_EQ(m.DateLineList,
            (std::vector<std::string>{"01/05  ( 1. Mai )", "24/12"}));
  EXPECT_EQ(DateLineText(m), "01/05  ( 1. Mai )\n24/12");
}

TEST(ParameterDialog, CancelPutsBackValuesOptionsAndDates) {
  model::Model m;
  ScriptedUi ui;
  ParameterDialogModel d(m, ui);
  d.Open();
  d.Edit(ParamField::kGnomonHeight, "60");
  // Leave accepts 60 and stores it in the model; Cancel must restore the opening value of 35.
  ASSERT_TRUE(d.Leave(ParamField::kGnomonHeight));
  SetToggle(m, PageToggle::kShowItalianHours, true);
  // Emptying the date lines is also undone: they return to kDefaultDateLines.
  SetDateLineText(m, "");
  d.Cancel();
  EXPECT_EQ(m.parameters.GnomonHeight, 35);
  EXPECT_FALSE(m.options.ShowItalianHours);
  EXPECT_EQ(m.DateLineList, model::kDefaultDateLines);
}

// D = tan(90 - |phi| + eps) * 2h + 15 for the second Habermel dial.
TEST(ParameterDialog, HabermelPageOpensWithItsResultingDiameter) {
  model::Model m;
  m.DialKind = 'q';
  m.selectors.AltitudeVariant = model::kHabermelIIVariant;
  m.parameters.HabermelGnomon = 10;
  // A southern latitude is used, so the formula's |phi| is tested: here 2h = 20 and 90 - 50 + eps.
  m.parameters.Latitude = -50;
  ScriptedUi ui;
  ParameterDialogModel d(m, ui);
  d.Open();
  const double pi = std::acos(-1.0);
  const double expected =
      std::tan((90 - 50 + m.values.Obliquity) * pi / 180) * 20 + 15;
  // The diameter is shown as text, so it is parsed back and compared within 0.05.
  EXPECT_NEAR(std::stod(d.resulting_diameter), expected, 0.05);
}

// The Peaucellier dial shares the Sawyer decliner's page, but not its
// title: its time modes are headed " Time of the hour lines ".
TEST(ParameterPages, PeaucellierPageHasNoSawyerTitle) {
  struct Case {
    char kind;
    texts::TextId title;
  } const cases[] = {{'w', texts::kSawyerShowsBox},
                     {'p', texts::kHourLinesTimeBox}};
  for (const Case& c : cases) {
    model::Model m;
    m.DialKind = c.kind;
    const PageLayout l = LayoutOfPage(P::kSawyer, m);
    ASSERT_FALSE(l.choices.empty()) << c.kind;
    EXPECT_EQ(ChoiceTextsOf(l.choices[0]).title_id.value, c.title.value)
        << c.kind;
    // Both set the same time mode.
    SetChoice(m, l.choices[0], 2);
    EXPECT_EQ(m.parameters.SawyerTimeMode, 2) << c.kind;
    EXPECT_EQ(ChoiceValue(m, l.choices[0]), 2) << c.kind;
  }
}

// The ring page shows the variant drawn: the fixed ring with two bands of
// clock hours (the default) is its own choice, and every variant can be
// chosen and chosen back.
TEST(ParameterPages, RingChoiceShowsTheVariantDrawnAndEachWayWorks) {
  model::Model m;
  m.DialKind = 'r';
  ASSERT_FALSE(m.options.OneHourLineBand);
  // In the default model (not one band, not temporal), the ring reads choice 2 and the ring is
  // fixed.
  ASSERT_NE(m.options.HourTimeKind, 2);
  EXPECT_EQ(ChoiceValue(m, PageChoice::kRingHours), 2);
  EXPECT_FALSE(dials::MakeRingGeometry(m).movable);
  struct Step {
    int choice;
    bool movable;
    bool temporal;
  } const steps[] = {{0, true, false},  {2, false, false}, {1, false, true},
                     {2, false, false}, {0, true, false},  {1, false, true}};
  for (const Step& s : steps) {
    SetChoice(m, PageChoice::kRingHours, s.choice);
    EXPECT_EQ(ChoiceValue(m, PageChoice::kRingHours), s.choice);
    EXPECT_EQ(dials::MakeRingGeometry(m).movable, s.movable) << s.choice;
    // Only choice 1 stores temporal hours in HourTimeKind.
    EXPECT_EQ(m.options.HourTimeKind == model::kHourTimeTemporal, s.temporal)
        << s.choice;
  }
}

}  // namespace
}  // namespace lumtar::app
