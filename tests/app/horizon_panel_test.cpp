// The profile panel: fields, the calculation with an adjacent grid, cancel,
// loading a profile and the switch that shows it.
#include "app/horizon_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/scripted_ui.h"
#include "platform/silent_ui.h"
#include "terrain/elevation_grid.h"
#include "terrain/profile_file.h"

namespace lumtar::app {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::ScriptedUi;

// 3" cells from `west` E and 47 N, 80 x 80, with some relief.
std::string Grid(double west, int first_col) {
  // Builds an 80 x 80 elevation grid as header lines plus one row of heights per line, starting at
  // 47 N. The precision of 15 digits writes a west edge like 10 + 80/1200 in full, so the
  // neighbour grid starts exactly where this one ends.
  std::ostringstream t;
  t.precision(15);
  t << "ncols 80\nnrows 80\nxllcorner " << west
    << "\nyllcorner 47\ncellsize 0.000833333333333\n";
  // Each height is 400 + ((r*7 + (c + first_col)*13) % 97) * 3, so it lies in 400..688. Offsetting
  // the column by `first_col` makes a grid built with first_col 80 carry on the pattern of a
  // 160-column grid. For example, at r=0, c=0, first_col=80: 1040 % 97 = 70, giving 610, which is
  // column 80 of the wide grid.
  for (int r = 0; r < 80; ++r)
    for (int c = 0; c < 80; ++c)
      t << 400 + ((r * 7 + (c + first_col) * 13) % 97) * 3
        << (c < 79 ? " " : "\n");
  return t.str();
}

class HorizonPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test name keeps the tests apart, and removing it first clears anything an
    // earlier run left.
    dir_ =
        fs::temp_directory_path() /
        ("lumtar_panel_" +
         std::string(
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    model_.Language = texts::Language::kEnglish;
    model_.parameters.Latitude = 47.0333;
    // A negative longitude here is east. The panel shows it as "-10.066600", and the site lies at
    // the east edge of a grid that spans 10.0..10.0667.
    model_.parameters.Longitude = -10.0666;  // 10.0666 E
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Writes in binary so the text reaches the file unchanged. The returned path is what the
  // scripted file dialogs hand out.
  std::string Put(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  model::Model model_;
  ScriptedUi ui_;
  fs::path dir_;
};

TEST_F(HorizonPanelTest, CalculationAsksForTheMissingSideAndSaves) {
  // The site lies 0.0666 degrees into a grid 0.0666 wide: a 3 km radius
  // (0.04 degrees east-west) leaves it to the east; the east neighbour
  // fills it.
  const std::string west = Put("w.asc", Grid(10.0, 0));
  // The east neighbour starts at 10 + 80/1200, where the west grid ends, and continues its column
  // pattern from column 80.
  const std::string east = Put("e.asc", Grid(10.0 + 80 / 1200.0, 80));
  HorizonPanel panel(model_, ui_);
  panel.max_distance = "3";
  // The file dialogs answer in this order: the grid to read, the neighbour once the missing side
  // is accepted, then the place to save the profile.
  ui_.files = {west, east, (dir_ / "p.ele").string()};
  ASSERT_TRUE(panel.StartCalculation());
  ASSERT_FALSE(ui_.shown.empty());
  EXPECT_EQ(ui_.shown[0].text,
            "Missing altitude data in the east.  Add missing data now?");
  EXPECT_EQ(ui_.shown[0].buttons, platform::Buttons::kYesNo);
  // Exactly two messages appear, so the calculation itself shows nothing besides the question and
  // the saved note.
  ASSERT_EQ(ui_.shown.size(), 2u);  // the question and the saved note
  EXPECT_EQ(ui_.shown.back().text, (dir_ / "p.ele").string() + " saved!");
  ASSERT_TRUE(panel.profile());

  // The same profile as from one grid that holds both.
  std::string both =
      "ncols 160\nnrows 80\nxllcorner 10\nyllcorner 47\n"
      "cellsize 0.000833333333333\n";
  // The same heights as the west and east grids side by side, because column c here equals c +
  // first_col there.
  for (int r = 0; r < 80; ++r)
    for (int c = 0; c < 160; ++c)
      both += std::to_string(400 + ((r * 7 + c * 13) % 97) * 3) +
              (c < 159 ? " " : "\n");
  platform::SilentUi silent;
  const auto grid = terrain::ParseElevationGrid(both, silent, model_.Language);
  const auto direct = terrain::ComputeHorizonProfile(*grid, *panel.ReadFields(),
                                                     silent, model_.Language);
  // Stitching two grids must give, point for point, the profile of the single wide grid.
  for (int k = 0; k < terrain::kProfilePoints; ++k)
    EXPECT_NEAR(panel.profile()->entries[k].elevation_deg,
                direct->profile.entries[k].elevation_deg, 1e-9);
  // The file holds what the panel holds.
  const auto file =
      terrain::ReadProfileFile(dir_ / "p.ele", silent, model_.Language);
  ASSERT_TRUE(file);
  // A looser tolerance than the in-memory comparison, since this value comes back through the
  // profile file.
  EXPECT_NEAR(file->entries[100].elevation_deg,
              panel.profile()->entries[100].elevation_deg, 1e-4);
}

TEST_F(HorizonPanelTest, DeclinedSideComputesWithTheDataThereAre) {
  const std::string west = Put("w.asc", Grid(10.0, 0));
  HorizonPanel panel(model_, ui_);
  panel.max_distance = "3";
  ui_.answers = {Answer::kNo};
  // The question is answered No. The second file dialog is the save dialog, and cancelling it
  // still keeps the computed profile in the panel but writes no file.
  ui_.files = {west, std::nullopt};  // the save is cancelled
  EXPECT_TRUE(panel.StartCalculation());
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_TRUE(panel.profile());
  EXPECT_FALSE(fs::exists(dir_ / "p.ele"));
}

TEST_F(HorizonPanelTest, CancelKeepsThePreviousProfile) {
  const std::string west = Put("w.asc", Grid(10.0, 0));
  HorizonPanel panel(model_, ui_);
  panel.max_distance = "1";
  ui_.files = {west, std::nullopt};
  ASSERT_TRUE(panel.StartCalculation());
  const double before = panel.profile()->entries[300].elevation_deg;
  // A runner whose user cancels as soon as the sweep reports progress.
  const auto cancelling = [](const HorizonPanel::Job& job, const std::string&) {
    bool cancelled = false;
    job([&](double) {
      cancelled = true;
      return false;
    });
    return !cancelled;
  };
  // A changed pedestal, so that an equal entry afterwards shows the old profile was kept rather
  // than recomputed.
  panel.pedestal = "300";
  // Only the grid dialog is scripted, because the cancelled run never reaches the save dialog.
  ui_.files = {west};
  EXPECT_FALSE(panel.StartCalculation(cancelling));
  EXPECT_EQ(panel.profile()->entries[300].elevation_deg, before);
}

// A runner that records each job's label and the progress it hears, and
// cancels the job numbered `cancel_job` (0 = the first) at its first report.
struct RecordingRunner {
  int cancel_job = -1;
  std::vector<std::string> labels;
  std::vector<int> reports;
  bool operator()(const HorizonPanel::Job& job, const std::string& label) {
    const int index = static_cast<int>(labels.size());
    labels.push_back(label);
    reports.push_back(0);
    bool cancelled = false;
    job([&](double fraction) {
      EXPECT_GE(fraction, 0.0);
      EXPECT_LE(fraction, 1.0);
      ++reports[index];
      // Once cancelled, the callback keeps returning false for the rest of that job.
      cancelled = cancelled || index == cancel_job;
      return !cancelled;
    });
    return !cancelled;
  }
};

TEST_F(HorizonPanelTest, ReadingAGridIsAJobWithProgress) {
  const std::string west = Put("w.asc", Grid(10.0, 0));
  HorizonPanel panel(model_, ui_);
  panel.max_distance = "1";
  ui_.files = {west, std::nullopt};
  RecordingRunner runner;
  // std::ref lets the runner's records land in this object rather than in a copy made for the
  // call.
  ASSERT_TRUE(panel.StartCalculation(std::ref(runner)));
  // With a 1 km radius the west grid covers the site, so there are just two jobs: reading the
  // grid, labelled with its file name, then the sweep.
  EXPECT_EQ(runner.labels, (std::vector<std::string>{
                               "w.asc", "Calculation of a Horizon Profile"}));
  EXPECT_GE(runner.reports[0], 1);  // the reading reports too
  EXPECT_GE(runner.reports[1], 1);
}

TEST_F(HorizonPanelTest, CancelWhileReadingAGridEndsTheCalculation) {
  const std::string west = Put("w.asc", Grid(10.0, 0));
  const std::string east = Put("e.asc", Grid(10.0 + 80 / 1200.0, 80));
  HorizonPanel panel(model_, ui_);
  panel.max_distance = "1";
  ui_.files = {west, std::nullopt};
  ASSERT_TRUE(panel.StartCalculation());
  const double before = panel.profile()->entries[300].elevation_deg;
  panel.pedestal = "300";
  // The first grid: cancelled, no further question, no computation.
  {
    RecordingRunner runner;
    // Cancels the reading of the first grid. The calculation stops before the missing-side
    // question and before the sweep, so the save dialog's entry stays unused.
    runner.cancel_job = 0;
    ui_.shown.clear();
    ui_.files = {west, std::nullopt};
    EXPECT_FALSE(panel.StartCalculation(std::ref(runner)));
    EXPECT_EQ(runner.labels.size(), 1u);
    EXPECT_TRUE(ui_.shown.empty());
    EXPECT_EQ(ui_.files.size(), 1u);  // no save dialog
  }
  // The adjacent grid: cancelled, the calculation ends there too.
  {
    // Now 3 km needs the east grid. Job 1 is the reading of e.asc, and no sweep job follows it.
    panel.max_distance = "3";
    RecordingRunner runner;
    runner.cancel_job = 1;
    ui_.answers = {Answer::kYes};
    ui_.files = {west, east, std::nullopt};
    EXPECT_FALSE(panel.StartCalculation(std::ref(runner)));
    EXPECT_EQ(runner.labels, (std::vector<std::string>{"w.asc", "e.asc"}));
    // The unused entry is the save dialog's, since the cancelled calculation never asks for it.
    EXPECT_EQ(ui_.files.size(), 1u);
  }
  EXPECT_EQ(panel.profile()->entries[300].elevation_deg, before);
}

TEST_F(HorizonPanelTest, FieldsAreCheckedAndTheMinimalDistanceRaised) {
  HorizonPanel panel(model_, ui_);
  // The position fields start from the model's site, written with six decimals.
  EXPECT_EQ(panel.latitude, "47.033300");
  EXPECT_EQ(panel.longitude, "-10.066600");
  panel.min_distance = "120";
  const auto p = panel.ReadFields();
  ASSERT_TRUE(p);
  // A minimal distance of 120 is raised to 180 without a message, and the raised value is written
  // back into the field.
  EXPECT_EQ(p->min_distance_m, 180);
  EXPECT_EQ(panel.min_distance, "180");
  EXPECT_TRUE(ui_.shown.empty());
  // Each case uses a fresh panel with one bad field set through a pointer to member. Each must
  // stop the calculation with exactly one message and open no file dialog.
  for (const auto& [field, text] :
       {std::pair{&HorizonPanel::pedestal, "301"},
        std::pair{&HorizonPanel::min_distance, "99"},
        std::pair{&HorizonPanel::max_distance, "-1"}}) {
    HorizonPanel q(model_, ui_);
    q.*field = text;
    ui_.shown.clear();
    EXPECT_FALSE(q.StartCalculation()) << text;
    EXPECT_EQ(ui_.shown.size(), 1u) << text;  // the reader's message only
  }
}

TEST_F(HorizonPanelTest, LoadingAProfileOfAnotherSiteMovesTheSite) {
  terrain::HorizonProfile p;
  p.latitude = 46.5;
  p.longitude = -8.25;
  p.entries[5].elevation_deg = 3.5;
  platform::SilentUi silent;
  const fs::path file = dir_ / "other.ele";
  terrain::WriteProfileFile(file, p, silent, model_.Language);
  HorizonPanel panel(model_, ui_);
  ui_.answers = {Answer::kYes};
  ui_.files = {file.string()};
  // With no profile loaded, switching the display on asks to load one. The Yes answer opens the
  // file dialog, and a profile from another site then moves the model and the panel fields to that
  // site.
  EXPECT_TRUE(panel.SetShowProfile(true));
  ASSERT_EQ(ui_.shown.size(), 2u);
  EXPECT_EQ(ui_.shown[0].text,
            "No horizon profile has been loaded!\nDo you wish to load a new "
            "horizon profile?");
  EXPECT_EQ(ui_.shown[1].text,
            "Latitude and longitude is changed to values of horizon profile!");
  EXPECT_EQ(ui_.shown[1].caption, platform::Caption::kInformation);
  EXPECT_EQ(model_.parameters.Latitude, 46.5);
  EXPECT_EQ(model_.parameters.Longitude, -8.25);
  EXPECT_EQ(panel.latitude, "46.500000");
  EXPECT_EQ(panel.profile()->entries[5].elevation_deg, 3.5);
  EXPECT_TRUE(panel.show_profile());
  // SetShowProfile returns the state that results, so switching off gives false.
  EXPECT_FALSE(panel.SetShowProfile(false));
}

// "Earth curvature and refraction": on (the default) the refracted model,
// off the flat one; the profile file's description says which.
TEST_F(HorizonPanelTest, EarthCurvatureBoxChoosesTheModel) {
  const std::string west = Put("w.asc", Grid(10.0, 0));
  platform::SilentUi silent;
  // The same grid text, parsed here for a direct computation that is compared with the panel's
  // result.
  const auto grid =
      terrain::ParseElevationGrid(Grid(10.0, 0), silent, model_.Language);
  for (const bool on : {true, false}) {
    ScriptedUi ui;
    HorizonPanel panel(model_, ui);
    EXPECT_TRUE(panel.earth_curvature);  // the default
    panel.earth_curvature = on;
    panel.max_distance = "3";
    // The No answer declines the east grid, so both runs use the west data only. Each run writes
    // p.ele, overwriting the one before.
    ui.answers = {Answer::kNo};
    ui.files = {west, (dir_ / "p.ele").string()};
    ASSERT_TRUE(panel.StartCalculation());
    terrain::ProfileParameters p = *panel.ReadFields();
    EXPECT_EQ(p.earth, on ? terrain::EarthModel::kRefracted
                          : terrain::EarthModel::kFlat);
    const auto direct =
        terrain::ComputeHorizonProfile(*grid, p, silent, model_.Language);
    // The opposite model, computed to show that the box makes a real difference.
    p.earth = on ? terrain::EarthModel::kFlat : terrain::EarthModel::kRefracted;
    const auto other =
        terrain::ComputeHorizonProfile(*grid, p, silent, model_.Language);
    int differ = 0;
    for (int k = 0; k < terrain::kProfilePoints; ++k) {
      // The comparison is exact, because the panel's profile must come from the same computation
      // with the chosen model.
      EXPECT_EQ(panel.profile()->entries[k].elevation_deg,
                direct->profile.entries[k].elevation_deg);
      differ += other->profile.entries[k].elevation_deg !=
                direct->profile.entries[k].elevation_deg;
    }
    // More than 300 profile points must differ between the two models.
    EXPECT_GT(differ, 300);
    const auto file =
        terrain::ReadProfileFile(dir_ / "p.ele", silent, model_.Language);
    ASSERT_TRUE(file);
    EXPECT_TRUE(
        file->description.ends_with(on ? "earth curvature and refraction k=0,13"
                                       : "no earth curvature, no refraction"))
        << file->description;
  }
}

// A profile computed for another centre than the site moves the site there,
// as loading one does: the tables never use a skyline of another place.
TEST_F(HorizonPanelTest, CalculationForAnotherCentreMovesTheSite) {
  const std::string west = Put("w.asc", Grid(10.0, 0));
  HorizonPanel panel(model_, ui_);
  panel.latitude = "47.02";
  panel.longitude = "-10.03";
  // 1 km keeps the whole computation inside the west grid. The cancelled save leaves the site
  // message as the only one shown.
  panel.max_distance = "1";
  ui_.files = {west, std::nullopt};
  ASSERT_TRUE(panel.StartCalculation());
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].text,
            "Latitude and longitude is changed to values of horizon profile!");
  EXPECT_EQ(model_.parameters.Latitude, 47.02);
  EXPECT_EQ(model_.parameters.Longitude, -10.03);
  EXPECT_EQ(panel.latitude, "47.020000");
}

TEST_F(HorizonPanelTest, ShowWithoutProfileAnsweredNoStaysOff) {
  HorizonPanel panel(model_, ui_);
  ui_.answers = {Answer::kNo};
  // With the question answered No, no file dialog opens and the display stays off.
  EXPECT_FALSE(panel.SetShowProfile(true));
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].buttons, platform::Buttons::kYesNo);
  EXPECT_FALSE(panel.show_profile());
}

}  // namespace
}  // namespace lumtar::app
