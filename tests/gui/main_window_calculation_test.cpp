// The main window with the program's own windows: the calculation menu
// opens the calculator, the tables and the graph window in the mode of each
// item, F3 prints the open one, and the colour panel keeps its palette in
// the program's lum.ini.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/settings_file.h"
#include "app/tables_view.h"
#include "gui/calculator_window.h"
#include "gui/colour_panel.h"
#include "gui/construction_window.h"
#include "gui/graph_window.h"
#include "gui/help.h"
#include "gui/horizon_window.h"
#include "gui/main_window.h"
#include "gui/map_window.h"
#include "gui/qt_canvas.h"
#include "gui/qt_printer.h"
#include "gui/tables_window.h"
#include "platform/scripted_ui.h"
#include "platform/silent_ui.h"
#include "terrain/profile_file.h"

namespace lumtar::gui {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a text file, without their line ends.
std::vector<std::string> Lines(const fs::path& p) {
  std::vector<std::string> lines;
  std::ifstream in(p, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class MainWindowCalculationTest : public ::testing::Test {
 protected:
  MainWindowCalculationTest()
      : home_(fs::path(::testing::TempDir()) /
              ("lumtar_calcmenu_" + std::to_string(::getpid()))),
        help_(model_, [](const QUrl&) { return true; }) {
    fs::remove_all(home_);
    fs::create_directories(home_);
    setenv("LUMTAR_HOME", home_.c_str(), 1);
    model_.Language = texts::Language::kEnglish;
    window_ = std::make_unique<MainWindow>(
        model_, ui_, DefaultWindowFactories(model_, ui_), help_);
    window_->ApplyLanguage();
  }
  ~MainWindowCalculationTest() override {
    window_.reset();
    fs::remove_all(home_);
  }

  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  template <class W>
  W* Open(WindowRole role) const {
    return qobject_cast<W*>(window_->OpenWindowOf(role));
  }
  // Triggers a menu item and lets the window it replaced go.
  void Trigger(int item) {
    QAction* a = window_->MenuAction(item);
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
    Settle();
  }
  QString Key(int item) const {
    return window_->MenuAction(item)->shortcut().toString(
        QKeySequence::PortableText);
  }

  fs::path home_;
  model::Model model_;
  platform::ScriptedUi ui_;
  Help help_;
  std::unique_ptr<MainWindow> window_;
};

// The items, their keys and modes as the main menu lists them; the help
// contexts are those the calculator gives for each mode.
TEST_F(MainWindowCalculationTest, CalculatorItemsOpenTheCalculatorInTheirMode) {
  struct Case {
    int item;
    const char* key;
    int calc_mode;
    int help_context;
  };
  for (const Case c : {Case{24, "F9", 1, 28}, Case{25, "F10", 2, 29},
                       Case{26, "F11", 4, 49}, Case{27, "F12", 8, 30}}) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Key(c.item), c.key);
    Trigger(c.item);
    auto* calc = Open<CalculatorWindow>(WindowRole::kCalculator);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->state().CalcMode, c.calc_mode);
    EXPECT_EQ(calc->HelpContext(), c.help_context);
    // One activity at a time: the calculator replaced the one before.
    EXPECT_EQ(window_->work_area()->subWindowList().size(), 1);
    EXPECT_TRUE(window_->MenuAction(5)->isEnabled());  // F3
  }
}

