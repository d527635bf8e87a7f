// Takes the screenshots of the desktop program for the README and the
// user's guide: the main window with its gallery, the three steps of the
// wizard, the construction window (plain, zoomed with a picked foot and
// the sun's shadow, the hour-line angle table), the colour panel, the
// calculators, the tables, the graphs and the horizon profile panel. Each
// window is opened through the main window as the menus open it and
// grabbed as the screen shows it.
//
//   lumtar_screenshots OUTPUT-FOLDER
//
// Runs on Qt's offscreen platform (tools/make_screenshots.sh sets it),
// with the built-in defaults (reference year 2020, the default site) and
// English captions, so that the pictures change only when the program does.

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QTime>
#include <cstdio>

#include "app/settings_file.h"
#include "gui/calculator_window.h"
#include "gui/construction_window.h"
#include "gui/gallery.h"
#include "gui/graph_window.h"
#include "gui/help.h"
#include "gui/horizon_window.h"
#include "gui/main_window.h"
#include "gui/tables_window.h"
#include "model/model.h"
#include "platform/silent_ui.h"

namespace {

using namespace lumtar;
using gui::MainWindow;
using gui::WindowRole;

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

class Shooter {
 public:
  explicit Shooter(QString folder) : folder_(std::move(folder)) {}

  // Saves `widget` as it is shown as NAME.png; false when it could not.
  bool Take(QWidget* widget, const char* name) {
    Settle();
    if (widget == nullptr) {
      std::fprintf(stderr, "lumtar_screenshots: %s: no window\n", name);
      failed_ = true;
      return false;
    }
    const QString file = folder_ + "/" + name + ".png";
    if (!widget->grab().save(file)) {
      std::fprintf(stderr, "lumtar_screenshots: %s could not be written\n",
                   qPrintable(file));
      failed_ = true;
      return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
  }
  bool failed() const { return failed_; }

 private:
  QString folder_;
  bool failed_ = false;
};

// A left click into the construction image at `at` (fixes the gnomon foot).
void Click(QWidget* target, QPoint at) {
  const QPointF local(at);
  const QPointF global(target->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumtar_screenshots OUTPUT-FOLDER\n");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lumtar");
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "lumtar_screenshots: cannot create %s\n", argv[1]);
    return 1;
  }

  model::Model model;
  model.Language = texts::Language::kEnglish;
  app::UpdateDerivedValues(model);
  platform::SilentUi ui;
  gui::Help help(model, [](const QUrl&) { return false; });
  MainWindow window(model, ui, gui::DefaultWindowFactories(model, ui), help);
  // The calculators open on the summer solstice of the reference year.
  tables::CalcState& calc = window.calculation().calc;
  calc.CalcMonth = 6;
  calc.CalcDay = 21;
  window.resize(1280, 860);
  window.show();
  window.ApplyLanguage();
  // The first of the two front pictures (the program picks one at random).
  if (window.gallery()->front_index() != 0) window.gallery()->SwitchFront();
  // Every thumbnail of the strip in the picture, not as many as happened
  // to be decoded by then.
  for (int turn = 0; turn < 1000 && !window.gallery()->thumbnails_ready();
       ++turn)
    QCoreApplication::processEvents();
  Settle();

  Shooter shoot(folder);
  shoot.Take(&window, "desktop-main-window");

  // The wizard: site and year, dial kind, parameters, each accepted with
  // the values it opened with.
  window.StartWizard();
  const char* steps[] = {"desktop-wizard-site", "desktop-wizard-kind",
                         "desktop-wizard-parameters"};
  for (const char* name : steps) {
    Settle();
    auto* step = qobject_cast<QDialog*>(window.wizard().current_window());
    if (!shoot.Take(step, name)) break;
    step->accept();
  }
  Settle();

  // The construction window of the default vertical dial.
  auto* construction = qobject_cast<gui::ConstructionWindow*>(
      window.OpenWindowOf(WindowRole::kConstruction));
  shoot.Take(&window, "desktop-construction");
  if (construction != nullptr) {
    // Zoomed in, the foot picked, the sun's shadow at 15:10 zone time on
    // the summer solstice.
    construction->ZoomIn();
    Click(construction->image_widget(), QPoint(420, 60));
    construction->shadow_preview()->SetMoment(QDate(2020, 6, 21),
                                              QTime(15, 10));
    shoot.Take(&window, "construction-zoom-origin-shadow");
    construction->Display();
    construction->ShowAngleTable();
    shoot.Take(&window, "construction-angle-table");
  }
  window.OpenActivity(WindowRole::kColours);
  Settle();
  shoot.Take(window.colour_panel(), "construction-colours");
  window.CloseAllWindows();
  Settle();

  // The calculators: rise and set, position of the sun, zone time for an
  // azimuth, equation of time; each calculated once.
  const struct {
    int mode;
    const char* name;
  } calculators[] = {{1, "calculator"},
                     {2, "desktop-calculator"},
                     {4, "desktop-calculator-azimuth"},
                     {8, "desktop-calculator-eot"}};
  for (const auto& c : calculators) {
    window.OpenCalculator(c.mode);
    Settle();
    auto* w = qobject_cast<gui::CalculatorWindow*>(
        window.OpenWindowOf(WindowRole::kCalculator));
    if (w != nullptr) w->Calculate();
    shoot.Take(&window, c.name);
  }

  // The month table of June, the equation-of-time table, and the profile
  // panel the tables window opens.
  window.OpenMonthTable();
  shoot.Take(&window, "desktop-tables");
  window.OpenYearTable(tables::YearTableKind::kEquationOfTime);
  shoot.Take(&window, "desktop-tables-eot");
  {
    gui::HorizonWindow horizon(model, ui, &window);
    horizon.setWindowFlag(Qt::Window);
    horizon.show();
    shoot.Take(&horizon, "desktop-horizon");
  }

  // The graphs.
  window.OpenGraph(tables::GraphKind::kEot);
  shoot.Take(&window, "eot-graph-window");
  window.OpenGraph(tables::GraphKind::kSunPathRect);
  shoot.Take(&window, "desktop-sunpath-rect");
  window.OpenGraph(tables::GraphKind::kSunPathPolar);
  shoot.Take(&window, "desktop-sunpath-polar");
  window.CloseAllWindows();
  Settle();
  return shoot.failed() ? 1 : 0;
}
