// The horizon profile file: its bytes, reading it back, bad input.
#include "terrain/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/scripted_ui.h"

namespace lumtar::terrain {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedUi;
using texts::Language;

HorizonProfile Sample() {
  HorizonProfile p;
  p.latitude = 47.25;
  p.longitude = -9.59;  // 9.59 E
  p.ground_elevation_m = 512;
  p.pedestal_m = 20;
  p.min_distance_m = 200;
  for (int k = 0; k < kProfilePoints; ++k) {
    p.entries[k].elevation_deg = 0.01 * (k % 300) - 1;
    p.entries[k].distance_m = 1000 + 7.25 * k;
    p.entries[k].height_m = 600 + k;
  }
  return p;
}

std::string Slurp(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(ProfileFile, TextHasTheFixedWidthsCommasAndCrLf) {
  const std::string text = ProfileFileText(Sample());
  const std::string expected_head =
      " 47,2500000000\t  Latitude (where South is negative)\r\n"
      "  9,5900000000\t Longitude (where  West is negative)\r\n"
      "720\t NPoints (Azimut, Elevation, Distanz);  Altitude of Central "
      "Point=512 + 20;  Minimal Object Distance=200\r\n"
      "-180,00 \t   -1,0000 \t 1000,00 \t  600,00 \t \r\n"
      "-179,50 \t   -0,9900 \t 1007,25 \t  601,00 \t \r\n";
  EXPECT_EQ(text.substr(0, expected_head.size()), expected_head);
  EXPECT_NE(text.find("\r\n 179,50 \t    0,1900 \t 6212,75 \t 1319,00 \t \r\n"),
            std::string::npos);
  // 3 header lines and 720 data lines, every one ended by CR LF.
  std::size_t crlf = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    crlf += text[i] == '\r' && text[i + 1] == '\n';
  EXPECT_EQ(crlf, 723u);
  EXPECT_EQ(text.find('.'), std::string::npos);
  EXPECT_TRUE(text.ends_with(" \t \r\n"));
}

TEST(ProfileFile, WrittenAndReadBack) {
  const fs::path path = fs::temp_directory_path() / "lumtar_profile_rt.ele";
  ScriptedUi ui;
  const HorizonProfile original = Sample();
  ASSERT_TRUE(WriteProfileFile(path, original, ui, Language::kEnglish));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, path.string() + " saved!");
  const auto back = ReadProfileFile(path, ui, Language::kEnglish);
  fs::remove(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_DOUBLE_EQ(back->latitude, 47.25);
  EXPECT_DOUBLE_EQ(back->longitude, -9.59);
  EXPECT_EQ(back->description, ComputedDescription(original));
  for (int k = 0; k < kProfilePoints; ++k) {
    EXPECT_EQ(back->entries[k].azimuth_deg, k * 0.5 - 180);
    EXPECT_NEAR(back->entries[k].elevation_deg,
                original.entries[k].elevation_deg, 0.5e-4);
    EXPECT_NEAR(back->entries[k].distance_m, original.entries[k].distance_m,
                0.005);
    EXPECT_NEAR(back->entries[k].height_m, original.entries[k].height_m, 0.005);
  }
  // Written again, the file is the same byte for byte.
  EXPECT_EQ(ProfileFileText(*back), ProfileFileText(original));
}

TEST(ProfileFile, DescriptionIsWindows1252InTheFile) {
  const fs::path path = fs::temp_directory_path() / "lumtar_profile_1252.ele";
  HorizonProfile p = Sample();
  p.description = "  Höhe 5° über Grund";
  ScriptedUi ui;
  ASSERT_TRUE(WriteProfileFile(path, p, ui, Language::kGerman));
  EXPECT_NE(Slurp(path).find("  H\xF6he 5\xB0 \xFC"
                             "ber Grund\r\n"),
            std::string::npos);
  const auto back = ReadProfileFile(path, ui, Language::kGerman);
  fs::remove(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->description, p.description);
}

TEST(ProfileFile, EntriesAreStoredByAzimuthAndTheRestKeepTheirStart) {
  // Points out of order, "." marks, a line before the data, no heights.
  const std::string text =
      "-33.5\tLat\r\n151.25\tLon\r\n720\t NPoints (Azimut, Elevation, "
      "Distanz);\tnote\twith tabs\r\nfree text line\r\n"
      "-180.00 \t 2.5 \t 1200 \t \r\n"
      "90,00 \t 3,25 \t 800,5 \t 77 \t \r\n"
      "-179.5\t1.5\t900\r\n\r\n";
  ScriptedUi ui;
  const auto p = ParseProfileText(text, ui, Language::kEnglish);
  ASSERT_TRUE(p);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_DOUBLE_EQ(p->latitude, -33.5);
  EXPECT_DOUBLE_EQ(p->longitude, -151.25);
  EXPECT_EQ(p->description, " note with tabs");
  EXPECT_EQ(p->entries[0].elevation_deg, 2.5);
  EXPECT_EQ(p->entries[1].elevation_deg, 1.5);
  EXPECT_EQ(p->entries[540].elevation_deg, 3.25);  // azimuth 90
  EXPECT_EQ(p->entries[540].distance_m, 800.5);
  EXPECT_EQ(p->entries[540].height_m, 77);
  EXPECT_EQ(p->entries[2].elevation_deg, -1.3);
  EXPECT_EQ(p->entries[2].distance_m, 0);
}

TEST(ProfileFile, BadValuesGiveOneMessage) {
  struct Case {
    const char* text;
    bool usable;
    const char* why;
  };
  const Case cases[] = {
      {"x\t\r\n9\t\r\n720\r\n-180\t1\t1\r\n", false, "latitude"},
      {"91\t\r\n9\t\r\n720\r\n-180\t1\t1\r\n", false, "latitude range"},
      {"47\t\r\n9\t\r\n720\r\n", false, "no data"},
      {"47\t\r\n9\t\r\n720\r\n-180\t1\t1\r\n-179,5\tx\t1\r\n500\t1\t1\r\n"
       "-179,3\t1\t1\r\n-179\t95\t1\r\n",
       true, "bad data lines skipped"},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    const auto p = ParseProfileText(c.text, ui, Language::kGerman);
    EXPECT_EQ(p.has_value(), c.usable) << c.why;
    ASSERT_EQ(ui.shown.size(), 1u) << c.why;
    EXPECT_EQ(ui.shown[0].text, "Keine Lösung gefunden!1") << c.why;
    if (p) {
      EXPECT_EQ(p->entries[0].elevation_deg, 1);
      EXPECT_EQ(p->entries[1].elevation_deg, -1.3);
      EXPECT_EQ(p->entries[2].elevation_deg, -1.3);
    }
  }
}

TEST(ProfileFile, MissingFileAsksWhetherToCancel) {
  ScriptedUi ui;
  EXPECT_FALSE(ReadProfileFile("/nonexistent/p.ele", ui, Language::kEnglish));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "/nonexistent/p.ele : \n not found!\nCancel ? ");
  EXPECT_EQ(ui.shown[0].buttons, platform::Buttons::kYesNo);
}

TEST(ProfileFile, FailedSaveSaysSoAndLeavesNoFile) {
  // The target is a folder with a file in it: the rename cannot replace it.
  const fs::path dir = fs::temp_directory_path() / "lumtar_profile_dir.ele";
  fs::create_directories(dir);
  std::ofstream(dir / "keep") << "old";
  ScriptedUi ui;
  EXPECT_FALSE(WriteProfileFile(dir, Sample(), ui, Language::kEnglish));
  EXPECT_EQ(Slurp(dir / "keep"), "old");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Save error: File  " + dir.string());
  EXPECT_EQ(ui.shown[0].caption, platform::Caption::kError);
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir.parent_path()))
    files += e.path().filename().string().starts_with("lumtar_profile_dir");
  EXPECT_EQ(files, 1u);  // no temporary file left beside it
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumtar::terrain