TEST_F(MainWindowCalculationTest, TableItemsOpenTheTablesWindowWithTheirTable) {
  using app::TableSource;
  using YK = tables::YearTableKind;
  struct Case {
    int item;
    const char* key;
    TableSource source;
    YK kind;
  };
  const Case cases[] = {
      {29, "Alt+F9", TableSource::kMonth, YK::kEquationOfTime},
      {30, "Alt+F12", TableSource::kYear, YK::kEquationOfTime},
      {31, "Alt+F10", TableSource::kYear, YK::kDeclination},
      {32, "Alt+F11", TableSource::kYear, YK::kMeridianPassage},
  };
  // Open a calculator first: the table replaces it.
  Trigger(27);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Key(c.item), c.key);
    Trigger(c.item);
    EXPECT_EQ(window_->OpenWindowOf(WindowRole::kCalculator), nullptr);
    auto* t = Open<TablesWindow>(WindowRole::kTables);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->choice().source, c.source);
    if (c.source == TableSource::kYear) {
      EXPECT_EQ(t->choice().kind, c.kind);
    }
    // The month table is that of the calculator's month.
    if (c.source == TableSource::kMonth) {
      EXPECT_EQ(t->choice().month, window_->calculation().calc.CalcMonth);
    }
    EXPECT_EQ(t->table().lines,
              app::BuildChosenTable(model_, t->choice()).lines);
    EXPECT_FALSE(t->table().lines.empty());
    EXPECT_EQ(window_->work_area()->subWindowList().size(), 1);
  }
}

TEST_F(MainWindowCalculationTest, GraphItemsOpenTheGraphWindowWithTheirGraph) {
  using GK = tables::GraphKind;
  struct Case {
    int item;
    const char* key;
    GK kind;
  };
  for (const Case c :
       {Case{33, "Ctrl+F12", GK::kEot}, Case{35, "Ctrl+F10", GK::kSunPathRect},
        Case{36, "Ctrl+F11", GK::kSunPathPolar}}) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Key(c.item), c.key);
    Trigger(c.item);
    auto* g = Open<GraphWindow>(WindowRole::kGraph);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->request().kind, c.kind);
    EXPECT_FALSE(g->image().isNull());
    // Printed as a graph, never as a window image.
    EXPECT_TRUE(window_->MenuAction(5)->isEnabled());
    EXPECT_FALSE(window_->MenuAction(6)->isVisible());
  }
  window_->CloseAllOrCancel();
  Settle();
  EXPECT_TRUE(window_->MenuAction(6)->isVisible());
}

// Ctrl+Alt+M in the display menu opens the world map page, captioned in
// the current language, with the map drawn; F3 prints it.
TEST_F(MainWindowCalculationTest, WorldMapItemOpensTheMapPage) {
  EXPECT_EQ(Key(46), "Ctrl+Alt+M");
  EXPECT_EQ(window_->MenuAction(46)->text(), "&World Map");
  Trigger(46);
  auto* map = Open<MapWindow>(WindowRole::kMap);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->windowTitle(), "World Map");
  map->Redraw();
  const QImage& image = map->image();
  ASSERT_FALSE(image.isNull());
  // Coastlines in ColorTable[10] somewhere on the white page.
  const QColor coast = ToQColor(model_.Colors[10]);
  int coast_pixels = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixelColor(x, y) == coast) ++coast_pixels;
  EXPECT_GT(coast_pixels, 50);
  EXPECT_TRUE(window_->MenuAction(5)->isEnabled());  // F3
  window_->MenuAction(42)->trigger();                // German
  EXPECT_EQ(map->windowTitle(), "Weltkarte");
}

// The profile panel's shown profile reaches the construction window, whose
// azimuthal dial draws it on its altitude circles.
TEST_F(MainWindowCalculationTest, ShownProfileReachesTheConstructionWindow) {
  model_.DialKind = 'a';
  model_.selectors.AzimuthCircles = 1;
  model_.selectors.AzimuthScale = 2;
  terrain::HorizonProfile level;
  level.latitude = model_.parameters.Latitude;
  level.longitude = model_.parameters.Longitude;
  for (terrain::ProfileEntry& e : level.entries) e.elevation_deg = 10;
  window_->calculation().horizon = level;
  window_->calculation().show_horizon = true;
  Trigger(18);
  auto* c = Open<ConstructionWindow>(WindowRole::kConstruction);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->skyline().size(), 721u);
  EXPECT_EQ(c->skyline().front().altitude_deg, 10);
  window_->CloseAllOrCancel();
  Settle();
  window_->calculation().show_horizon = false;
  Trigger(18);
  c = Open<ConstructionWindow>(WindowRole::kConstruction);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->skyline().empty());
}

