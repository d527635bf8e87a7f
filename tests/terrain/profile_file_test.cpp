// The horizon profile file: its bytes, reading it back, bad input.
#include "terrain/profile_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/scripted_ui.h"

namespace lumtar::terrain {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedUi;
using texts::Language;

// Each field varies with k so that every column of the written text can be checked: k = 0 gives
// elevation -1, distance 1000, height 600, and k = 719 gives 0.01 * 119 - 1 = 0.19, 1000 + 7.25 *
// 719 = 6212.75 and 1319, the values of the last data line expected below.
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

// The file is opened in binary mode so that CR LF pairs and single-byte characters reach the
// comparison unchanged.
std::string Slurp(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(ProfileFile, TextHasTheFixedWidthsCommasAndCrLf) {
  const std::string text = ProfileFileText(Sample());
  // The longitude stored as -9.59 appears as a positive 9,59, because the file counts West as
  // negative while the profile counts East as negative; the numbers use a comma as the decimal
  // mark.
  const std::string expected_head =
      " 47,2500000000\t  Latitude (where South is negative)\r\n"
      "  9,5900000000\t Longitude (where  West is negative)\r\n"
      "720\t NPoints (Azimut, Elevation, Distanz);  Altitude of Central "
      "Point=512 + 20;  Minimal Object Distance=200;  earth curvature and "
      "refraction k=0,13\r\n"
      "-180,00 \t   -1,0000 \t 1000,00 \t  600,00 \t \r\n"
      "-179,50 \t   -0,9900 \t 1007,25 \t  601,00 \t \r\n";
  EXPECT_EQ(text.substr(0, expected_head.size()), expected_head);
  // This is the line for k = 719, the last azimuth 179.5, with the values traced in Sample.
  EXPECT_NE(text.find("\r\n 179,50 \t    0,1900 \t 6212,75 \t 1319,00 \t \r\n"),
            std::string::npos);
  // 3 header lines and 720 data lines, every one ended by CR LF.
  std::size_t crlf = 0;
  // The bound i + 1 < size keeps text[i + 1] inside the string, and each CR LF pair is counted
  // once.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    crlf += text[i] == '\r' && text[i + 1] == '\n';
  EXPECT_EQ(crlf, 723u);
  // Not a single '.' may appear, so every number, header values included, uses the comma.
  EXPECT_EQ(text.find('.'), std::string::npos);
  EXPECT_TRUE(text.ends_with(" \t \r\n"));
}

TEST(ProfileFile, WrittenAndReadBack) {
  const fs::path path = fs::temp_directory_path() / "lumtar_profile_rt.ele";
  ScriptedUi ui;
  const HorizonProfile original = Sample();
  ASSERT_TRUE(WriteProfileFile(path, original, ui, Language::kEnglish));
  // Saving shows exactly one message, and the check after reading proves that reading adds none.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, path.string() + " saved!");
  const auto back = ReadProfileFile(path, ui, Language::kEnglish);
  fs::remove(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_DOUBLE_EQ(back->latitude, 47.25);
  EXPECT_DOUBLE_EQ(back->longitude, -9.59);
  // The description read back is the header text the writer composes, not an empty string.
  EXPECT_EQ(back->description, ComputedDescription(original));
  for (int k = 0; k < kProfilePoints; ++k) {
    EXPECT_EQ(back->entries[k].azimuth_deg, k * 0.5 - 180);
    // The tolerances are half a unit of the last printed digit: four decimals for elevation, two
    // for distance and height.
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
  // The description holds UTF-8 characters outside ASCII.
  p.description = "  Höhe 5° über Grund";
  ScriptedUi ui;
  ASSERT_TRUE(WriteProfileFile(path, p, ui, Language::kGerman));
  // The literal is split before "ber" because a hex escape would otherwise absorb the following b
  // and e as hex digits; the file holds one byte per character, not UTF-8.
  EXPECT_NE(Slurp(path).find("  H\xF6he 5\xB0 \xFC"
                             "ber Grund\r\n"),
            std::string::npos);
  const auto back = ReadProfileFile(path, ui, Language::kGerman);
  fs::remove(path);
  ASSERT_TRUE(back);
  // Reading converts the Windows-1252 bytes back, so the description compares equal to the UTF-8
  // original.
  EXPECT_EQ(back->description, p.description);
}

// The data lines of a whole profile, from `first` on (k = first .. 719),
// elevation k/100, distance 1000 + k.
std::string DataLines(int first) {
  std::string t;
  for (int k = first; k < kProfilePoints; ++k) {
    char line[80];
    // The lines use the dot decimal mark and carry no height column; with elevation k / 100 and
    // distance 1000 + k, k = 540 gives 5.4 and 1540.
    std::snprintf(line, sizeof line, "%.1f\t%.2f\t%d\t\r\n", k * 0.5 - 180,
                  k / 100.0, 1000 + k);
    t += line;
  }
  return t;
}

TEST(ProfileFile, EntriesAreStoredByAzimuth) {
  // Points out of order, "." and "," marks, a line before the data, lines
  // without heights.
  const std::string text =
      "-33.5\tLat\r\n151.25\tLon\r\n720\t NPoints (Azimut, Elevation, "
      "Distanz);\tnote\twith tabs\r\nfree text line\r\n"
      "-180.00 \t 2.5 \t 1200 \t \r\n"
      "90,00 \t 3,25 \t 800,5 \t 77 \t \r\n"
      "-179.5\t1.5\t900\r\n\r\n" +
      DataLines(2);
  ScriptedUi ui;
  // The free text line and the empty line inside the data are skipped without any message, as the
  // empty ui shows.
  const auto p = ParseProfileText(text, ui, Language::kEnglish);
  ASSERT_TRUE(p);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_DOUBLE_EQ(p->latitude, -33.5);
  // The file's positive 151.25 becomes -151.25 under the profile's East-negative convention.
  EXPECT_DOUBLE_EQ(p->longitude, -151.25);
  // The description is what follows the NPoints label, with each tab turned into a space.
  EXPECT_EQ(p->description, " note with tabs");
  EXPECT_EQ(p->entries[0].elevation_deg, 2.5);
  EXPECT_EQ(p->entries[1].elevation_deg, 1.5);
  // Azimuth 90 appears twice, and the later line from DataLines (k = 540) overwrites the earlier
  // 3,25 / 800,5 / 77.
  EXPECT_EQ(p->entries[540].elevation_deg, 5.4);  // azimuth 90, given twice
  EXPECT_EQ(p->entries[540].distance_m, 1540);
  EXPECT_EQ(p->entries[2].elevation_deg, 0.02);
  EXPECT_EQ(p->entries[2].distance_m, 1002);
  // A line without a height column leaves the height at 0.
  EXPECT_EQ(p->entries[2].height_m, 0);
}

TEST(ProfileFile, DamagedProfilesAreRefusedWithLineAndCause) {
  const std::string head = "47\t\r\n9\t\r\n720\r\n";  // lines 1..3
  struct Case {
    std::string text;
    std::string expected;  // after "Cannot find solution!1:\nprofile, "
  };
  const Case cases[] = {
      {"x\t\r\n9\t\r\n720\r\n" + DataLines(0),
       "line 1: a value cannot be read or is out of range: 'x'"},
      {"91\t\r\n9\t\r\n720\r\n" + DataLines(0),
       "line 1: a value cannot be read or is out of range: '91'"},
      {"47\t\r\n9;5\t\r\n720\r\n" + DataLines(0),
       "line 2: a value cannot be read or is out of range: '9;5'"},
      {head, "line 4: no data line begins with -180"},
      {head + DataLines(0) + "12\tN/A\t5\r\n",
       "line 724: a value cannot be read or is out of range: 'N/A'"},
      {head + "-180\t1\t1\r\n-179.5\t95\t1\r\n" + DataLines(2),
       "line 5: a value cannot be read or is out of range: '95'"},
      {head + "-180\t1\t1\r\n-179.3\t1\t1\r\n" + DataLines(2),
       "line 5: a value cannot be read or is out of range: '-179.3'"},
      {head + "-180\t1\r\n" + DataLines(1),
       "line 4: a value cannot be read or is out of range: '-180?1'"},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    EXPECT_FALSE(ParseProfileText(c.text, ui, Language::kEnglish))
        << c.expected;
    ASSERT_EQ(ui.shown.size(), 1u) << c.expected;
    EXPECT_EQ(ui.shown[0].caption, platform::Caption::kError);
    EXPECT_TRUE(
        ui.shown[0].text.starts_with("Cannot find solution!1:\n"
                                     "profile, " +
                                     c.expected))
        << ui.shown[0].text;
  }
}

TEST(ProfileFile, TruncatedProfileIsRefusedWithTheCountFound) {
  // Half a profile: the directions it leaves out would read as open sky.
  std::string half = "47\t\r\n9\t\r\n720\r\n" + DataLines(0);
  half.resize(half.find("\r\n0.0\t") + 2);  // azimuths -180 .. -0.5
  ScriptedUi ui;
  // The fourth argument replaces "profile" in the message with the file name.
  EXPECT_FALSE(ParseProfileText(half, ui, Language::kGerman, "half.ele"));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "Keine Lösung gefunden!1:\nhalf.ele, Zeile 364: nur 360 der 720 "
            "Richtungen (-180 bis 179,5°)");
}

TEST(ProfileFile, MissingFileAsksOnlyWhereAskingIsWanted) {
  ScriptedUi ui;
  // With kAsk, a missing file produces a yes/no question instead of an error.
  EXPECT_FALSE(ReadProfileFile("/nonexistent/p.ele", ui, Language::kEnglish,
                               MissingProfile::kAsk));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "/nonexistent/p.ele : \n not found!\nCancel ? ");
  EXPECT_EQ(ui.shown[0].buttons, platform::Buttons::kYesNo);
  // The command line asks nothing: the reason, as for any file.
  const fs::path folder = fs::temp_directory_path() / "lumtar_profile_folder";
  fs::create_directories(folder);
  // Without asking, the message is the system reason from strerror: ENOENT for an absent path,
  // EISDIR when the path is a folder.
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/p.ele", std::strerror(ENOENT)},
      {folder.string(), std::strerror(EISDIR)},
  };
  for (const auto& [path, reason] : cases) {
    ScriptedUi console;
    EXPECT_FALSE(ReadProfileFile(path, console, Language::kEnglish));
    ASSERT_EQ(console.shown.size(), 1u);
    EXPECT_EQ(console.shown[0].text,
              "Cannot find solution!1:\n" + path + ": " + reason);
    EXPECT_EQ(console.shown[0].buttons, platform::Buttons::kOk);
  }
  fs::remove(folder);
}

TEST(ProfileFile, FailedSaveSaysSoAndLeavesNoFile) {
  // The target is a folder with a file in it: the rename cannot replace it.
  const fs::path dir = fs::temp_directory_path() / "lumtar_profile_dir.ele";
  fs::create_directories(dir);
  // The file inside the folder has to keep "old", which shows that the failed save replaced
  // nothing.
  std::ofstream(dir / "keep") << "old";
  ScriptedUi ui;
  EXPECT_FALSE(WriteProfileFile(dir, Sample(), ui, Language::kEnglish));
  EXPECT_EQ(Slurp(dir / "keep"), "old");
  ASSERT_EQ(ui.shown.size(), 1u);
  // The message keeps its text and file and adds the system's cause.
  const std::string head = "Save error: File  " + dir.string() + "\r\n";
  EXPECT_EQ(ui.shown[0].text.substr(0, head.size()), head);
  EXPECT_GT(ui.shown[0].text.size(), head.size());
  EXPECT_EQ(ui.shown[0].caption, platform::Caption::kError);
  std::size_t files = 0;
  // Only the folder itself may carry the prefix, so any temporary file written for the save must
  // have been removed.
  for (const auto& e : fs::directory_iterator(dir.parent_path()))
    files += e.path().filename().string().starts_with("lumtar_profile_dir");
  EXPECT_EQ(files, 1u);  // no temporary file left beside it
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumtar::terrain
