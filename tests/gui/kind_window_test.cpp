/*
 * Drives KindWindow, the dialog for the dial kind, through a ScriptedUi and real mouse and key
 * events. It checks which entries exist in and out of expert mode, that no two buttons share an
 * Alt key, and what the model::Model holds after entries, selector buttons and typed values are
 * chosen and the dialog is closed or cancelled. It also covers the range messages that keep the
 * dialog open, the switch of language and optional screenshots. ShowActive, Click and Type act
 * like a user, so a test that clicks or types must first show and activate the window.
 */
#include "gui/kind_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/scripted_ui.h"
#include "texts/text_table.h"

namespace lumtar::gui {
namespace {

using Field = KindWindow::Field;
using platform::Caption;
using platform::ScriptedUi;

// Mouse and key events are only sent once the window is active. A fatal assertion inside this void
// helper ends the helper, not the calling test.
void ShowActive(QWidget& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// A radio button takes clicks on its indicator and text only, so click
// near its left edge rather than in the middle of a stretched button.
void Click(QWidget* button) {
  QTest::mouseClick(button, Qt::LeftButton, {},
                    QPoint(8, button->height() / 2));
}

// Selecting all and pressing Backspace empties the field through key events, so the typed text
// replaces the old value instead of joining it.
void Type(QLineEdit* e, const char* text) {
  e->setFocus(Qt::MouseFocusReason);
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
}

TEST(KindWindow, KindListFollowsExpertMode) {
  for (int expert : {0, 1}) {
    model::Model m;
    m.ExpertMode = static_cast<std::uint8_t>(expert);
    m.DialKind = 'c';
    ScriptedUi ui;
    KindWindow w(m, ui);
    // Expert mode adds entries 9 and 10 to the twelve shown otherwise.
    EXPECT_EQ(w.VisibleEntryCount(), expert ? 14 : 12);
    EXPECT_EQ(w.Entry(9) != nullptr, expert == 1);
    EXPECT_EQ(w.Entry(10) != nullptr, expert == 1);
    // Outside expert mode a stored compressed dial shows as horizontal.
    EXPECT_TRUE(w.Entry(expert ? 9 : 0)->isChecked());
    // Building the window outside expert mode also rewrites the model's 'c' to 'h'.
    EXPECT_EQ(m.DialKind, expert ? 'c' : 'h');
    // Each entry keeps its own text: the Sawyer decliner stays entry 11.
    EXPECT_EQ(w.Entry(11)->text(), "  Sa&wyer-Deklinator");
  }
}

// Alt+N (German Alt+N too) reaches "Next ... >" during the wizard, Alt+C
// (Alt+A) "Cancel": no two of the entries and buttons share an Alt key.
TEST(KindWindow, NoEntryTakesTheKeyOfNext) {
  for (const auto lang :
       {texts::Language::kGerman, texts::Language::kEnglish}) {
    model::Model m;
    m.Language = lang;
    m.WizardState = 1;
    ScriptedUi ui;
    KindWindow w(m, ui);
    // Returns the lowercased character after the first '&', or empty when there is no '&' or it is
    // last; "  Sa&wyer-Deklinator" gives "w".
    const auto key = [](const QString& text) {
      const qsizetype amp = text.indexOf('&');
      return amp >= 0 && amp + 1 < text.size() ? text.mid(amp + 1, 1).toLower()
                                               : QString();
    };
    // Each key maps to the first text that took it, so a clash reports both buttons.
    QMap<QString, QString> taken;
    for (const QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
      const QString k = key(b->text());
      if (k.isEmpty()) continue;
      EXPECT_FALSE(taken.contains(k))
          << "Alt+" << k.toStdString() << ": \"" << b->text().toStdString()
          << "\" and \"" << taken.value(k).toStdString() << "\"";
      taken.insert(k, b->text());
    }
    // Next is among them.
    bool next = false;
    for (const QString& text : taken)
      next = next || text.contains("Next") || text.contains("chstes");
    EXPECT_TRUE(next);
  }
}

TEST(KindWindow, VerticalThenHorizontalDialChoices) {
  model::Model m;
  m.parameters.Inclination = 40;
  ScriptedUi ui;
  KindWindow w(m, ui);
  ShowActive(w);
  Click(w.Entry(1));
  EXPECT_EQ(m.DialKind, 'v');
  // Choosing the vertical entry replaces the inclination of 40 with 90, shown with two decimals.
  EXPECT_EQ(m.parameters.Inclination, 90);
  EXPECT_EQ(w.Edit(Field::kInclination)->text().trimmed(), "90.00");
  Click(w.Entry(0));
  // Going back to horizontal disables the wall declination, and on close both angles are stored as
  // 0.
  EXPECT_FALSE(w.Edit(Field::kWallDeclination)->isEnabled());
  QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(m.parameters.WallDeclination, 0);
  EXPECT_EQ(m.parameters.Inclination, 0);
  EXPECT_TRUE(m.ParametersValid);
}

TEST(KindWindow, CylinderValuesAreStoredOnClose) {
  model::Model m;
  ScriptedUi ui;
  KindWindow w(m, ui);
  ShowActive(w);
  // Entry 6 shows only the cylinder selector box; its button 2 swaps the scale field for the
  // cylinder radius field.
  Click(w.Entry(6));
  ASSERT_TRUE(w.SelectorBox(KindWindow::kCylinderDials)->isVisible());
  EXPECT_FALSE(w.SelectorBox(KindWindow::kUmbrellaPlane)->isVisible());
  Click(w.SelectorButton(KindWindow::kCylinderDials, 2));
  ASSERT_TRUE(w.Edit(Field::kCylinderRadius)->isVisible());
  EXPECT_FALSE(w.Edit(Field::kScale)->isVisible());
  Type(w.Edit(Field::kGnomon), "50");
  Type(w.Edit(Field::kCylinderRadius), "300");
  QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(m.DialKind, 'z');
  EXPECT_EQ(m.selectors.CylinderVariant, 2);
  EXPECT_EQ(m.parameters.CylinderGnomon, 50);
  EXPECT_EQ(m.parameters.CylinderRadius, 300);
}

TEST(KindWindow, OutOfRangeKeepsTheDialogOpenOnTheField) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  ScriptedUi ui;
  KindWindow w(m, ui);
  ShowActive(w);
  // Each case gives a field, an out-of-range text and a part of the message expected for it.
  struct {
    Field field;
    const char* text;
    const char* message;
  } const cases[] = {
      {Field::kWallDeclination, "200",
       "Deviation of wall must be in between [-180 ° ... +180 °] !"},
      {Field::kGnomon, "150", "[    3.00, ...,  120.0] !"},
  };
  for (const auto& c : cases) {
    ui.shown.clear();
    Type(w.Edit(c.field), c.text);
    QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    // Lets the message raised by the close reach ui.shown before it is counted.
    QApplication::processEvents();
    ASSERT_EQ(ui.shown.size(), 1u) << c.text;
    EXPECT_NE(ui.shown[0].text.find(c.message), std::string::npos)
        << ui.shown[0].text;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.Edit(c.field));
    EXPECT_FALSE(m.ParametersValid);
    // 10 lies inside both ranges, so in the next case only that case's own field is out of range.
    Type(w.Edit(c.field), "10");
  }
}

TEST(KindWindow, DecimalCommaIsAPoint) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  ScriptedUi ui;
  KindWindow w(m, ui);
  ShowActive(w);
  Click(w.Entry(1));  // vertical dial
  // The comma is read as a decimal point, so no message is shown and 12.5 is stored.
  Type(w.Edit(Field::kWallDeclination), "12,5");
  QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown[0].text);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(m.parameters.WallDeclination, 12.5);
}