TEST_F(MainWindowCalculationTest, CalculatorTablesButtonHandsOverToTheTables) {
  Trigger(27);  // equation of time and declination at noon
  auto* calc = Open<CalculatorWindow>(WindowRole::kCalculator);
  ASSERT_NE(calc, nullptr);
  window_->calculation().calc.YearTableKind =
      tables::YearTableKind::kDeclination;
  QTest::mouseClick(calc->button(CalculatorWindow::Button::kTables),
                    Qt::LeftButton);
  Settle();
  Settle();
  EXPECT_EQ(window_->OpenWindowOf(WindowRole::kCalculator), nullptr);
  auto* t = Open<TablesWindow>(WindowRole::kTables);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->choice().kind, tables::YearTableKind::kDeclination);
  EXPECT_EQ(window_->work_area()->subWindowList().size(), 1);

  // The tables window's graph buttons open the graph window.
  QTest::mouseClick(t->button(TablesWindow::Button::kPolarPath),
                    Qt::LeftButton);
  Settle();
  auto* g = Open<GraphWindow>(WindowRole::kGraph);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->request().kind, tables::GraphKind::kSunPathPolar);
  EXPECT_EQ(window_->OpenWindowOf(WindowRole::kTables), nullptr);
}

TEST_F(MainWindowCalculationTest, CalculatorGraphButtonOpensTheEotGraph) {
  Trigger(27);
  auto* calc = Open<CalculatorWindow>(WindowRole::kCalculator);
  ASSERT_NE(calc, nullptr);
  QTest::mouseClick(calc->button(CalculatorWindow::Button::kEotGraph),
                    Qt::LeftButton);
  Settle();
  auto* g = Open<GraphWindow>(WindowRole::kGraph);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->request().kind, tables::GraphKind::kEot);
}

// The profile panel, a window of its own opened from the tables window,
// follows Ctrl+D and Ctrl+E like the other windows; what the user typed
// into its fields stays.
TEST_F(MainWindowCalculationTest, ProfilePanelFollowsTheLanguageSwitch) {
  Trigger(29);
  auto* t = Open<TablesWindow>(WindowRole::kTables);
  ASSERT_NE(t, nullptr);
  QTest::mouseClick(t->button(TablesWindow::Button::kHorizon), Qt::LeftButton);
  auto* h = window_->findChild<HorizonWindow*>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->windowTitle(), "Calculation of a Horizon Profile");
  h->pedestal()->setText("25");
  h->max_distance()->setText("40");
  EXPECT_EQ(Key(42), "Ctrl+D");
  window_->MenuAction(42)->trigger();
  EXPECT_EQ(h->windowTitle(), "Berechnung eines Horizontprofils");
  EXPECT_EQ(h->start_button()->text(), "Berechnung starten");
  EXPECT_EQ(h->load_button()->text(), "&Neues Profil laden");
  EXPECT_EQ(h->show_check()->text(), "Hori&zontprofil anzeigen");
  EXPECT_EQ(h->central_altitude()->text(), "Höhe des Mittelpunkts: ");
  EXPECT_EQ(h->pedestal()->text(), "25");
  EXPECT_EQ(h->max_distance()->text(), "40");
  EXPECT_EQ(Key(43), "Ctrl+E");
  window_->MenuAction(43)->trigger();
  EXPECT_EQ(h->start_button()->text(), "Start Calculation");
  EXPECT_EQ(h->central_altitude()->text(), "Altitude of Central Point: ");
  EXPECT_EQ(h->pedestal()->text(), "25");
  h->close();
}

