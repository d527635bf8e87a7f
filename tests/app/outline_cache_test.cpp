#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <random>
#include <string>

#include "app/dial_families.h"
#include "app/outline_overlay.h"
#include "outlines/outline_files.h"
#include "platform/scripted_ui.h"

namespace lumtar::app {
namespace {

namespace fs = std::filesystem;

// A program directory of its own (LUMTAR_HOME) with an outline file that
// has one bad line: every reading of the file shows one message.
class OutlineCacheFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() /
           ("outline_cache_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    const char* old = getenv("LUMTAR_HOME");
    if (old) old_home_ = old;
    setenv("LUMTAR_HOME", dir_.c_str(), 1);
    WriteCoast("10.00\t20.00\r\n10.00\t4x7\r\n11.00\t21.00\r\n");
    model_.DialKind = 'v';
    model_.ExpertMode = 1;
    model_.ShowCoastlines = true;
    model_.ShowBorders = false;
  }
  void TearDown() override {
    if (old_home_)
      setenv("LUMTAR_HOME", old_home_->c_str(), 1);
    else
      unsetenv("LUMTAR_HOME");
    fs::remove_all(dir_);
  }
  void WriteCoast(const std::string& text) {
    std::ofstream(dir_ / outlines::kCoastFileName, std::ios::binary) << text;
  }
  const DialFamily& Family() const { return *FindFamily(model_); }

  fs::path dir_;
  std::optional<std::string> old_home_;
  model::Model model_;
  platform::ScriptedUi ui_;
};

TEST_F(OutlineCacheFolder, RedrawingReadsTheFileOnce) {
  OutlineCache cache;
  const outlines::OutlineOverlay first = cache.Overlay(Family(), model_, ui_);
  const outlines::OutlineOverlay again = cache.Overlay(Family(), model_, ui_);
  EXPECT_EQ(ui_.shown.size(), 1u);
  ASSERT_TRUE(first.coast && again.coast);
  EXPECT_EQ(again.coast->lines.size(), first.coast->lines.size());
  // Without the cache every drawing reads the file again.
  std::optional<outlines::OutlineSource> source;
  LoadOutlineOverlay(Family(), model_, ui_, source);
  EXPECT_EQ(ui_.shown.size(), 2u);
}

TEST_F(OutlineCacheFolder, AChangedBoxOrFileIsReadAgain) {
  OutlineCache cache;
  cache.Overlay(Family(), model_, ui_);
  ASSERT_EQ(ui_.shown.size(), 1u);
  model_.ShowBorders = true;
  cache.Overlay(Family(), model_, ui_);
  EXPECT_EQ(ui_.shown.size(), 2u);
  // An edited file (here: longer) shows at the next drawing.
  WriteCoast("10.00\t20.00\r\n10.00\t4x7\r\n11.00\t21.00\r\n12.00\t22.00\r\n");
  const outlines::OutlineOverlay edited = cache.Overlay(Family(), model_, ui_);
  EXPECT_EQ(ui_.shown.size(), 3u);
  ASSERT_TRUE(edited.coast);
  EXPECT_EQ(edited.coast->lines.size(), 1u);
  // Without the boxes nothing is drawn and nothing read.
  model_.ShowCoastlines = model_.ShowBorders = false;
  const outlines::OutlineOverlay none = cache.Overlay(Family(), model_, ui_);
  EXPECT_FALSE(none.coast);
  EXPECT_EQ(ui_.shown.size(), 3u);
}

}  // namespace
}  // namespace lumtar::app
