// Reading ESRI ASCII grids: header by keyword, decimal marks, row bounds,
// missing data, the 3601-row tiles, joining neighbours.
#include "terrain/elevation_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/scripted_ui.h"
#include "terrain/terrain_texts.h"
#include "terrain_test_support.h"
#include "texts/text_table.h"

namespace lumtar::terrain {
namespace {

using platform::ScriptedUi;
using testing::GridText;
using testing::MakeGrid;
using texts::Language;

// Header keywords are matched without regard to case or order, with any number of blanks before
// and between. From the numbers, yllcenter 10.25 minus half a cell (0.25) gives bottom 10.0, and
// Top is 10.0 + 2 rows × 0.5 = 11.0.
TEST(ElevationGrid, HeaderByKeywordInAnyOrderAndCase) {
  ScriptedUi ui;
  // The cellsize is written with a decimal comma and is still read as 0.5. The -1 in the second
  // row equals nodata_value.
  const auto g = ParseElevationGrid(
      "CELLSIZE 0,5\n  NCOLS   3\nnodata_value -1\nyllcenter 10.25\n"
      "nrows 2\nxllcorner -2.5\n"
      "1 2 3\n4 -1 6\n",
      ui, Language::kEnglish);
  ASSERT_TRUE(g);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(g->ncols, 3);
  EXPECT_EQ(g->nrows, 2);
  EXPECT_DOUBLE_EQ(g->cellsize, 0.5);
  EXPECT_DOUBLE_EQ(g->west, -2.5);
  // This is the yllcenter value moved down by half of cellsize.
  EXPECT_DOUBLE_EQ(g->bottom, 10.0);  // the centre of the lower-left cell
  EXPECT_DOUBLE_EQ(g->Top(), 11.0);
  // Row 0 is the first data line of the text, and columns run west to east within it.
  EXPECT_EQ(g->At(0, 0), 1);
  EXPECT_EQ(g->At(0, 2), 3);
  EXPECT_EQ(g->At(1, 0), 4);
  // A height equal to nodata_value is stored as kNoData, and no warning is shown for it.
  EXPECT_EQ(g->At(1, 1), kNoData);
  // Indices past nrows or ncols give kNoData rather than failing.
  EXPECT_EQ(g->At(2, 0), kNoData);
  EXPECT_EQ(g->At(0, 3), kNoData);
}

TEST(ElevationGrid, DecimalMarksAndSeparators) {
  struct Case {
    const char* row;
    int expected[3];
    std::size_t warnings;  // heights outside 16 bits are named
    const char* why;
  };
  // Fractions round half away from zero: 13,6 gives 14 and -14.5 gives -15. The value -9999.0
  // equals NODATA numerically, so it counts as missing and not as out of range.
  const Case cases[] = {
      {"12 13 14", {12, 13, 14}, 0, "integers"},
      {"12.4 13,6 -14.5", {12, 14, -15}, 0, "both marks, rounded"},
      {"\t12\t\t13 \r14\r", {12, 13, 14}, 0, "tabs and carriage returns"},
      {"99999 -40000 7", {kNoData, kNoData, 7}, 1, "outside 16 bits"},
      {"-9999 -9999.0 0", {kNoData, kNoData, 0}, 0, "NODATA"},
      {"1e3 -2.5e1 +7", {1000, -25, 7}, 0, "exponents and a plus sign"},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    const std::string text =
        std::string(
            "ncols 3\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize "
            "1\nNODATA_value -9999\n") +
        c.row + "\n";
    const auto g = ParseElevationGrid(text, ui, Language::kEnglish);
    ASSERT_TRUE(g) << c.why;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g->At(0, i), c.expected[i]) << c.why;
    // One warning covers all out-of-range heights in a grid. Here 99999 and -40000 make the count
    // 2, and the warning gives the line of the first.
    ASSERT_EQ(ui.shown.size(), c.warnings) << c.why;
    if (c.warnings > 0) {
      EXPECT_EQ(ui.shown[0].caption, platform::Caption::kWarning);
      EXPECT_EQ(ui.shown[0].text,
                "grid: 2 heights outside ±32767 read as missing (the first "
                "in line 7)");
    }
  }
}

// Every value goes into one row of about 3000 cells, so tokens are read far from the line end and
// across many separator kinds.
TEST(ElevationGrid, NumbersOfEveryLengthAndFormReadAsWritten) {
  // Numbers of one to twenty digits, signs, leading zeros, fractions and
  // separators in a long row (most of them far from the line's end), each
  // with the height it must give.
  struct Value {
    std::string text;
    std::int16_t height;
    bool nodata = false;  // the NODATA_value itself
  };
  std::vector<Value> values;
  // The fixed seed makes the generated row the same on every run, so a failure can be reproduced.
  std::uint32_t seed = 12345;
  const auto next = [&] {
    // This is a linear congruential step. The shift on the next line drops the low bits, whose
    // patterns repeat after short periods in such a generator.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < 3000; ++i) {
    // Tokens have one to seven digits, so many exceed 32767 and must end up as kNoData.
    const int digits = 1 + static_cast<int>(next() % 7);
    long long v = 0;
    std::string text;
    for (int d = 0; d < digits; ++d) {
      const int digit = static_cast<int>(next() % 10);
      text += static_cast<char>('0' + digit);
      v = v * 10 + digit;
    }
    const bool negative = next() % 4 == 0;
    if (negative) {
      text.insert(0, "-");
      v = -v;
    }
    // The expected height is kNoData both for values outside ±32767 and for -9999. A generated
    // "-0" or "-000" is expected to read as 0.
    const std::int16_t h = v >= -32767 && v <= 32767 && v != -9999
                               ? static_cast<std::int16_t>(v)
                               : kNoData;
    // The nodata flag keeps the -9999 values out of the count that the warning must report.
    values.push_back({text, h, v == -9999});
  }
  // Leading zeros do not change the value, even when the token is 23 characters long.
  values.push_back({"00000000000000000000123", 123});  // 23 characters
  values.push_back({"-0000032767", -32767});
  values.push_back({"12345678", kNoData});               // eight digits
  // A value too long for a 64-bit integer must still become kNoData rather than wrap to some other
  // number.
  values.push_back({"123456789012345678901", kNoData});  // beyond 64 bits
  // Both decimal marks round half away from zero: 1000.5 gives 1001 and -0,5 gives -1.
  values.push_back({"1000.5", 1001});
  values.push_back({"-0,5", -1});
  values.push_back({"7", 7});
  std::string row;
  const char* separators[] = {" ", "\t", "  ", " \t "};
  // The four separators are used in turn, and none comes after the last value, so the row ends
  // directly before the line end.
  for (std::size_t i = 0; i < values.size(); ++i)
    row += values[i].text + (i + 1 < values.size() ? separators[i % 4] : "");
  // ncols is the exact number of values, 3007, so the row neither falls short nor runs long.
  const std::string text = "ncols " + std::to_string(values.size()) +
                           "\nnrows 1\nxllcorner 0\nyllcorner 0\n"
                           "cellsize 1\nNODATA_value -9999\n" +
                           row + "\n";
  ScriptedUi ui;
  const auto g = ParseElevationGrid(text, ui, Language::kEnglish);
  ASSERT_TRUE(g);
  // The heights beyond 16 bits are counted in one warning.
  const auto outside = std::count_if(
      values.begin(), values.end(),
      [](const Value& v) { return v.height == kNoData && !v.nodata; });
  // Exactly one warning must be shown, however many heights are out of range.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, platform::Caption::kWarning);
  EXPECT_NE(ui.shown[0].text.find(": " + std::to_string(outside) +
                                  " heights outside"),
            std::string::npos)
      << ui.shown[0].text;
  // ASSERT stops at the first mismatch, so a single bad parse does not flood the output with
  // thousands of failures.
  for (std::size_t i = 0; i < values.size(); ++i)
    ASSERT_EQ(g->At(0, static_cast<int>(i)), values[i].height)
        << i << ": " << values[i].text;
}

// RowHighest and RowLowest must skip kNoData cells. The loops place the two extremes at every
// position in rows of 0 to 40 cells.
TEST(ElevationGrid, RowsKnowTheirHighestAndLowestHeight) {
  // Rows of every length around the blocks of eight; the extremes at
  // every place, the 16-bit limits, and cells without data.
  for (int length = 0; length <= 40; ++length) {
    // The place loop runs at least once, so the empty row of length 0 is also tested.
    for (int place = 0; place < std::max(length, 1); ++place) {
      std::vector<std::int16_t> row(static_cast<std::size_t>(length), 100);
      // Every third cell, starting with cell 0, is missing. The extremes written next may
      // overwrite some of these.
      for (int i = 0; i < length; i += 3) row[i] = kNoData;
      if (length > 0) {
        row[place] = 32767;
        // The lowest value goes to the cell after the highest, wrapping to cell 0 at the row's
        // end.
        row[(place + 1) % length] = -32767;
      }
      ElevationGrid g;
      g.AppendRow(row.data(), row.size());
      // With length 1, both writes hit cell 0, and -32767 overwrites 32767, so only the low
      // extreme is left.
      if (length == 0 || (length == 1 && place == 0)) {
        // Nothing but one extreme, or nothing at all.
        if (length == 0) {
          // A row with no heights reports a highest value below its lowest. No row that has a
          // height can give that pair.
          EXPECT_LT(g.RowHighest(0), g.RowLowest(0));
        } else {
          EXPECT_EQ(g.RowHighest(0), -32767);
        }
        continue;
      }
      EXPECT_EQ(g.RowHighest(0), 32767) << length << " " << place;
      EXPECT_EQ(g.RowLowest(0), -32767) << length << " " << place;
    }
  }
  // Only cells without data: no height at all.
  const std::vector<std::int16_t> empty(19, kNoData);
  ElevationGrid g;
  g.AppendRow(empty.data(), empty.size());
  EXPECT_LT(g.RowHighest(0), g.RowLowest(0));
}

// The three ways a text reaches the parser: whole in memory, from a file
// in blocks of 4 MiB on one thread, and from a file in blocks of 1 KiB
// split into two halves on two threads whatever its size. Each gives the
// same grid and the same messages.
struct ThreeReadings {
  // Index 0 holds the in-memory parse, 1 the default file reading, and 2 the file reading in 1 KiB
  // blocks split in two.
  std::optional<ElevationGrid> grid[3];
  std::vector<std::string> messages[3];
};
ThreeReadings ReadThreeWays(const std::string& text, Language language) {
  ThreeReadings r;
  const auto path =
      std::filesystem::temp_directory_path() / "lumtar_damaged.asc";
  // Binary mode writes the line ends exactly as they are in the text, so CR and CR LF cases reach
  // the parser unchanged.
  std::ofstream(path, std::ios::binary) << text;
  // readings[0] is the default GridReading. readings[1] sets split_bytes to 1, which forces the
  // two-half reading even for tiny files.
  const GridReading readings[2] = {
      GridReading{}, GridReading{.block_bytes = 1024, .split_bytes = 1}};
  for (int way = 0; way < 3; ++way) {
    ScriptedUi ui;
    // The in-memory parse is given the file's path so that its messages name the same file as the
    // two file readings.
    r.grid[way] =
        way == 0 ? ParseElevationGrid(text, ui, language, path.string())
                 : ReadElevationGrid(path, ui, language, {}, readings[way - 1]);
    for (const auto& m : ui.shown) r.messages[way].push_back(m.text);
  }
  // Every call reuses and then removes the same path. Callers rebuild that path to form the
  // expected messages.
  std::filesystem::remove(path);
  return r;
}

const std::string kHeader =  // lines 1..6; the rows start at line 7
    "ncols 3\nnrows 4\nxllcorner 0\nyllcorner 0\ncellsize 1\n"
    "NODATA_value -9999\n";

TEST(ElevationGrid, DamagedGridsAreRefusedWithTheirLineNeverShifted) {
  struct Case {
    std::string text;
    long long line;     // of the message
    const char* cause;  // what follows "line N: "
  };
  const Case cases[] = {
      {kHeader + "1 2 3\n4 5 6\n7 8", 9, "only 2 heights instead of 3 (ncols)"},
      {kHeader + "1 2 3\n4 5 6\n", 9,
       "the file ends after 2 of 4 rows (nrows)"},
      {kHeader + "1 2 3\n4 5\n7 8 9\n1 2 3\n", 8,
       "only 2 heights instead of 3 (ncols)"},
      {kHeader + "1 2 3\n4 5 6 7\n7 8 9\n1 2 3\n", 8,
       "more heights than 3 (ncols)"},
      {kHeader + "1 2 3\nN/A N/A N/A\n7 8 9\n1 2 3\n", 8,
       "not a number: 'N/A'"},
      {kHeader + "1 2 3\n4 5 6\n7 8 9\n1 2 3\n4 5 6\n", 11,
       "more rows than 4 (nrows)"},
      {"ncols 4\n" + kHeader.substr(8) + "1 2 3\n4 5 6\n7 8 9\n1 2 3\n", 7,
       "only 3 heights instead of 4 (ncols)"},
      {kHeader + "1 2 3\n\n4 5 6\n7 8 9\n1 2 3\n", 8,
       "an empty line among the rows"},
      {kHeader + "1 2 3\n4 ; 6\n7 8 9\n1 2 3\n", 8, "not a number: ';'"},
      {kHeader + "1 2 3\n4 5 6\n7 8 9\n1 2 \x01\n", 10, "not a number: '?'"},
      {kHeader + "1 2 3\n4 5 " + std::string(41, '7') + "\n", 8,
       "not a number: '777777777777777777777777...'"},
      {kHeader + "1 2 3\n4 5 6\n7 8 9\n1 2 3" + std::string(5000, '4'), 10,
       "not a number: '344444444444444444444444...'"},
      {"", 1, "the header gives no ncols"},
      {"ncols 3\nnrows 4\nxllcorner 0\nyllcorner 0\n1 2 3\n", 5,
       "the header gives no cellsize"},
      {"ncols 3\nnrows 4\nxllcorner 0\nyllcorner 0\ncellsize abc\n1 2 3\n", 5,
       "cellsize cannot be read or is out of range: 'abc'"},
      {"ncols 3.5\nnrows 4\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n", 1,
       "ncols cannot be read or is out of range: '3.5'"},
      {"ncols 3\nnrows 4\nxllcorner 0\nyllcorner 95\ncellsize 1\n1 2 3\n", 4,
       "yllcorner cannot be read or is out of range: '95'"},
      {"ncols 100000\nnrows 100000\nxllcorner 0\nyllcorner 0\ncellsize 1\n1\n",
       2, "100000 × 100000 heights, more than the 100000000 read"},
      {"ncols " + std::string(300, ' ') + "3\n" + kHeader.substr(8), 1,
       "longer than 256 characters"},
      {"NCOLS 3\nnrows 101\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n", 6,
       "only 2 heights instead of 3 (ncols)"},  // the row a tile drops
  };
  for (const Case& c : cases) {
    // Only the first 120 characters are traced, because some case texts are over 5000 characters
    // long.
    SCOPED_TRACE(c.text.substr(0, 120));
    const ThreeReadings r = ReadThreeWays(c.text, Language::kEnglish);
    const std::string name =
        (std::filesystem::temp_directory_path() / "lumtar_damaged.asc")
            .string();
    // Each of the three readings must refuse the grid with one message, and that message must be
    // the same text and line number as the others.
    for (int way = 0; way < 3; ++way) {
      EXPECT_FALSE(r.grid[way]) << way;
      ASSERT_EQ(r.messages[way].size(), 1u) << way;
      EXPECT_EQ(r.messages[way][0], "Cannot find solution!0:\n" + name +
                                        ", line " + std::to_string(c.line) +
                                        ": " + c.cause)
          << way;
    }
  }
}

// These grids differ only in line ends, a byte-order mark, blank lines outside the rows, a missing
// final line end, or blanks and tabs. All of them must give the same 4 × 3 grid with no message.
TEST(ElevationGrid, UnusualButSoundGridsAreReadExactlyAsWritten) {
  struct Case {
    std::string text;
    const char* why;
  };
  const std::string rows = "1 2 3\n4 5 6\n7 8 9\n10 11 12\n";
  std::string cr_only = kHeader + rows;
  std::replace(cr_only.begin(), cr_only.end(), '\n', '\r');
  std::string crlf;
  // This builds the CR LF form one character at a time, since std::replace can only swap one
  // character for one.
  for (const char ch : kHeader + rows)
    crlf += ch == '\n' ? "\r\n" : std::string(1, ch);
  const Case cases[] = {
      {kHeader + rows, "plain"},
      {crlf, "CR LF"},
      {cr_only, "CR alone"},
      {"\xEF\xBB\xBF" + kHeader + rows, "a byte-order mark"},
      {kHeader + "\n\n" + rows + "\n \n\t\n", "empty lines around the rows"},
      {kHeader + "1 2 3\n4 5 6\n7 8 9\n10 11 12", "no line end at the end"},
      {kHeader + "  1\t2   3  \n4 5 6\n7 8 9\n10 11 12\n", "blanks and tabs"},
  };
  for (const Case& c : cases) {
    const ThreeReadings r = ReadThreeWays(c.text, Language::kEnglish);
    for (int way = 0; way < 3; ++way) {
      ASSERT_TRUE(r.grid[way]) << c.why << " " << way;
      EXPECT_TRUE(r.messages[way].empty()) << c.why << " " << way;
      ASSERT_EQ(r.grid[way]->rows_present(), 4) << c.why;
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
          EXPECT_EQ(r.grid[way]->At(row, col), row * 3 + col + 1)
              << c.why << " " << way;
    }
  }
  // NODATA everywhere: read as written, every cell without a height.
  std::string empty_rows;
  // -9999 is NODATA, not out of range, so an all-missing grid is read without a warning.
  for (int row = 0; row < 4; ++row) empty_rows += "-9999 -9999 -9999\n";
  const ThreeReadings r =
      ReadThreeWays(kHeader + empty_rows, Language::kEnglish);
  for (int way = 0; way < 3; ++way) {
    ASSERT_TRUE(r.grid[way]);
    EXPECT_TRUE(r.messages[way].empty());
    EXPECT_EQ(r.grid[way]->At(3, 2), kNoData);
    // A row with only missing cells gives the same highest-below-lowest pair as an empty row.
    EXPECT_LT(r.grid[way]->RowHighest(0), r.grid[way]->RowLowest(0));
  }
}

TEST(ElevationGrid, HeightsBeyondSixteenBitsAreCountedAndNamed) {
  const ThreeReadings r = ReadThreeWays(
      kHeader + "1 2 3\n4 40000 6\n7 8 -99999\n10 11 12\n", Language::kGerman);
  const std::string name =
      (std::filesystem::temp_directory_path() / "lumtar_damaged.asc").string();
  for (int way = 0; way < 3; ++way) {
    ASSERT_TRUE(r.grid[way]);
    EXPECT_EQ(r.grid[way]->At(1, 1), kNoData);
    EXPECT_EQ(r.grid[way]->At(2, 2), kNoData);
    // The neighbour of a dropped height keeps its own value.
    EXPECT_EQ(r.grid[way]->At(2, 1), 8);
    ASSERT_EQ(r.messages[way].size(), 1u);
    EXPECT_EQ(r.messages[way][0],
              name +
                  ": 2 Höhen außerhalb ±32767 als fehlend gelesen (die erste "
                  "in Zeile 8)");
  }
}

// A grid of 101 rows at cellsize 0.01 loses its first data line. Its nrows becomes 100 and its Top
// becomes 0 + 100 × 0.01 = 1.0. There is no NODATA_value line, and no message is shown.
TEST(ElevationGrid, TilesOf3601RowsDropTheirFirstRow) {
  ScriptedUi ui;
  std::string text =
      "ncols 2\nnrows 101\nxllcorner 0\nyllcorner 0\ncellsize 0.01\n";
  for (int r = 0; r < 101; ++r)
    text += std::to_string(r) + " " + std::to_string(r) + "\n";
  const auto g = ParseElevationGrid(text, ui, Language::kEnglish);
  ASSERT_TRUE(g);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(g->nrows, 100);
  EXPECT_NEAR(g->Top(), 1.0, 1e-12);
  // After the drop, row 0 is the data line "1 1" and row 99 is the last line, "100 100".
  EXPECT_EQ(g->At(0, 0), 1);  // the second data line
  EXPECT_EQ(g->At(99, 1), 100);
}

TEST(ElevationGrid, FileReadInBlocksAndHalvesEqualsTheText) {
  // Sizes below and above the one for reading in two halves on two
  // threads; lines straddle the 4 MiB blocks. Read whole, the grid is the
  // source; with the row at 90 % cut short (in the second half when there
  // are two), the message names that row's line of the file.
  for (const int nrows : {800, 1600}) {
    SCOPED_TRACE(nrows);
    const ElevationGrid source = MakeGrid(1500, nrows, 7, 46, [](int r, int c) {
      // Heights range from -50 to 3949, inside 16 bits and never -9999, so the grid reads back
      // with no warning.
      return (r * 37 + c * 11) % 4000 - 50;
    });
    const std::string whole = GridText(source);
    std::string text = whole;
    // The cut row is 720 for 800 rows and 1440 for 1600 rows. The latter falls in the second half
    // of the split reading.
    const int cut = nrows * 9 / 10;
    std::size_t line_start = 0;
    for (int line = 0; line < 6 + cut; ++line)
      line_start = text.find('\n', line_start) + 1;
    const std::size_t line_end = text.find('\n', line_start);
    std::size_t keep = line_start;
    // keep ends just past the 700th blank, so 700 heights come before it.
    for (int i = 0; i < 700; ++i) keep = text.find(' ', keep) + 1;
    // This erases from the 700th blank up to the line end. The row keeps exactly 700 heights and
    // no trailing blank.
    text.erase(keep - 1, line_end - keep + 1);  // 700 heights left
    const auto path =
        std::filesystem::temp_directory_path() / "lumtar_grid_blocks.asc";
    // The intact text is written first, and the cut text replaces it further down, at the same
    // path.
    std::ofstream(path, std::ios::binary) << whole;
    ScriptedUi ui;
    const auto g = ReadElevationGrid(path, ui, Language::kEnglish);
    ASSERT_TRUE(g);
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(g->rows_present(), nrows);
    for (int r = 0; r < nrows; ++r)
      for (int c = 0; c < 1500; ++c)
        ASSERT_EQ(g->At(r, c), source.At(r, c)) << r << " " << c;
    // The count of stored cells must match the grid exactly, with no padding or extra rows.
    EXPECT_EQ(g->cells_stored(), 1500u * nrows);

    std::ofstream(path, std::ios::binary) << text;
    ScriptedUi cut_ui;
    EXPECT_FALSE(ReadElevationGrid(path, cut_ui, Language::kEnglish));
    std::filesystem::remove(path);
    ASSERT_EQ(cut_ui.shown.size(), 1u);
    EXPECT_EQ(cut_ui.shown[0].text,
              "Cannot find solution!0:\n" + path.string() + ", line " +
                  std::to_string(7 + cut) +
                  ": only 700 heights instead of 1500 (ncols)");
  }
}

TEST(ElevationGrid, HalvesJoinOnlyWhereTheRowsDo) {
  // Read in two halves whatever the size: rows beyond nrows, and an empty
  // line between the halves' rows, are named at their line, as in one
  // piece.
  std::string rows;
  // Each row is six bytes, so substr(0, 20 * 6) is exactly the first 20 rows.
  for (int r = 0; r < 40; ++r) rows += "1 2 3\n";
  struct Case {
    std::string text;
    long long line;
    const char* cause;
  };
  const std::string header40 =
      "ncols 3\nnrows 40\nxllcorner 0\nyllcorner 0\ncellsize 1\n";
  const Case cases[] = {
      {header40 + rows + "1 2 3\n", 46, "more rows than 40 (nrows)"},
      // A row beyond nrows is that, whatever it holds.
      {header40 + rows + "1 2\n", 46, "more rows than 40 (nrows)"},
      {"ncols 3\nnrows 10\nxllcorner 0\nyllcorner 0\ncellsize 1\n" + rows, 16,
       "more rows than 10 (nrows)"},
      {header40 + rows.substr(0, 20 * 6) + "\n" + rows.substr(20 * 6), 26,
       "an empty line among the rows"},
      {header40 + rows.substr(0, 20 * 6) + "\n\n\n" + rows.substr(20 * 6), 26,
       "an empty line among the rows"},
  };
  for (const Case& c : cases) {
    const ThreeReadings r = ReadThreeWays(c.text, Language::kEnglish);
    const std::string name =
        (std::filesystem::temp_directory_path() / "lumtar_damaged.asc")
            .string();
    for (int way = 0; way < 3; ++way) {
      EXPECT_FALSE(r.grid[way]) << c.line << " " << way;
      ASSERT_EQ(r.messages[way].size(), 1u) << c.line << " " << way;
      EXPECT_EQ(r.messages[way][0], "Cannot find solution!0:\n" + name +
                                        ", line " + std::to_string(c.line) +
                                        ": " + c.cause)
          << way;
    }
  }
}

TEST(ElevationGrid, ReadingReportsProgressAndCanBeCancelled) {
  // One grid read by one thread, one read in two halves (above 8 MiB).
  for (const int nrows : {400, 1600}) {
    SCOPED_TRACE(nrows);
    const ElevationGrid source = MakeGrid(1500, nrows, 7, 46, [](int r, int c) {
      return (r * 37 + c * 11) % 4000 - 50;
    });
    const auto path =
        std::filesystem::temp_directory_path() / "lumtar_grid_progress.asc";
    std::ofstream(path, std::ios::binary) << GridText(source);
    // Progress must reach the callback on the calling thread, even when two threads read the
    // halves.
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<double> heard;
    ScriptedUi ui;
    const auto g =
        ReadElevationGrid(path, ui, Language::kEnglish, [&](double fraction) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          heard.push_back(fraction);
          return true;
        });
    ASSERT_TRUE(g);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(g->rows_present(), nrows);
    EXPECT_EQ(g->At(nrows - 1, 1499), source.At(nrows - 1, 1499));
    // Several reports, never backwards, the last one when all is read.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_GT(heard.front(), 0);
    EXPECT_NEAR(heard.back(), 1.0, 1e-9);
    // A cancel at the first report: nothing read, nothing said.
    int calls = 0;
    ScriptedUi cancelled_ui;
    // The callback returns false at its first call, which ends the read with no grid. It is not
    // called again, and no message is shown.
    EXPECT_FALSE(
        ReadElevationGrid(path, cancelled_ui, Language::kEnglish, [&](double) {
          ++calls;
          return false;
        }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cancelled_ui.shown.empty());
    std::filesystem::remove(path);
  }
}

TEST(ElevationGrid, UnreadableFilesNameTheFileAndTheReason) {
  const auto folder =
      std::filesystem::temp_directory_path() / "lumtar_grid_folder.asc";
  // This is a directory with a grid-like name, so opening it must fail with the system's own
  // reason.
  std::filesystem::create_directories(folder);
  struct Case {
    std::string path;
    std::string expected;
  };
  // The reasons for the first two cases come from strerror. /dev/null exists but is no regular
  // file, so its reason is a fixed text.
  const Case cases[] = {
      {"/nonexistent/x.asc", "Keine Lösung gefunden!0:\n/nonexistent/x.asc: " +
                                 std::string(std::strerror(ENOENT))},
      {folder.string(), "Keine Lösung gefunden!0:\n" + folder.string() + ": " +
                            std::strerror(EISDIR)},
      {"/dev/null",
       "Keine Lösung gefunden!0:\n/dev/null: keine gewöhnliche "
       "Datei"},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    EXPECT_FALSE(ReadElevationGrid(c.path, ui, Language::kGerman)) << c.path;
    ASSERT_EQ(ui.shown.size(), 1u) << c.path;
    EXPECT_EQ(ui.shown[0].text, c.expected);
    // Files that cannot be read get the error caption, while out-of-range heights get only a
    // warning.
    EXPECT_EQ(ui.shown[0].caption, platform::Caption::kError);
  }
  std::filesystem::remove(folder);
}

TEST(JoinGrids, NeighboursSideBySideAndOverlapping) {
  const auto h = [](int r, int c) { return r * 100 + c; };
  // The assertions show the arguments: 10 columns, 6 rows, west edge 8, bottom 47, and cellsize
  // 0.1.
  const ElevationGrid whole = MakeGrid(10, 6, 8, 47, h, 0.1);
  // West part columns 0..5, east part columns 5..9 (one column shared), and
  // a southern part below.
  const ElevationGrid west = MakeGrid(6, 6, 8, 47, h, 0.1);
  // East starts at 8 + 5 × 0.1 = 8.5, so its column 0 is whole's column 5, the last column of the
  // western part.
  const ElevationGrid east = MakeGrid(
      5, 6, 8.5, 47, [&](int r, int c) { return h(r, c + 5); }, 0.1);
  ScriptedUi ui;
  for (const auto& [a, b] :
       {std::pair{&west, &east}, std::pair{&east, &west}}) {
    const auto j = JoinGrids(*a, *b, ui, Language::kEnglish);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->ncols, 10);
    EXPECT_EQ(j->nrows, 6);
    EXPECT_NEAR(j->west, 8, 1e-12);
    EXPECT_NEAR(j->bottom, 47, 1e-12);
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 10; ++c) EXPECT_EQ(j->At(r, c), whole.At(r, c));
  }
  // The southern part has 4 rows with bottom 46.6 = 47 − 4 × 0.1, so it lies directly below with
  // no gap.
  const ElevationGrid south = MakeGrid(
      6, 4, 8, 46.6, [&](int r, int c) { return -r - c; }, 0.1);
  const auto j = JoinGrids(west, south, ui, Language::kEnglish);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->nrows, 10);
  EXPECT_EQ(j->At(0, 0), 0);
  // Rows count from the top. Joined row 9 is the southern part's row 3, so column 5 gives -3 - 5 =
  // -8.
  EXPECT_EQ(j->At(9, 5), -8);
  EXPECT_TRUE(ui.shown.empty());
}