TEST(KindWindow, UmbrellaPlaneAndCancel) {
  model::Model m;
  m.WizardState = 1;
  ScriptedUi ui;
  KindWindow w(m, ui);
  ShowActive(w);
  Click(w.Entry(3));
  ASSERT_TRUE(w.SelectorBox(KindWindow::kUmbrellaPlane)->isVisible());
  Click(w.SelectorButton(KindWindow::kUmbrellaPlane, 1));
  // Entry 3 with umbrella button 1 sets kind 'i', flag 1 and help context 12 while the dialog is
  // still open; Cancel then leaves 'v' and flag 0 in the model.
  EXPECT_EQ(m.DialKind, 'i');
  EXPECT_EQ(m.selectors.UmbrellaFlag, 1);
  EXPECT_EQ(w.HelpContext(), 12);
  EXPECT_EQ(w.Label(Field::kGnomon)->text(), "&Stabh\xC3\xB6he [mm]:");
  QTest::mouseClick(w.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(m.DialKind, 'v');
  EXPECT_EQ(m.selectors.UmbrellaFlag, 0);
}

TEST(KindWindow, RetranslateRewritesTheOpenDialog) {
  model::Model m;
  ScriptedUi ui;
  KindWindow w(m, ui);
  // A model left at its default language gives German texts. Retranslate rewrites the entries,
  // labels, group titles and title of the dialog that is already built.
  EXPECT_EQ(w.Entry(1)->text(), "  &Vertikale Sonnenuhr");
  EXPECT_EQ(w.Label(Field::kWallDeclination)->text(), "&Wandabweichung:");
  m.Language = texts::Language::kEnglish;
  w.Retranslate();
  EXPECT_EQ(w.Entry(1)->text(), "  &Vertical Sundial");
  EXPECT_EQ(w.Label(Field::kWallDeclination)->text(), "&Wall declination:");
  EXPECT_EQ(w.SelectorBox(KindWindow::kAltitudeDials)->title(),
            " Altitude &Dials ");
  EXPECT_EQ(w.windowTitle(), "Selection of Sundial-Type");
}

// Each selector group's title and buttons, in English, as the language
// table writes them.
TEST(KindWindow, SelectorGroupsShowTheirTexts) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  ScriptedUi ui;
  KindWindow w(m, ui);
  w.Retranslate();
  const std::pair<int, std::vector<QString>> groups[] = {
      {KindWindow::kUmbrellaPlane,
       {" Plane of the umbrella dial ", "  horizontal", " dial face inclined",
        "  vertical "}},
      {KindWindow::kAltitudeDials,
       {" Altitude &Dials ", " Quadrant Sundial ", " Habermel Altitude Dial I",
        " Habermel Altitude Dial II"}},
      {KindWindow::kAzimuthCircles,
       {" Concentric circles ", " mark the date (zodiac)",
        " mark the sun's altitude"}},
      {KindWindow::kAzimuthScale,
       {" Spacing of the altitude circles ", " in equal distances",
        "distances for Horizontoscop (by Tonne)", "Stereographic Sundial",
        "Orthographic Sundial"}},
      {KindWindow::kCylinderDials,
       {" Cylindrical Sundials", " Shepherds' Dial",
        " Gnomon position marks azimuth", " Polar gnomon"}},
  };
  for (const auto& [group, expected] : groups) {
    // The list starts with the box title, followed by buttons 0 onward, so expected[i] is compared
    // with button i - 1.
    std::vector<QString> shown{w.SelectorBox(group)->title()};
    for (std::size_t i = 1; i < expected.size(); ++i)
      shown.push_back(w.SelectorButton(group, static_cast<int>(i) - 1)->text());
    EXPECT_EQ(shown, expected) << expected[0].toStdString();
  }
}

TEST(KindWindow, Screenshots) {
  const char* dir = std::getenv("LUMTAR_SCREENSHOTS");
  // Each shot builds a fresh model with its kind, umbrella flag and language, shows the dialog
  // active, and saves a PNG named after the shot into the given directory.
  if (!dir) GTEST_SKIP() << "LUMTAR_SCREENSHOTS not set";
  const struct {
    char kind;
    std::uint8_t umbrella;
    texts::Language language;
    const char* name;
  } shots[] = {
      {'v', 0, texts::Language::kGerman, "kind_vertical_de"},
      {'i', 1, texts::Language::kEnglish, "kind_umbrella_en"},
      {'a', 0, texts::Language::kEnglish, "kind_azimuthal_en"},
  };
  for (const auto& s : shots) {
    model::Model m;
    m.DialKind = s.kind;
    m.selectors.UmbrellaFlag = s.umbrella;
    m.Language = s.language;
    ScriptedUi ui;
    KindWindow w(m, ui);
    ShowActive(w);
    EXPECT_TRUE(w.grab().save(QString("%1/%2.png").arg(dir).arg(s.name)));
  }
}

}  // namespace
}  // namespace lumtar::gui
