// The profile panel window: a calculation through the worker thread with
// its progress dialog, a cancel from the dialog, the fields and the switch.
#include "gui/horizon_window.h"

#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "gui/tables_window.h"
#include "platform/scripted_ui.h"

namespace lumtar::gui {
namespace {

namespace fs = std::filesystem;

class HorizonWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "lumtar_gui_horizon";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    model_.Language = texts::Language::kEnglish;
    model_.parameters.Latitude = 47.0333;
    model_.parameters.Longitude = -10.0333;
  }
  void TearDown() override { fs::remove_all(dir_); }
  model::Model model_;
  platform::ScriptedUi ui_;
  fs::path dir_;
};

TEST_F(HorizonWindowTest, CalculatesOffTheUiThreadAndSaves) {
  std::ostringstream grid;
  grid << "ncols 80\nnrows 80\nxllcorner 10\nyllcorner 47\n"
          "cellsize 0.000833333333333\n";
  for (int r = 0; r < 80; ++r)
    for (int c = 0; c < 80; ++c)
      grid << (r == 25 ? 900 : 400) << (c < 79 ? " " : "\n");
  std::ofstream(dir_ / "g.asc") << grid.str();
  HorizonWindow w(model_, ui_);
  EXPECT_EQ(w.latitude()->text(), "47.033300");
  EXPECT_EQ(w.start_button()->text(), "Start Calculation");
  w.max_distance()->setText("2");
  w.min_distance()->setText("150");
  QSignalSpy changed(&w, &HorizonWindow::ProfileChanged);
  ui_.files = {(dir_ / "g.asc").string(), (dir_ / "p.ele").string()};
  w.start_button()->click();
  ASSERT_TRUE(w.panel().profile());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(fs::exists(dir_ / "p.ele"));
  EXPECT_EQ(w.min_distance()->text(), "180");
  EXPECT_EQ(w.central_altitude()->text(), "Altitude of Central Point: 400");
  // The wall 15 rows of 3" (1.4 km) north of the site, 500 m higher.
  EXPECT_GT(w.panel().profile()->entries[0].elevation_deg, 5);
  EXPECT_EQ(SkylinePoints(w.panel().profile(), false).size(), 0u);
  w.show_check()->click();
  EXPECT_TRUE(w.show_check()->isChecked());
  EXPECT_EQ(SkylinePoints(w.panel().profile(), true).size(), 721u);
}

// The box "Earth curvature and refraction" starts checked, speaks the
// language of the window and decides the model of the calculation.
TEST_F(HorizonWindowTest, EarthCurvatureBoxDecidesTheModel) {
  std::ostringstream grid;
  grid << "ncols 80\nnrows 80\nxllcorner 10\nyllcorner 47\n"
          "cellsize 0.000833333333333\n";
  for (int r = 0; r < 80; ++r)
    for (int c = 0; c < 80; ++c)
      grid << (r == 25 ? 900 : 400) << (c < 79 ? " " : "\n");
  std::ofstream(dir_ / "g.asc") << grid.str();
  HorizonWindow w(model_, ui_);
  EXPECT_TRUE(w.earth_check()->isChecked());
  EXPECT_EQ(w.earth_check()->text(),
            "Earth &curvature and refraction (k = 0.13)");
  w.max_distance()->setText("2");
  double north[2] = {};
  for (const bool on : {true, false}) {
    w.earth_check()->setChecked(on);
    ui_.files = {(dir_ / "g.asc").string(), std::nullopt};
    w.start_button()->click();
    ASSERT_TRUE(w.panel().profile());
    EXPECT_EQ(w.panel().profile()->earth, on ? terrain::EarthModel::kRefracted
                                             : terrain::EarthModel::kFlat);
    north[on ? 0 : 1] = w.panel().profile()->entries[0].elevation_deg;
    EXPECT_EQ(w.earth_check()->isChecked(), on);
  }
  // The wall 1.4 km away stands 0.13 m lower over the curved earth.
  EXPECT_LT(north[0], north[1]);
  model_.Language = texts::Language::kGerman;
  w.Retranslate();
  EXPECT_EQ(w.earth_check()->text(),
            QString::fromUtf8("Erd&krümmung und Refraktion (k = 0,13)"));
}

TEST_F(HorizonWindowTest, ProgressDialogCancelsARunningJob) {
  HorizonWindow w(model_, ui_);
  // The user presses Cancel while the job runs: the window's event loop
  // keeps running, the dialog's cancel reaches the worker.
  QString label;
  QTimer::singleShot(400, [&] {
    if (auto* d = w.findChild<QProgressDialog*>()) {
      label = d->labelText();
      d->cancel();
    }
  });
  int calls = 0;
  const bool completed = w.RunWithProgress(
      [&](const terrain::ProfileProgress& progress) {
        for (int i = 0; i < 2000; ++i) {  // at most 20 s
          ++calls;
          if (!progress(i / 2000.0)) return;
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      },
      "n47_e010_1arc_v3.asc");
  EXPECT_FALSE(completed);
  EXPECT_LT(calls, 2000);
  // The dialog says what is being done: here, which grid is being read.
  EXPECT_EQ(label, "n47_e010_1arc_v3.asc");
  EXPECT_TRUE(w.RunWithProgress(
      [](const terrain::ProfileProgress& p) { p(1.0); }, "x"));
}

TEST_F(HorizonWindowTest, MonthTableIncludesTheSkylineOnRequest) {
  TablesWindow t(model_, ui_);
  t.ShowChoice({.source = app::TableSource::kMonth, .month = 3});
  EXPECT_FALSE(t.skyline_check()->isVisibleTo(&t));
  terrain::HorizonProfile level;
  level.latitude = model_.parameters.Latitude;
  level.longitude = model_.parameters.Longitude;
  for (terrain::ProfileEntry& e : level.entries) e.elevation_deg = 10;
  t.SetSkylineProfile(level);
  EXPECT_TRUE(t.skyline_check()->isVisibleTo(&t));
  EXPECT_EQ(t.skyline_check()->text(), "include Skyline");
  const std::string plain = t.view()->toPlainText().toStdString();
  EXPECT_EQ(plain.find("(include Skyline)"), std::string::npos);
  t.skyline_check()->click();
  const std::string over = t.view()->toPlainText().toStdString();
  EXPECT_NE(over.find("(include Skyline)"), std::string::npos);
  // A 10-degree skyline: later rises than over the level horizon.
  const auto rise_of_day_20 = [](const std::string& text) {
    const std::size_t row = text.find("\n 20. ");
    return text.substr(row + 6, 7);
  };
  EXPECT_GT(rise_of_day_20(over), rise_of_day_20(plain));
  t.SetSkylineProfile(std::nullopt);
  EXPECT_FALSE(t.skyline_check()->isChecked());
  EXPECT_EQ(t.view()->toPlainText().toStdString(), plain);
}

}  // namespace
}  // namespace lumtar::gui
