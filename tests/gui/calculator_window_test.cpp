/*
 * Drives a CalculatorWindow the way a user would, through QTest keystrokes, clicks and function
 * keys, and checks what it shows against a tables::Calculator run on the same inputs without a
 * window. Other tests cover which controls each mode shows, retranslation, printing to a PDF
 * through a scripted question dialog, closing with a pending zone warning, and the signals that
 * hand a table request over. Open resets the shared state_ and passes the window a pointer to it,
 * so tests read the window's date, time and mode back from state_. Before each action that asks a
 * question, tests load ui_.answers, and afterwards they read the questions from ui_.shown.
 */
#include "gui/calculator_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gui/qt_printer.h"
#include "platform/scripted_ui.h"

namespace lumtar::gui {
namespace {

namespace fs = std::filesystem;
using Field = tables::Calculator::Field;
using platform::Answer;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, because
// both iterators are then at end.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts page objects as "/Type /Page" followed by any character but 's', so the "/Pages" tree
// nodes are not counted. Latin-1 maps each byte to one character, so binary streams in the PDF do
// not disturb the count.
int PdfPages(const fs::path& pdf) {
  const QString text = QString::fromLatin1(ReadFile(pdf));
  return static_cast<int>(
      text.count(QRegularExpression(R"(/Type\s*/Page[^s])")));
}

// Clicks a check or radio button on its indicator (a click beyond its
// label does not hit a button stretched by its layout).
void ClickIndicator(QAbstractButton* b) {
  // Clicks 8 pixels in from the left edge, halfway down the button.
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier,
                    QPoint(8, b->height() / 2));
}

class CalculatorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder, named after the test. Removing it first clears leftovers from
    // an earlier run that ended before TearDown.
    dir_ =
        fs::temp_directory_path() /
        ("lumtar_calc_" +
         std::string(
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A fixed English-language site with longitudes west positive: 9.55 E, zone meridian 15 E. The
    // expected texts and the 25-degree zone warning below depend on these values.
    model_.Language = texts::Language::kEnglish;
    model_.parameters.Latitude = 47.25;
    model_.parameters.Longitude = -9.55;
    model_.parameters.ZoneMeridian = -15;
    model_.parameters.Year = 2020;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<CalculatorWindow> Open(int mode, int month, int day) {
    // Each call starts from a fresh startup state, so cases in a loop do not inherit the previous
    // window's date or mode. The window must be exposed before focus, visibility and clicks behave
    // as they would for a user.
    state_ = tables::StartupCalcState(month, day);
    state_.CalcMode = mode;
    auto w = std::make_unique<CalculatorWindow>(model_, ui_, nullptr, &state_);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
  }

  // Replaces a field's text as a user would, and leaves the field.
  static void Type(CalculatorWindow& w, Field f, const QString& text) {
    // Selecting all and deleting before typing sends every character through the field's key
    // handling. Moving focus to Calculate then runs the field's leave handling, which rewrites and
    // stores the value.
    QLineEdit* e = w.field(f);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
    w.button(CalculatorWindow::Button::kCalculate)
        ->setFocus();  // leaves the field
  }

  static QStringList Lines(const CalculatorWindow& w) {
    // One entry per line, so the view can be compared entry by entry with Calculator::ResultList.
    return w.result_view()->toPlainText().split('\n');
  }

  fs::path dir_;
  model::Model model_;
  tables::CalcState state_;
  platform::ScriptedUi ui_;
};

// The window shows what the calculator of the same site, date and inputs
// computes: its result list line by line and its panel labels.
TEST_F(CalculatorWindowTest, ShowsTheResultLinesOfTheCalculator) {
  struct Case {
    int mode;
    // The object name of a label the window looks up with label().
    const char* label;  // a value label of the mode's panel
  };
  const Case cases[] = {{tables::kCalcRiseSet, "LblAufgang"},
                        {tables::kCalcPosition, "LblAzimut"},
                        {tables::kCalcAzimuthTime, "LblZeit"},
                        {tables::kCalcEquationOfTime, "LblZgl8"}};
  for (const Case& c : cases) {
    auto w = Open(c.mode, 1, 1);
    Type(*w, Field::kMonth, "6");
    Type(*w, Field::kDay, "21");
    if (c.mode == tables::kCalcPosition) Type(*w, Field::kTime, "14:30:00");
    if (c.mode == tables::kCalcAzimuthTime) Type(*w, Field::kAzimuth, "45");
    QTest::mouseClick(w->button(CalculatorWindow::Button::kCalculate),
                      Qt::LeftButton);

    // The same calculation without a window.
    model::Model m = model_;
    tables::CalcState s = tables::StartupCalcState(6, 21);
    s.CalcMode = c.mode;
    platform::ScriptedUi ui;
    tables::Calculator calc(m, s, ui);
    calc.Open();
    calc.time = "14:30:00";
    calc.azimuth = "45";
    calc.time_kind = w->calculator().time_kind;
    ASSERT_TRUE(calc.Calculate()) << c.mode;

    QStringList expected;
    for (const std::string& line : calc.ResultList())
      expected << QString::fromStdString(line);
    // Requiring more than nine lines keeps two empty or truncated lists from passing as equal.
    EXPECT_GT(expected.size(), 9) << c.mode;
    EXPECT_EQ(Lines(*w), expected) << c.mode;
    EXPECT_FALSE(w->label(c.label)->text().isEmpty()) << c.mode;
    EXPECT_TRUE(w->panels()->currentWidget()->isAncestorOf(w->label(c.label)))
        << c.mode;
    // The date typed into the fields was written back to the shared state.
    EXPECT_EQ(state_.CalcMonth, 6);
    EXPECT_EQ(state_.CalcDay, 21);
  }
}

// 12:00:00 local apparent time is the hour angle 0: the sun stands due
// south (azimuth 0.00) at 47.25 N on 21 June.
TEST_F(CalculatorWindowTest, ApparentNoonIsDueSouth) {
  auto w = Open(tables::kCalcPosition, 6, 21);
  Type(*w, Field::kTime, "12:00:00");
  ClickIndicator(w->time_kind_button(0));  // calculates
  EXPECT_EQ(w->label("LblAzimut")->text().trimmed(), "0.00");
  EXPECT_TRUE(Lines(*w).join('\n').contains("azimuth :       0.00"));
}

TEST_F(CalculatorWindowTest, TimeFieldTakesDigitsAndTurnsBlanksIntoColons) {
  auto w = Open(tables::kCalcPosition, 6, 21);
  QLineEdit* time = w->field(Field::kTime);
  time->setFocus();
  time->clear();
  // Blanks become colons and the letter is dropped, so "14 5x 30" reads "14:5:30" while typing.
  QTest::keyClicks(time, "14 5x 30");
  EXPECT_EQ(time->text(), "14:5:30");
  QTest::keyClick(time, Qt::Key_Return);  // Enter moves to "Berechnung"
  EXPECT_TRUE(w->button(CalculatorWindow::Button::kCalculate)->hasFocus());
  EXPECT_EQ(time->text(), "14:05:30");  // rewritten on leaving
  // 14 + 5/60 + 30/3600 = 14.0916…, the time the field showed, stored in hours.
  EXPECT_NEAR(state_.CalcTimeOfDay, 14 + 5 / 60.0 + 30 / 3600.0, 1e-9);

  time->setFocus();
  // An hour of 25 is rejected: the field shows "Error!" and keeps focus instead of letting the
  // user leave.
  time->setText("25:00");
  w->button(CalculatorWindow::Button::kCalculate)->setFocus();
  EXPECT_EQ(time->text(), "Error!");
  EXPECT_TRUE(time->hasFocus());
}

TEST_F(CalculatorWindowTest, EachModeShowsItsControls) {
  struct Case {
    int mode;
    int help;
    bool tables, more, eot_graph, path_graph;
    const char* tables_text;
    const char* title;
  };
  // Each row gives the help context, which buttons and menus are visible, the Tables caption and
  // the window title for one raw mode number.
  const Case cases[] = {
      // A window title shows no accelerator "&".
      {1, 28, true, false, false, false, "Ta&ble",
       "Rise / Set of Sun and Moon"},
      {2, 29, false, true, false, true, "", "Position of Sun"},
      {4, 49, false, true, false, false, "",
       "Standard Time for given Sun Position"},
      {8, 30, true, false, true, false, "Show Ta&bles",
       "Sun:  Equation of Time (EoT) and Declination"},
  };
  for (const Case& c : cases) {
    auto w = Open(c.mode, 3, 1);
    EXPECT_EQ(w->HelpContext(), c.help) << c.mode;
    EXPECT_EQ(w->button(CalculatorWindow::Button::kTables)->isVisible(),
              c.tables)
        << c.mode;
    EXPECT_EQ(w->more_tables_menu()->menuAction()->isVisible(), c.more)
        << c.mode;
    EXPECT_EQ(w->button(CalculatorWindow::Button::kEotGraph)->isVisible(),
              c.eot_graph)
        << c.mode;
    EXPECT_EQ(w->button(CalculatorWindow::Button::kSunPath)->isVisible(),
              c.path_graph)
        << c.mode;
    // Only the position mode has a time field, and only the azimuth mode has an azimuth field.
    EXPECT_EQ(w->field(Field::kTime)->isVisible(),
              c.mode == tables::kCalcPosition);
    EXPECT_EQ(w->field(Field::kAzimuth)->isVisible(),
              c.mode == tables::kCalcAzimuthTime);
    if (c.tables) {
      EXPECT_EQ(w->button(CalculatorWindow::Button::kTables)->text(),
                c.tables_text);
    }
    EXPECT_EQ(w->windowTitle(), c.title);
  }
}

TEST_F(CalculatorWindowTest, RetranslateRewritesCaptionsAndTheList) {
  // Retranslate reads model_.Language when it is called, and it rewrites the list already shown
  // without a new calculation.
  auto w = Open(tables::kCalcEquationOfTime, 3, 1);
  QTest::mouseClick(w->button(CalculatorWindow::Button::kCalculate),
                    Qt::LeftButton);
  EXPECT_TRUE(Lines(*w).join('\n').contains("Equation of Time:"));
  model_.Language = texts::Language::kGerman;
  w->Retranslate();
  EXPECT_EQ(w->button(CalculatorWindow::Button::kCalculate)->text(),
            "Berechnung");
  EXPECT_EQ(w->button(CalculatorWindow::Button::kTables)->text(),
            "Ta&bellen zeigen");
  EXPECT_TRUE(Lines(*w).join('\n').contains("Zeitgleichung:"));
}

// "No" keeps the page open for the next list, "Yes" adds its list and
// ejects the page: one document, one page, both lists.
TEST_F(CalculatorWindowTest, PrintNoThenYesPutsBothListsOnOnePage) {
  auto w = Open(tables::kCalcEquationOfTime, 3, 1);
  int documents = 0;
  const fs::path pdf = dir_ / "lists.pdf";
  // The factory runs once per printed document, so counting its calls counts documents.
  w->SetPrinterSource([&] {
    ++documents;
    return std::make_unique<QtPrinter>(QString::fromStdString(pdf.string()));
  });
  ui_.answers = {Answer::kCancel};
  QTest::mouseClick(w->button(CalculatorWindow::Button::kPrint),
                    Qt::LeftButton);
  EXPECT_EQ(documents, 0);  // Cancel prints nothing
  // Answering "No" starts the document but keeps the page open. The "Yes" that follows prints the
  // second list onto the same page, so only one document is created.
  ui_.answers = {Answer::kNo};
  QTest::mouseClick(w->button(CalculatorWindow::Button::kPrint),
                    Qt::LeftButton);
  EXPECT_TRUE(w->print_channel_open());
  ui_.answers = {Answer::kYes};
  QTest::keyClick(w.get(), Qt::Key_F3);  // F3 behaves like "&Print"
  EXPECT_FALSE(w->print_channel_open());
  EXPECT_EQ(documents, 1);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);
  EXPECT_EQ(PdfPages(pdf), 1);
  // One form-feed question for each of the three print commands, including the cancelled one.
  EXPECT_EQ(ui_.shown.size(), 3u);  // the three form-feed questions
  EXPECT_EQ(ui_.shown.back().text, "Print data with following form feed?");
}

TEST_F(CalculatorWindowTest, PendingZoneWarningIsAskedOnClosing) {
  auto w = Open(tables::kCalcEquationOfTime, 3, 1);
  // 10 - (-15) = 25 degrees between longitude and zone meridian, which sets the pending warning.
  Type(*w, Field::kLongitude, "10");  // 25 degrees from the zone meridian
  EXPECT_TRUE(model_.ZoneWarningPending);
  QSignalSpy closing(w.get(), &CalculatorWindow::Closing);
  ui_.answers = {Answer::kNo};
  // With "No", close() is refused, the window stays open, focus goes to Close and Closing is not
  // emitted.
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->button(CalculatorWindow::Button::kClose)->hasFocus());
  EXPECT_EQ(closing.count(), 0);
  ui_.answers = {Answer::kYes};
  QTest::mouseClick(w->button(CalculatorWindow::Button::kClose),
                    Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(model_.ZoneWarningPending);
  EXPECT_EQ(closing.count(), 1);
}

TEST_F(CalculatorWindowTest, TablesButtonHandsOverTheMonthTableAndCloses) {
  // Twilight kind 0 must still be 0 after the table request.
  model_.TwilightKind = 0;
  auto w = Open(tables::kCalcRiseSet, 1, 1);
  Type(*w, Field::kMonth, "4");
  QSignalSpy requested(w.get(), &CalculatorWindow::TablesRequested);
  QTest::mouseClick(w->button(CalculatorWindow::Button::kTables),
                    Qt::LeftButton);
  ASSERT_EQ(requested.count(), 1);
  // The request travels as the first argument of the signal and is unpacked from its QVariant.
  const auto r =
      requested.at(0).at(0).value<tables::Calculator::TablesRequest>();
  EXPECT_TRUE(r.month_table);
  EXPECT_EQ(r.month, 4);
  EXPECT_EQ(model_.TwilightKind, 0);  // the user's twilight is kept
  EXPECT_FALSE(w->isVisible());
}

TEST_F(CalculatorWindowTest, MoreTablesOpensTheNoonTable) {
  auto w = Open(tables::kCalcAzimuthTime, 1, 1);
  Type(*w, Field::kAzimuth, "10");
  QSignalSpy requested(w.get(), &CalculatorWindow::TablesRequested);
  // Choosing the noon table asks for the year table of meridian passages rather than a month
  // table, and it switches the shared mode to the equation-of-time mode.
  w->ChooseMoreTables(tables::Calculator::MoreTables::kNoon);
  ASSERT_EQ(requested.count(), 1);
  const auto r =
      requested.at(0).at(0).value<tables::Calculator::TablesRequest>();
  EXPECT_FALSE(r.month_table);
  EXPECT_EQ(r.kind, tables::YearTableKind::kMeridianPassage);
  EXPECT_EQ(state_.CalcMode, tables::kCalcEquationOfTime);
}

}  // namespace
}  // namespace lumtar::gui