// A profile loaded in the panel reaches the open tables window and the
// calculator opened later; "include Skyline" is one option for both, off
// until the user sets it.
TEST_F(MainWindowCalculationTest, LoadedProfileGivesRiseAndSetOverTheSkyline) {
  terrain::HorizonProfile level;
  level.latitude = model_.parameters.Latitude;
  level.longitude = model_.parameters.Longitude;
  for (terrain::ProfileEntry& e : level.entries) e.elevation_deg = 10;
  platform::SilentUi silent;
  ASSERT_TRUE(terrain::WriteProfileFile(home_ / "level.ele", level, silent,
                                        texts::Language::kEnglish));
  const auto has_note = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (line.find("(include Skyline)") != std::string::npos) return true;
    return false;
  };

  Trigger(29);
  auto* t = Open<TablesWindow>(WindowRole::kTables);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->skyline_check()->isVisibleTo(t));
  QTest::mouseClick(t->button(TablesWindow::Button::kHorizon), Qt::LeftButton);
  auto* h = window_->findChild<HorizonWindow*>();
  ASSERT_NE(h, nullptr);
  ui_.files = {(home_ / "level.ele").string()};
  h->load_button()->click();
  EXPECT_TRUE(t->skyline_check()->isVisibleTo(t));
  EXPECT_FALSE(t->skyline_check()->isChecked());
  EXPECT_FALSE(has_note(t->table().lines));
  t->skyline_check()->click();
  EXPECT_TRUE(window_->calculation().calc.IncludeSkyline);
  EXPECT_TRUE(has_note(t->table().lines));
  // The half-year tables take it too.
  t->month_scope_button(1)->click();
  EXPECT_EQ(t->choice().source, app::TableSource::kFirstHalfYear);
  EXPECT_TRUE(has_note(t->table().lines));
  EXPECT_NE(t->table().lines, app::BuildChosenTable(model_, t->choice()).lines);

  // The rise and set calculator shows the option set.
  Trigger(24);
  auto* calc = Open<CalculatorWindow>(WindowRole::kCalculator);
  ASSERT_NE(calc, nullptr);
  EXPECT_TRUE(calc->skyline_check()->isVisibleTo(calc));
  EXPECT_TRUE(calc->skyline_check()->isChecked());
  EXPECT_EQ(calc->skyline_check()->text(), "include Skyline");
  ASSERT_TRUE(calc->Calculate());
  EXPECT_TRUE(has_note(calc->calculator().ResultList()));
  const QString over = calc->label("LblAufgang")->text();
  calc->skyline_check()->click();
  EXPECT_FALSE(window_->calculation().calc.IncludeSkyline);
  EXPECT_FALSE(has_note(calc->calculator().ResultList()));
  EXPECT_NE(calc->label("LblAufgang")->text(), over);
  // Other calculators do not offer it.
  Trigger(25);
  calc = Open<CalculatorWindow>(WindowRole::kCalculator);
  ASSERT_NE(calc, nullptr);
  EXPECT_FALSE(calc->skyline_check()->isVisibleTo(calc));
  h->close();
}

// A profile belongs to the place it was computed for. When the site moves
// off it afterwards (the site dialog, the calculator's fields), the tables,
// the calculator and the azimuthal dial leave its skyline out and say so,
// naming both places; back at the profile's site it is used again.
TEST_F(MainWindowCalculationTest, ProfileOfAnotherSiteIsLeftOutAndSaidSo) {
  terrain::HorizonProfile level;
  level.latitude = model_.parameters.Latitude;
  level.longitude = model_.parameters.Longitude;
  for (terrain::ProfileEntry& e : level.entries) e.elevation_deg = 10;
  window_->calculation().horizon = level;
  window_->calculation().show_horizon = true;
  window_->calculation().calc.IncludeSkyline = true;
  const auto has_note = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      if (line.find("(include Skyline)") != std::string::npos) return true;
    return false;
  };
  const auto said = [this] {
    for (const auto& s : ui_.shown)
      if (s.text.find("The horizon profile was computed for") !=
              std::string::npos &&
          s.text.find(", not for the site 50.000000 N") != std::string::npos)
        return true;
    return false;
  };
  const double home_latitude = model_.parameters.Latitude;

  // The tables: the site moved to 50 N.
  model_.parameters.Latitude = 50;
  Trigger(29);
  auto* t = Open<TablesWindow>(WindowRole::kTables);
  ASSERT_NE(t, nullptr);
  t->SetSkylineProfile(level);
  EXPECT_TRUE(said());
  EXPECT_FALSE(has_note(t->table().lines));
  ui_.shown.clear();
  model_.parameters.Latitude = home_latitude;
  t->SetSkylineProfile(level);
  EXPECT_FALSE(said());
  EXPECT_TRUE(has_note(t->table().lines));

  // The calculator: its latitude field moves the site.
  Trigger(24);
  auto* calc = Open<CalculatorWindow>(WindowRole::kCalculator);
  ASSERT_NE(calc, nullptr);
  calc->SetSkylineProfile(level);
  ASSERT_TRUE(calc->Calculate());
  EXPECT_TRUE(has_note(calc->calculator().ResultList()));
  EXPECT_FALSE(said());
  calc->field(tables::Calculator::Field::kLatitude)->setText("50");
  ASSERT_TRUE(calc->Calculate());
  EXPECT_TRUE(said());
  EXPECT_FALSE(has_note(calc->calculator().ResultList()));

  // The azimuthal dial draws no skyline of another site.
  ui_.shown.clear();
  model_.DialKind = 'a';
  window_->OpenActivity(WindowRole::kConstruction);
  Settle();
  auto* c = Open<ConstructionWindow>(WindowRole::kConstruction);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->skyline().empty());
  EXPECT_TRUE(said());
}