TEST(JoinGrids, GridsThatDoNotAdjoinAreRefused) {
  const auto h = [](int, int) { return 1; };
  const ElevationGrid a = MakeGrid(6, 6, 8, 47, h, 0.1);
  // With cellsize 0.1 and 6 cells, `a` spans 8 to 8.6 and 47 to 47.6. The cases touch it only at a
  // corner, leave a 0.4 gap, lie half a cell off the lattice, or cover the same area in cells of
  // another size.
  const ElevationGrid cases[] = {
      MakeGrid(6, 6, 8.6, 47.6, h, 0.1),   // diagonal neighbour
      MakeGrid(6, 6, 9.0, 47, h, 0.1),     // a gap between
      MakeGrid(6, 6, 8.65, 47, h, 0.1),    // off the lattice
      MakeGrid(12, 12, 8.6, 47, h, 0.05),  // another cell size
  };
  for (const ElevationGrid& b : cases) {
    ScriptedUi ui;
    EXPECT_FALSE(JoinGrids(a, b, ui, Language::kEnglish));
    ASSERT_EQ(ui.shown.size(), 1u);
    // The refusal text is taken from the text table, so the test follows any change to that
    // wording.
    EXPECT_EQ(ui.shown[0].text,
              texts::RawText(texts::kGridsDoNotAdjoin, Language::kEnglish));
  }
}

}  // namespace
}  // namespace lumtar::terrain
