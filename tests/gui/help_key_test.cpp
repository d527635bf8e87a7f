// F1 in each window of the desktop program opens the help page of that
// window (and, in the dial windows, of the dial kind), in the program's
// language; every page F1 can open exists in both languages, and every
// dial page shows the dial.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "gui/help.h"
#include "gui/horizon_window.h"
#include "gui/main_window.h"
#include "gui/tables_window.h"
#include "model/model.h"
#include "platform/scripted_ui.h"

namespace lumtar::gui {
namespace {

// Builds a whole main window per check, with Help given a URL opener that records local file paths
// and reports success instead of starting a browser, so a test can read which page F1 asked for.
class HelpKeyTest : public ::testing::Test {
 protected:
  // The home directory name carries the process id, so parallel test processes do not share
  // LUMTAR_HOME; help_ is declared after model_ and opened_, so both exist when it is constructed.
  HelpKeyTest()
      : home_(std::filesystem::path(::testing::TempDir()) /
              ("lumtar_help_key_" + std::to_string(::getpid()))),
        help_(model_, [this](const QUrl& url) {
          opened_.push_back(url.toLocalFile());
          return true;
        }) {
    std::filesystem::create_directories(home_);
    setenv("LUMTAR_HOME", home_.c_str(), 1);
    model_.Language = texts::Language::kEnglish;
  }
  ~HelpKeyTest() override {
    // The window goes before its home directory is removed, as it was created with that directory
    // as LUMTAR_HOME.
    window_.reset();
    std::filesystem::remove_all(home_);
  }

  MainWindow& Window() {
    // Each call replaces the previous window, so every case starts from a fresh main window shown
    // at the same size.
    window_ = std::make_unique<MainWindow>(
        model_, ui_, DefaultWindowFactories(model_, ui_), help_);
    window_->resize(1000, 700);
    window_->show();
    return *window_;
  }

  // Deletes widgets queued with deleteLater and handles pending events, so windows closed by an
  // earlier step are gone before F1 is aimed at the active one.
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Makes `w` the active window and presses F1 there; the page that
  // opened, as "LANGUAGE/NAME.html", or "" when none did.
  QString PressF1(QWidget* w) {
    Settle();
    // The failure strings never look like a page path, so EXPECT_EQ prints the reason instead of a
    // misleading page.
    if (w == nullptr) return "no window";
    QWidget* top = w->window();
    top->show();
    QApplication::setActiveWindow(top);
    // Without an active window the key press could reach another window, so this fails early
    // instead.
    if (!QTest::qWaitForWindowActive(top)) return "not active";
    opened_.clear();
    // The key goes to the focused widget when there is one, as a real key press would, and to the
    // top window otherwise.
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : top,
        Qt::Key_F1);
    // No page and several pages both fail, reported as a count such as "2 pages".
    if (opened_.size() != 1) return QString("%1 pages").arg(opened_.size());
    const QFileInfo page(opened_.front());
    // Keeps only the folder and file name, so a page written as some/dir/en/site.html gives
    // en/site.html whatever directory Help writes into.
    return page.dir().dirName() + "/" + page.fileName();
  }

