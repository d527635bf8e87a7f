// The world outline through the construction dispatch: which constructions
// overlay it, where it comes from (the program directory's files or the
// built-in outline), and what reaches the drawing and the plot.
#include "app/outline_overlay.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <string>

#include "app/construction_dispatch.h"
#include "app/outline_map_page.h"
#include "output/recording_canvas.h"
#include "test_support.h"

namespace lumtar::app {
namespace {

namespace fs = std::filesystem;

// A program directory of the test's own (LUMTAR_HOME), restored after.
class OutlineHome : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = getenv("LUMTAR_HOME")) saved_ = old;
    setenv("LUMTAR_HOME", home_.path().c_str(), 1);
  }
  void TearDown() override {
    if (saved_)
      setenv("LUMTAR_HOME", saved_->c_str(), 1);
    else
      unsetenv("LUMTAR_HOME");
  }
  static model::Model Horizontal() {
    model::Model m;
    m.DialKind = 'h';
    m.ExpertMode = 1;
    m.Colors[10] = 0x0A0B0C;  // colours no other line of the dial uses
    m.Colors[11] = 0x0D0E0F;
    return m;
  }
  // The line figures drawn in `colour`.
  static int LinesIn(const output::RecordingCanvas& c, platform::Color colour) {
    int n = 0;
    for (const auto& f : c.figures())
      if (f.kind == output::RecordingCanvas::Kind::kLine &&
          f.pen.color == colour)
        ++n;
    return n;
  }
  testing::TempFolder home_;
  std::optional<std::string> saved_;
  platform::ScriptedUi ui_;
};

TEST_F(OutlineHome, WhoOverlaysTheOutline) {
  model::Model m = Horizontal();
  const DialFamily& planar = *FindFamily(m);
  EXPECT_FALSE(WantsOutlines(planar, m)) << "no box set";
  m.ShowBorders = true;
  EXPECT_TRUE(WantsOutlines(planar, m));
  m.ExpertMode = 0;
  EXPECT_FALSE(WantsOutlines(planar, m)) << "the boxes are for experts";
  m.ExpertMode = 1;
  m.DialKind = 'z';
  EXPECT_FALSE(WantsOutlines(*FindFamily(m), m)) << "no boxes on that kind";
}

TEST_F(OutlineHome, ScreenDrawingCarriesTheChosenParts) {
  model::Model m = Horizontal();
  m.ShowCoastlines = true;
  output::RecordingCanvas canvas;
  ASSERT_EQ(DrawConstruction(canvas, m, {true, 1200, 800}, ui_),
            ConstructionStatus::kDone);
  EXPECT_GT(LinesIn(canvas, m.Colors[10]), 1000);
  EXPECT_EQ(LinesIn(canvas, m.Colors[11]), 0);

  m.ExpertMode = 0;
  output::RecordingCanvas plain;
  DrawConstruction(plain, m, {true, 1200, 800}, ui_);
  EXPECT_EQ(LinesIn(plain, m.Colors[10]), 0);
  EXPECT_TRUE(ui_.shown.empty());
  // The site on the map: a red cross of 8 units' arms at the foot of the
  // nodus, only with the outline.
  const auto red_cross_arms = [](const output::RecordingCanvas& c) {
    int n = 0;
    for (const auto& f : c.figures())
      if (f.kind == output::RecordingCanvas::Kind::kLine &&
          f.pen.color == platform::kRed && f.points.size() == 2 &&
          std::hypot(f.points[1].x - f.points[0].x,
                     f.points[1].y - f.points[0].y) == 16)
        ++n;
    return n;
  };
  EXPECT_EQ(red_cross_arms(canvas), 2);
  EXPECT_EQ(red_cross_arms(plain), 0);
}

// A coastline file in the program directory (any case of its name) takes
// the place of the built-in coastlines: one segment of it is drawn.
TEST_F(OutlineHome, FileInTheProgramDirectoryReplacesTheBuiltInPart) {
  testing::WriteBytes(home_ / "COASTLUM.DAT",
                      "> -b\r\n9.00\t40.00\r\n10.00\t40.00\r\n");
  model::Model m = Horizontal();
  m.ShowCoastlines = true;
  m.ShowBorders = true;
  output::RecordingCanvas canvas;
  ASSERT_EQ(DrawConstruction(canvas, m, {true, 1200, 800}, ui_),
            ConstructionStatus::kDone);
  EXPECT_EQ(LinesIn(canvas, m.Colors[10]), 1);
  EXPECT_GT(LinesIn(canvas, m.Colors[11]), 100) << "borders still built in";
}

TEST_F(OutlineHome, PlotHasThePartsButTheCoordinateListNot) {
  model::Model m = Horizontal();
  m.ShowBorders = true;
  SaveRequest r;
  r.grid = dials::PlotGrid::kNone;
  r.target = home_ / "dial.plt";
  ASSERT_EQ(SaveConstruction(m, r, ui_).status, ConstructionStatus::kDone);
  const std::string plot = testing::ReadBytes(r.target);
  EXPECT_NE(plot.find(";SP 12;"), std::string::npos);
  EXPECT_EQ(plot.find(";SP 11;"), std::string::npos);

  r.output = SaveOutput::kCoordinates;
  r.target = home_ / "with.txt";
  ASSERT_EQ(SaveConstruction(m, r, ui_).status, ConstructionStatus::kDone);
  m.ShowBorders = false;
  r.target = home_ / "without.txt";
  ASSERT_EQ(SaveConstruction(m, r, ui_).status, ConstructionStatus::kDone);
  EXPECT_EQ(testing::ReadBytes(home_ / "with.txt"),
            testing::ReadBytes(home_ / "without.txt"));
}

TEST_F(OutlineHome, MapPageAsAPlotOfItsOwn) {
  const model::Model m = Horizontal();
  const fs::path target = home_ / "map.plt";
  ASSERT_TRUE(SaveMapPage(m, target, output::HpglMode::kHpgl, ui_).saved);
  const std::string plot = testing::ReadBytes(target);
  EXPECT_TRUE(plot.starts_with(
      "IN;VS 1;PA;IW 0 0 16157 11038;SP 11;PU 0 0;EA 16157 11038;"));
  EXPECT_NE(plot.find(";SP 12;"), std::string::npos);
  EXPECT_TRUE(plot.ends_with(";SP 0;IN;"));

  output::RecordingCanvas canvas;
  ASSERT_TRUE(DrawMapPage(canvas, m, {false, 4100, 2870}, ui_));
  EXPECT_GT(LinesIn(canvas, m.Colors[10]), 1000);
  EXPECT_GT(LinesIn(canvas, m.Colors[11]), 100);
}

}  // namespace
}  // namespace lumtar::app
