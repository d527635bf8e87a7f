// Changes since the settings were last loaded or saved, and the questions
// before they are dropped: Save (Yes) / Discard (No) / Cancel on quitting, Yes
// / No before the default values replace the site and the dial.
#include "app/stored_state.h"

#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "platform/scripted_ui.h"
#include "test_support.h"

namespace lumtar::app {
namespace {

using platform::Answer;
using platform::Buttons;

model::Model English() {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  return m;
}

TEST(StoredState, EachKindOfChangeCounts) {
  struct Case {
    const char* what;
    void (*change)(model::Model&);
  };
  const Case cases[] = {
      {"latitude", [](model::Model& m) { m.parameters.Latitude = 33.9; }},
      {"year", [](model::Model& m) { m.parameters.Year = 2031; }},
      {"dial kind", [](model::Model& m) { m.DialKind = 'h'; }},
      {"gnomon", [](model::Model& m) { m.parameters.GnomonHeight = 41; }},
      {"line option", [](model::Model& m) { m.options.ShowHourLines ^= 1; }},
      {"date lines", [](model::Model& m) { m.DateLineList.pop_back(); }},
      {"colour", [](model::Model& m) { m.Colors[3] = 0x00FF00; }},
      {"line width", [](model::Model& m) { m.LineWidth = 3; }},
  };
  for (const Case& c : cases) {
    model::Model m = English();
    StoredState stored;
    stored.MarkAll(m);
    EXPECT_FALSE(stored.Changed(m)) << c.what;
    c.change(m);
    EXPECT_TRUE(stored.Changed(m)) << c.what;
    stored.MarkAll(m);
    EXPECT_FALSE(stored.Changed(m)) << c.what;
  }
  // The zoom of the screen is no setting.
  model::Model m = English();
  StoredState stored;
  stored.MarkAll(m);
  m.window.Zoom = 2;
  EXPECT_FALSE(stored.Changed(m));
}

TEST(StoredState, PaletteAndSettingsAreMarkedApart) {
  model::Model m = English();
  StoredState stored;
  stored.MarkAll(m);
  m.Colors[0] = 0x123456;
  m.parameters.Latitude = -33.9;
  stored.MarkPalette(m);  // the colour panel saved its colours alone
  EXPECT_TRUE(stored.Changed(m));
  stored.MarkSettings(m);
  EXPECT_FALSE(stored.Changed(m));
}

TEST(StoredState, QuittingAsksSaveDiscardOrCancelOnlyAfterAChange) {
  lumtar::testing::TempFolder dir;
  const auto ini = dir / "lum.ini";
  {
    model::Model m = English();
    StoredState stored;
    stored.MarkAll(m);
    platform::ScriptedUi ui;
    EXPECT_TRUE(MayQuit(m, stored, ui, ini));  // nothing changed: not asked
    EXPECT_TRUE(ui.shown.empty());
  }
  struct Case {
    Answer answer;
    bool quits, saved;
  } const cases[] = {
      {Answer::kCancel, false, false},
      {Answer::kNo, true, false},  // discard
      {Answer::kYes, true, true},  // save
  };
  for (const Case& c : cases) {
    std::filesystem::remove(ini);
    model::Model m = English();
    StoredState stored;
    stored.MarkAll(m);
    m.parameters.Latitude = -33.9;
    platform::ScriptedUi ui;
    ui.answers = {c.answer};
    EXPECT_EQ(MayQuit(m, stored, ui, ini), c.quits);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown[0].buttons, Buttons::kYesNoCancel);
    EXPECT_EQ(ui.shown[0].text,
              "The site, the dial or the colours were changed.\r\n"
              "Save the changes in lum.ini?");
    EXPECT_EQ(std::filesystem::exists(ini), c.saved);
    if (c.saved) {
      model::Model read;
      platform::ScriptedUi quiet;
      ReadSettingsFile(ini, SettingsSource::kStartConfiguration, read, quiet);
      EXPECT_EQ(read.parameters.Latitude, -33.9);
      EXPECT_FALSE(stored.Changed(m));
    }
  }
}

TEST(StoredState, LoadingTheDefaultsIsAskedFirst) {
  const model::Model m = English();
  for (const Answer a : {Answer::kNo, Answer::kYes}) {
    platform::ScriptedUi ui;
    ui.answers = {a};
    EXPECT_EQ(ConfirmLoadDefaults(m, ui), a == Answer::kYes);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].buttons, Buttons::kYesNo);
  }
}

}  // namespace
}  // namespace lumtar::app