// F3 of the main window prints the calculator's list after the form-feed
// question; "Yes" ejects the page, so the PDF is complete at once.
TEST_F(MainWindowCalculationTest, F3PrintsTheCalculatorsList) {
  Trigger(25);  // position of the sun
  auto* calc = Open<CalculatorWindow>(WindowRole::kCalculator);
  ASSERT_NE(calc, nullptr);
  const fs::path pdf = home_ / "list.pdf";
  calc->SetPrinterSource([&] {
    return std::make_unique<QtPrinter>(QString::fromStdString(pdf.string()));
  });
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  ui_.answers = {Answer::kYes};
  QTest::keyClick(calc, Qt::Key_F3);
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_EQ(ui_.shown.back().text, "Print data with following form feed?");
  EXPECT_FALSE(calc->print_channel_open());
  ASSERT_TRUE(fs::exists(pdf));
  const QString text = QString::fromLatin1(ReadFile(pdf));
  EXPECT_EQ(text.count(QRegularExpression(R"(/Type\s*/Page[^s])")), 1);
}

// Save writes the twelve colours after "[Farben]" of the program's
// lum.ini; Load reads them back.
TEST_F(MainWindowCalculationTest, ColourPanelSavesAndLoadsTheSettingsPalette) {
  platform::ScriptedUi quiet;
  ASSERT_TRUE(app::WriteSettingsFile(home_ / "lum.ini", model_, quiet));
  window_->OpenActivity(WindowRole::kColours);
  auto* panel = qobject_cast<ColourPanel*>(window_->colour_panel());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->save_button()->isEnabled());
  ASSERT_TRUE(panel->load_button()->isEnabled());

  model_.Colors[0] = 0x123456;
  model_.Colors[11] = 0xABCDEF;
  QTest::mouseClick(panel->save_button(), Qt::LeftButton);
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_EQ(ui_.shown.back().text, "Colors saved in INI-File lum.ini!");
  const std::vector<std::string> lines = Lines(home_ / "lum.ini");
  const auto farben = std::find(lines.begin(), lines.end(), "[Farben]");
  ASSERT_NE(farben, lines.end());
  ASSERT_GE(lines.end() - farben, 13);
  EXPECT_EQ(farben[1], std::to_string(0x123456));
  EXPECT_EQ(farben[12], std::to_string(0xABCDEF));

  model_.Colors[0] = 0;
  model_.Colors[11] = 0;
  QTest::mouseClick(panel->load_button(), Qt::LeftButton);
  EXPECT_EQ(model_.Colors[0], 0x123456u);
  EXPECT_EQ(model_.Colors[11], 0xABCDEFu);
}

