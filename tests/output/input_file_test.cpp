/*
 * Tests the input-file helpers that run before conversion: reading a plot from disk within a byte
 * limit or refusing it with a short cause, telling whether two paths name the same file, cutting
 * text to a printable length, and telling plot bytes from other bytes. Each file test builds its
 * files in a fresh TempFolder, so the cases share no state.
 */
#include "output/input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../app/test_support.h"
#include "output/hpgl_to_dxf.h"

namespace lumtar::output {
namespace {

namespace fs = std::filesystem;

using testing::TempFolder;
using testing::WriteBytes;

TEST(InputFile, ReadsARegularFileWithinItsLimit) {
  TempFolder dir;
  WriteBytes(dir / "a.plt", "IN;PU 0 0;");
  const InputFile in = ReadInputFile(dir / "a.plt", 100);
  ASSERT_TRUE(in.bytes) << in.cause;
  EXPECT_EQ(*in.bytes, "IN;PU 0 0;");
  EXPECT_TRUE(in.cause.empty());
}

// Each refusal names its cause in a few words.
TEST(InputFile, RefusesWhatIsNoFileOrTooLargeAndSaysWhy) {
  TempFolder dir;
  fs::create_directory(dir / "folder");
  WriteBytes(dir / "eleven", "01234567890");
  // The named pipe must exist before the cases run; the assertion stops the test if it cannot be
  // made, since the pipe case would otherwise read as a missing file.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    const char* cause;
  };
  const Case cases[] = {
      {dir / "folder", "is a folder"},
      {dir / "missing", "No such file or directory"},
      {dir / "eleven", "larger than 0 MB"},     // the limit is 10 bytes
      {dir / "pipe", "is not a regular file"},  // and reading never blocks
      {"/dev/zero", "is not a regular file"},
  };
  for (const Case& c : cases) {
    // The limit is 10 bytes, so "eleven" at 11 bytes is one over. The cause gives the limit in
    // whole megabytes, rounded down, which makes 10 bytes read as 0 MB.
    const InputFile in = ReadInputFile(c.path, 10);
    EXPECT_FALSE(in.bytes) << c.path;
    EXPECT_EQ(in.cause, c.cause) << c.path;
  }
  EXPECT_EQ(TooLargeText(16u << 20), "larger than 16 MB");
}

TEST(InputFile, SameFileByDeviceAndInode) {
  TempFolder dir;
  WriteBytes(dir / "a", "x");
  WriteBytes(dir / "b", "x");
  fs::create_hard_link(dir / "a", dir / "hard");
  fs::create_symlink(dir / "a", dir / "soft");
  EXPECT_TRUE(SameFile(dir / "a", dir / "a"));
  EXPECT_TRUE(SameFile(dir / "a", dir / "hard"));
  // A symbolic link is followed to its target before comparing, so it matches the file it points
  // at.
  EXPECT_TRUE(SameFile(dir / "soft", dir / "a"));
  // A path with a "." part still names the same file, so the comparison is not of path text.
  EXPECT_TRUE(SameFile(dir / "a", dir.path() / "." / "a"));
  EXPECT_FALSE(SameFile(dir / "a", dir / "b"));  // same bytes, two files
  EXPECT_FALSE(SameFile(dir / "a", dir / "missing"));
}

TEST(InputFile, PrintablePieceCutsAndHidesControlCharacters) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string piece;
  };
  // Each control byte becomes "?", and text longer than max is cut and followed by "...". In the
  // fourth case the nine letters and two-byte "ü" make 11 bytes; cutting at 10 would split "ü", so
  // the cut falls back to 9.
  const Case cases[] = {
      {"plain", 60, "plain"},
      {"bell\x07 escape\x1b[2J del\x7F", 60, "bell? escape?[2J del?"},
      {std::string(100, 'a'), 10, "aaaaaaaaaa..."},
      // A cut never splits a character: "ü" is two bytes.
      {"aaaaaaaaa\xC3\xBC", 10, "aaaaaaaaa..."},
      {"\xC2\xB0 stays", 60, "\xC2\xB0 stays"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintablePiece(c.text, c.max), c.piece) << c.text;
}

// A plot begins with HPGL; other bytes (a picture, random bytes, a text)
// do not, however many letters they hold.
TEST(InputFile, StartsLikeHpglTellsPlotsFromOtherBytes) {
  struct Case {
    std::string bytes;
    bool plot;
    const char* why;
  };
  // A plot may start after line ends, device escape sequences or a PCL switch, but it must show a
  // command made of two letters and no control bytes.
  const Case cases[] = {
      {"IN;SP 1;PU 0 0;", true, "our own plots"},
      {"\r\n  IN;", true, "line ends first"},
      {"\x1b.(;\x1b.I81;;17:IN;", true, "device commands before it"},
      {"\x1b%-1BIN;", true, "PCL's switch into HPGL/2"},
      {"in;pu0,0;", true, "lower-case commands"},
      {"PD 1,1;", true, "a bare pen-down"},
      {"", false, "empty"},
      {";;;\r\n", false, "no letter"},
      {"\x89PNG\r\n\x1a\n", false, "a PNG picture"},
      {"%PDF-1.4\n", false, "a PDF document"},
      {"Hello, world\n", false, "a text"},
      {"IN;\x01\x02", false, "control characters"},
      {"I", false, "one letter"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartsLikeHpgl(c.bytes), c.plot) << c.why;
}

}  // namespace
}  // namespace lumtar::output
