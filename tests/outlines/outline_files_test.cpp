#include "outlines/outline_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "outlines/outline_draw.h"
#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"

namespace lumtar::outlines {
namespace {

namespace fs = std::filesystem;

// A fresh folder standing in for the program directory.
class OutlineFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() /
           ("outline_files_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  fs::path dir_;
  platform::ScriptedUi ui_;
  const texts::Language en_ = texts::Language::kEnglish;
};

TEST_F(OutlineFolder, NamesAreComparedWithoutRegardToCase) {
  Write("grenzenlum.dat", "1.00\t2.00\r\n");
  const auto found = FindFileNoCase(dir_, kBorderFileName);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->filename(), "grenzenlum.dat");
  EXPECT_FALSE(FindFileNoCase(dir_, kCoastFileName));
  EXPECT_FALSE(FindFileNoCase(dir_ / "missing", kCoastFileName));
}

TEST_F(OutlineFolder, AnExactNameWins) {
  Write("COASTLUM.DAT", "1.00\t2.00\r\n");
  Write("coastLum.dat", "1.00\t2.00\r\n");
  const auto found = FindFileNoCase(dir_, kCoastFileName);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->filename(), "coastLum.dat");
}

TEST_F(OutlineFolder, AFolderOfThatNameIsNoFile) {
  fs::create_directories(dir_ / "coastLum.dat");
  EXPECT_FALSE(FindFileNoCase(dir_, kCoastFileName));
}

TEST_F(OutlineFolder, WithoutFilesTheBuiltInOutline) {
  const OutlineSource source(dir_, true, true, ui_, en_);
  const OutlineOverlay o = source.overlay();
  EXPECT_EQ(o.coast, &LoadWorldOutline().coast);
  EXPECT_EQ(o.borders, &LoadWorldOutline().borders);
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(OutlineFolder, OnlyThePartsAskedFor) {
  const OutlineSource coast_only(dir_, true, false, ui_, en_);
  EXPECT_NE(coast_only.overlay().coast, nullptr);
  EXPECT_EQ(coast_only.overlay().borders, nullptr);
  EXPECT_TRUE(OutlineSource(dir_, false, false, ui_, en_).overlay().empty());
}

// A file present takes the place of its built-in part, the other part
// stays built in; the file's "#" lines break it.
TEST_F(OutlineFolder, AFileOverridesItsPart) {
  Write("CoastLum.DAT",
        "# my coast\r\n10.00\t20.00\r\n11.00\t21.00\r\n#\r\n12.00\t22.00\r\n");
  const OutlineSource source(dir_, true, true, ui_, en_);
  EXPECT_TRUE(source.coast_from_file());
  EXPECT_FALSE(source.borders_from_file());
  const OutlineOverlay o = source.overlay();
  ASSERT_EQ(o.coast->lines.size(), 2u);
  EXPECT_EQ(o.coast->lines[0], (OutlinePolyline{{10.0, 20.0}, {11.0, 21.0}}));
  EXPECT_EQ(o.borders, &LoadWorldOutline().borders);
}

// An empty file is an outline without lines: that part is not drawn.
TEST_F(OutlineFolder, AnEmptyFileDrawsNothingOfItsPart) {
  Write("GrenzenLum.dat", "");
  const OutlineSource source(dir_, false, true, ui_, en_);
  ASSERT_TRUE(source.borders_from_file());
  EXPECT_TRUE(source.overlay().borders->lines.empty());
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(OutlineFolder, BadLinesOfAFileAreReported) {
  Write("coastLum.dat", "10.00\t20.00\r\n10.00\t4x7\r\n11.00\t21.00\r\n");
  const OutlineSource source(dir_, true, false, ui_, en_);
  ASSERT_EQ(ui_.shown.size(), 1u);
  EXPECT_EQ(ui_.shown[0].caption, platform::Caption::kProblem);
  EXPECT_EQ(ui_.shown[0].text, "4x7 / 10.00 : This is not a real number !");
  // The stroke goes on past the bad line.
  EXPECT_EQ(source.overlay().coast->lines.size(), 1u);
}

TEST_F(OutlineFolder, UnreadableFileIsDeactivated) {
  platform::ScriptedUi ui;
  const fs::path missing = dir_ / "coastLum.dat";
  EXPECT_FALSE(ReadOutlineFile(missing, ui, en_));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, platform::Caption::kError);
  // The text, then the cause.
  EXPECT_EQ(ui.shown[0].text,
            missing.string() + " is deactivated! (No such file or directory)");
}

class Identity : public Projection {
 public:
  std::optional<PagePoint> Project(GeoPoint p) const override {
    return PagePoint{p.lon, p.lat};
  }
};

TEST_F(OutlineFolder, DrawOutlineFile) {
  const PageRect window{-200, -200, 200, 200};
  output::RecordingCanvas canvas;
  platform::ScriptedUi ui;
  EXPECT_FALSE(DrawOutlineFile(canvas, platform::kRed, dir_ / "nothing.dat",
                               Identity(), window, ui, en_));
  EXPECT_TRUE(canvas.figures().empty());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, platform::Caption::kError);

  Write("map.dat", "10.00\t20.00\r\n11.00\t21.00\r\n");
  EXPECT_TRUE(DrawOutlineFile(canvas, platform::kRed, dir_ / "map.dat",
                              Identity(), window, ui, en_));
  ASSERT_EQ(canvas.figures().size(), 1u);
  EXPECT_EQ(canvas.figures()[0].points[0], (platform::Point{10, 20}));
  EXPECT_EQ(canvas.figures()[0].pen.color, platform::kRed);
}

}  // namespace
}  // namespace lumtar::outlines