// Closing the colour panel draws an open graph again in the new colours.
TEST_F(MainWindowCalculationTest, ClosingTheColourPanelRedrawsTheGraph) {
  Trigger(33);
  auto* g = Open<GraphWindow>(WindowRole::kGraph);
  ASSERT_NE(g, nullptr);
  const QImage before = g->image().copy();
  window_->OpenActivity(WindowRole::kColours);
  ASSERT_NE(window_->colour_panel(), nullptr);
  // The panel stands beside the graph; the graph stays open.
  ASSERT_EQ(Open<GraphWindow>(WindowRole::kGraph), g);
  model_.Colors[1] = 0x00FF00;  // the curve's colour
  EXPECT_EQ(g->image(), before);
  window_->colour_panel()->close();
  EXPECT_NE(g->image(), before);
}

// "&Image " shows the kind's sample picture beside the construction
// window, which stays open.
TEST_F(MainWindowCalculationTest, ImageKeepsTheConstructionWindowOpen) {
  Trigger(18);  // F8
  auto* c = Open<ConstructionWindow>(WindowRole::kConstruction);
  ASSERT_NE(c, nullptr);
  emit c->ImageRequested();
  Settle();
  EXPECT_EQ(Open<ConstructionWindow>(WindowRole::kConstruction), c);
  QWidget* picture = window_->findChild<QWidget*>("KindPicture");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_TRUE(picture->windowTitle().contains("Vertical Sundial"))
      << picture->windowTitle().toStdString();
}

// The horizon and colour panels open inside the screen, the horizon panel
// above the main window; "Close all Windows" closes them too. CTest runs
// this on the offscreen platform's 800 x 600 screen and again on a
// 1600 x 1000 one (LUMTAR_TEST_SCREEN names it); the main window takes
// most of either.
TEST_F(MainWindowCalculationTest, PanelsOpenOnTheScreenAndCloseAllClosesThem) {
  const QRect screen = window_->screen()->geometry();
  if (const char* size = std::getenv("LUMTAR_TEST_SCREEN")) {
    ASSERT_EQ(QString("%1x%2").arg(screen.width()).arg(screen.height()),
              QString(size));
  }
  window_->resize(screen.width() * 7 / 8, screen.height() * 5 / 6);
  window_->show();
  Trigger(30);  // Alt+F12: the year table of the equation of time
  auto* tables = Open<TablesWindow>(WindowRole::kTables);
  ASSERT_NE(tables, nullptr);
  emit tables->HorizonPanelRequested();
  Settle();
  auto* horizon = window_->findChild<HorizonWindow*>();
  ASSERT_NE(horizon, nullptr);
  EXPECT_TRUE(horizon->windowFlags().testFlag(Qt::Tool));
  window_->OpenActivity(WindowRole::kColours);
  QWidget* colours = window_->colour_panel();
  ASSERT_NE(colours, nullptr);
  const QRect free = window_->screen()->availableGeometry();
  for (QWidget* w : {static_cast<QWidget*>(horizon), colours}) {
    EXPECT_TRUE(free.contains(w->frameGeometry()))
        << w->metaObject()->className() << " " << w->frameGeometry().bottom()
        << " > " << free.bottom();
  }
  // Where a window manager puts a panel partly off the screen (below, to
  // the right, above the top) or makes it taller than the screen, it is
  // moved, and if need be shrunk, into the free area.
  struct Placed {
    QPoint at;
    QSize size;
  };
  const Placed placed[] = {
      {free.bottomLeft() - QPoint(0, 100), {300, 400}},
      {free.topRight() - QPoint(50, 0), {300, 200}},
      {free.topLeft() - QPoint(20, 40), {300, 200}},
      {free.topLeft(), free.size() + QSize(100, 300)},
  };
  for (const Placed& p : placed) {
    horizon->resize(p.size);
    horizon->move(p.at);
    KeepOnScreen(horizon, window_.get());
    EXPECT_TRUE(free.contains(horizon->frameGeometry()))
        << p.at.x() << "," << p.at.y() << " " << p.size.width() << " x "
        << p.size.height();
  }
  Trigger(3);  // Alt+F3 "Close all Windows"
  Settle();
  EXPECT_EQ(window_->findChild<HorizonWindow*>(), nullptr);
  EXPECT_FALSE(colours->isVisible());
}

}  // namespace
}  // namespace lumtar::gui
