// The desktop's file history: the folder last used and the five recent
// construction data and settings files, newest first.
#include "app/file_history.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace lumtar::app {
namespace {

TEST(FileHistory, RecentFilesNewestFirstFiveAtMostEachOnce) {
  lumtar::testing::TempFolder dir;
  const auto history = dir / "lumtar_recent.ini";
  for (int i = 1; i <= 7; ++i) {
    const auto f = dir / ("dial" + std::to_string(i) + ".lum");
    lumtar::testing::WriteBytes(f, "x");
    RememberChosenFile(history, f);
  }
  RememberChosenFile(history, dir / "dial5.lum");  // again: to the top
  const FileHistory h = ReadFileHistory(history);
  const std::vector<std::string> expected = {
      (dir / "dial5.lum").string(), (dir / "dial7.lum").string(),
      (dir / "dial6.lum").string(), (dir / "dial4.lum").string(),
      (dir / "dial3.lum").string()};
  EXPECT_EQ(h.recent, expected);
  EXPECT_EQ(h.folder, dir.path().string());
  // A plot chooses the folder, not a recent file; a file gone is not
  // offered.
  std::filesystem::create_directories(dir / "plots");
  RememberChosenFile(history, dir / "plots" / "wall.plt");
  EXPECT_EQ(ReadFileHistory(history).folder, (dir / "plots").string());
  EXPECT_EQ(ReadFileHistory(history).recent, expected);
  std::filesystem::remove(dir / "dial7.lum");
  const auto existing = ExistingRecentFiles(history);
  ASSERT_EQ(existing.size(), 4u);
  EXPECT_EQ(existing[1], (dir / "dial6.lum").string());
}

TEST(FileHistory, ParseKeepsOnlyItsOwnLines) {
  const FileHistory h = FileHistory::Parse(
      "folder=/home/me/dials\r\nfile=/a.lum\nnoise\nfile=/a.lum\nfile=\n"
      "file=/b.ini\n");
  EXPECT_EQ(h.folder, "/home/me/dials");
  EXPECT_EQ(h.recent, (std::vector<std::string>{"/a.lum", "/b.ini"}));
  EXPECT_EQ(FileHistory::Parse(h.Text()).recent, h.recent);
  EXPECT_TRUE(ReadFileHistory("/nonexistent/lumtar_recent.ini").recent.empty());
}

}  // namespace
}  // namespace lumtar::app