  std::filesystem::path home_;
  model::Model model_;
  platform::ScriptedUi ui_;
  std::vector<QString> opened_;
  Help help_;
  std::unique_ptr<MainWindow> window_;
};

// Each kind of window, opened as the menus open it.
TEST_F(HelpKeyTest, F1OpensThePageOfEachWindow) {
  using Open = std::function<QWidget*(MainWindow&)>;
  // role, calculator and graph build openers that make the same MainWindow call a menu makes, then
  // return the window open for that role.
  const auto role = [](WindowRole r) -> Open {
    return [r](MainWindow& w) {
      w.OpenActivity(r);
      return w.OpenWindowOf(r);
    };
  };
  const auto calculator = [](int mode) -> Open {
    return [mode](MainWindow& w) {
      w.OpenCalculator(mode);
      return w.OpenWindowOf(WindowRole::kCalculator);
    };
  };
  const auto graph = [](tables::GraphKind kind) -> Open {
    return [kind](MainWindow& w) {
      w.OpenGraph(kind);
      return w.OpenWindowOf(WindowRole::kGraph);
    };
  };
  const struct {
    const char* window;
    Open open;
    const char* page;
  } cases[] = {
      {"main window with the gallery", [](MainWindow& w) { return &w; },
       "en/index.html"},
      {"site and year", role(WindowRole::kSite), "en/site.html"},
      {"dial kind (the default vertical dial)", role(WindowRole::kKind),
       "en/planar.html"},
      {"dial parameters", role(WindowRole::kParameters), "en/planar.html"},
      {"construction", role(WindowRole::kConstruction), "en/planar.html"},
      {"colour panel",
       [](MainWindow& w) {
         // The colour panel is taken straight from the main window rather than looked up by role.
         w.OpenActivity(WindowRole::kColours);
         return w.colour_panel();
       },
       "en/colours.html"},
      {"rise and set", calculator(1), "en/rise_set.html"},
      {"position of the sun", calculator(2), "en/sun_position.html"},
      {"zone time for an azimuth", calculator(4), "en/azimuth_time.html"},
      {"equation of time", calculator(8), "en/equation_of_time.html"},
      {"month table",
       [](MainWindow& w) {
         w.OpenMonthTable();
         return w.OpenWindowOf(WindowRole::kTables);
       },
       "en/rise_set.html"},
      {"declination table",
       [](MainWindow& w) {
         w.OpenYearTable(tables::YearTableKind::kDeclination);
         return w.OpenWindowOf(WindowRole::kTables);
       },
       "en/equation_of_time.html"},
      {"equation-of-time graph", graph(tables::GraphKind::kEot),
       "en/equation_of_time.html"},
      {"sun path diagram", graph(tables::GraphKind::kSunPathPolar),
       "en/sun_position.html"},
      {"horizon profile panel",
       [](MainWindow& w) -> QWidget* {
         // The horizon panel is reached only through the tables window's signal; a failed cast
         // gives null, which PressF1 reports as "no window".
         w.OpenMonthTable();
         auto* t =
             qobject_cast<TablesWindow*>(w.OpenWindowOf(WindowRole::kTables));
         if (t == nullptr) return nullptr;
         emit t->HorizonPanelRequested();
         return w.findChild<HorizonWindow*>();
       },
       "en/horizon.html"},
  };
  for (const auto& c : cases) {
    // A new main window per case, so windows opened by the previous case cannot take the F1 press.
    MainWindow& w = Window();
    QWidget* shown = c.open(w);
    EXPECT_EQ(PressF1(shown), c.page) << c.window;
  }
}

// In the kind list, the parameter dialog and the construction window F1
// opens the page of the dial kind; in German the German page.
TEST_F(HelpKeyTest, F1OpensThePageOfTheDialKind) {
  // Each row sets the dial kind letter and the selector variants; the page follows both, so 'v'
  // gives planar but 'v' with umbrella 1 gives umbrella.
  const struct {
    char kind;
    std::uint8_t umbrella, altitude, circles, cylinder;
    const char* page;
  } cases[] = {
      {'h', 0, 0, 0, 0, "planar"},      {'v', 0, 0, 0, 0, "planar"},
      {'i', 0, 0, 0, 0, "planar"},      {'v', 1, 0, 0, 0, "umbrella"},
      {'q', 0, 0, 0, 0, "altitude"},    {'q', 0, 2, 0, 0, "altitude"},
      {'a', 0, 0, 0, 0, "azimuthal"},   {'a', 0, 0, 1, 0, "azimuthal"},
      {'z', 0, 0, 0, 0, "cylinder"},    {'z', 0, 0, 0, 1, "cylinder"},
      {'z', 0, 0, 0, 2, "cylinder"},    {'k', 0, 0, 0, 0, "hidokei"},
      {'r', 0, 0, 0, 0, "ring"},        {'c', 0, 0, 0, 0, "compressed"},
      {'m', 0, 0, 0, 0, "mean_time"},   {'w', 0, 0, 0, 0, "sawyer"},
      {'p', 0, 0, 0, 0, "peaucellier"},
  };
  model_.ExpertMode = 1;  // the expert kinds are in the list
  for (const auto& c : cases) {
    // The model is set before Window() is called, so each new window starts from the row's kind
    // and variants.
    for (const WindowRole r : {WindowRole::kKind, WindowRole::kParameters,
                               WindowRole::kConstruction}) {
      model_.DialKind = c.kind;
      model_.selectors.UmbrellaFlag = c.umbrella;
      model_.selectors.AltitudeVariant = c.altitude;
      model_.selectors.AzimuthCircles = c.circles;
      model_.selectors.CylinderVariant = c.cylinder;
      MainWindow& w = Window();
      w.OpenActivity(r);
      EXPECT_EQ(PressF1(w.OpenWindowOf(r)), QString("en/%1.html").arg(c.page))
          << c.kind << " umbrella " << int(c.umbrella) << " variant "
          << int(c.altitude + c.circles + c.cylinder) << " window " << int(r);
    }
  }
  // The same model switched to German must send F1 to the de folder.
  model_.Language = texts::Language::kGerman;
  model_.DialKind = 'r';
  MainWindow& w = Window();
  w.OpenActivity(WindowRole::kConstruction);
  EXPECT_EQ(PressF1(w.OpenWindowOf(WindowRole::kConstruction)), "de/ring.html");
}

// Every page F1 can open is built in, in both languages, and the page of
// each dial kind shows the dial (a picture, or the drawing inline).
TEST(HelpPages, EveryContextHasItsPageInBothLanguagesAndDialPagesShowTheDial) {
  // Context numbers paired with whether their page must show a dial; the numbers match those
  // HelpPageName maps in help_test.
  const struct {
    int context;
    bool dial;
  } contexts[] = {
      {kHelpIndex, false},
      {kSiteHelpContext, false},
      {kColourHelpContext, false},
      {kHorizonHelpContext, false},
      {10, true},
      {12, true},
      {13, true},
      {17, true},
      {18, true},
      {19, true},
      {20, true},
      {212, true},
      {54, true},
      {55, true},
      {57, true},
      {28, false},
      {29, false},
      {30, false},
      {49, false},
  };
  // Pages are read straight from the Qt resources under :/help, in German and English, for every
  // context.
  for (const char* language : {"de", "en"}) {
    for (const auto& c : contexts) {
      const QString name = HelpPageName(c.context);
      QFile page(QString(":/help/%1/%2.html").arg(language, name));
      ASSERT_TRUE(page.open(QIODevice::ReadOnly))
          << language << "/" << name.toStdString();
      const QByteArray html = page.readAll();
      // Each page must declare its own language in a lang attribute, so a copy from the other
      // language fails.
      EXPECT_TRUE(html.contains(QByteArray("lang=\"") + language + "\""))
          << name.toStdString();
      if (c.dial) {
        EXPECT_TRUE(html.contains("<img ") || html.contains("<svg"))
            << language << "/" << name.toStdString() << " shows no dial";
      }
    }
  }
  // HelpPageName falls back to index for unknown contexts, so these checks make sure the named
  // contexts have pages of their own and did not fall through to it.
  EXPECT_NE(HelpPageName(kSiteHelpContext), "index");
  EXPECT_NE(HelpPageName(kColourHelpContext), "index");
  EXPECT_NE(HelpPageName(kHorizonHelpContext), "index");
}

}  // namespace
}  // namespace lumtar::gui
