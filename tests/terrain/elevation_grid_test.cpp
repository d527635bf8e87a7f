// Reading ESRI ASCII grids: header by keyword, decimal marks, row bounds,
// missing data, the 3601-row tiles, joining neighbours.
#include "terrain/elevation_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

TEST(ElevationGrid, HeaderByKeywordInAnyOrderAndCase) {
  ScriptedUi ui;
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
  EXPECT_DOUBLE_EQ(g->bottom, 10.0);  // the centre of the lower-left cell
  EXPECT_DOUBLE_EQ(g->Top(), 11.0);
  EXPECT_EQ(g->At(0, 0), 1);
  EXPECT_EQ(g->At(0, 2), 3);
  EXPECT_EQ(g->At(1, 0), 4);
  EXPECT_EQ(g->At(1, 1), kNoData);
  EXPECT_EQ(g->At(2, 0), kNoData);
  EXPECT_EQ(g->At(0, 3), kNoData);
}

TEST(ElevationGrid, DecimalMarksAndSeparators) {
  struct Case {
    const char* row;
    int expected[3];
    const char* why;
  };
  const Case cases[] = {
      {"12 13 14", {12, 13, 14}, "integers"},
      {"12.4 13,6 -14.5", {12, 14, -15}, "both marks, rounded"},
      {"\t12\t\t13 \r14\r", {12, 13, 14}, "tabs and carriage returns"},
      {"99999 -40000 7", {kNoData, kNoData, 7}, "outside 16 bits"},
      {"-9999 -9999.0 0", {kNoData, kNoData, 0}, "NODATA"},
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
    EXPECT_TRUE(ui.shown.empty()) << c.why;
  }
}

TEST(ElevationGrid, NumbersOfEveryLengthAndFormReadAsWritten) {
  // Numbers of one to twenty digits, signs, leading zeros, fractions and
  // separators in a long row (most of them far from the line's end), each
  // with the height it must give.
  struct Value {
    std::string text;
    std::int16_t height;
  };
  std::vector<Value> values;
  std::uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < 3000; ++i) {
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
    const std::int16_t h = v >= -32767 && v <= 32767 && v != -9999
                               ? static_cast<std::int16_t>(v)
                               : kNoData;
    values.push_back({text, h});
  }
  values.push_back({"00000000000000000000123", 123});  // 23 characters
  values.push_back({"-0000032767", -32767});
  values.push_back({"12345678", kNoData});               // eight digits
  values.push_back({"123456789012345678901", kNoData});  // beyond 64 bits
  values.push_back({"1000.5", 1001});
  values.push_back({"-0,5", -1});
  values.push_back({"7", 7});
  std::string row;
  const char* separators[] = {" ", "\t", "  ", " ; "};
  for (std::size_t i = 0; i < values.size(); ++i)
    row += values[i].text + (i + 1 < values.size() ? separators[i % 4] : "");
  const std::string text = "ncols " + std::to_string(values.size()) +
                           "\nnrows 1\nxllcorner 0\nyllcorner 0\n"
                           "cellsize 1\nNODATA_value -9999\n" +
                           row + "\n";
  ScriptedUi ui;
  const auto g = ParseElevationGrid(text, ui, Language::kEnglish);
  ASSERT_TRUE(g);
  EXPECT_TRUE(ui.shown.empty());
  for (std::size_t i = 0; i < values.size(); ++i)
    ASSERT_EQ(g->At(0, static_cast<int>(i)), values[i].height)
        << i << ": " << values[i].text;
}

TEST(ElevationGrid, RowsKnowTheirHighestAndLowestHeight) {
  // Rows of every length around the blocks of eight; the extremes at
  // every place, the 16-bit limits, and cells without data.
  for (int length = 0; length <= 40; ++length) {
    for (int place = 0; place < std::max(length, 1); ++place) {
      std::vector<std::int16_t> row(static_cast<std::size_t>(length), 100);
      for (int i = 0; i < length; i += 3) row[i] = kNoData;
      if (length > 0) {
        row[place] = 32767;
        row[(place + 1) % length] = -32767;
      }
      ElevationGrid g;
      g.AppendRow(row.data(), row.size());
      if (length == 0 || (length == 1 && place == 0)) {
        // Nothing but one extreme, or nothing at all.
        if (length == 0) {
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

TEST(ElevationGrid, RowsAreBoundedAtNcolsAndMissingCellsHaveNoData) {
  ScriptedUi ui;
  const auto g = ParseElevationGrid(
      "ncols 4\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 1\n"
      "1 2 3 4 5 6\n7 8\n",
      ui, Language::kGerman);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->At(0, 3), 4);
  EXPECT_EQ(g->At(0, 4), kNoData);
  EXPECT_EQ(g->At(1, 1), 8);
  EXPECT_EQ(g->At(1, 2), kNoData);
  EXPECT_EQ(g->At(2, 0), kNoData);
  // One message, for the first line that differs.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, platform::Caption::kInformation);
  EXPECT_EQ(ui.shown[0].text,
            "In der Datenzeile 1 waren      6 Höhendaten statt genau    4");
}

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
  EXPECT_EQ(g->At(0, 0), 1);  // the second data line
  EXPECT_EQ(g->At(99, 1), 100);
}

TEST(ElevationGrid, BadHeaderIsRefusedWithTheConversionMessage) {
  const char* const texts[] = {
      "ncols 3\nnrows 1\nxllcorner 0\nyllcorner 0\n1 2 3\n",  // no cellsize
      "ncols 3.5\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n",
      "ncols 3\nnrows 1\nxllcorner x\nyllcorner 0\ncellsize 1\n1 2 3\n",
      "ncols 3\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize -1\n1 2 3\n",
      "ncols 3\nnrows 1\nxllcorner 0\nyllcorner 95\ncellsize 1\n1 2 3\n",
      "ncols 100000\nnrows 100000\nxllcorner 0\nyllcorner 0\ncellsize 1\n1\n",
      "",
  };
  for (const char* t : texts) {
    ScriptedUi ui;
    EXPECT_FALSE(ParseElevationGrid(t, ui, Language::kEnglish)) << t;
    ASSERT_EQ(ui.shown.size(), 1u) << t;
    EXPECT_EQ(ui.shown[0].text, "Cannot find solution!0");
    EXPECT_EQ(ui.shown[0].caption, platform::Caption::kError);
  }
}

TEST(ElevationGrid, MemoryFollowsTheDataNotTheHeader) {
  // A billion cells announced, six given.
  ScriptedUi ui;
  const auto g = ParseElevationGrid(
      "ncols 1000000\nnrows 1000\nxllcorner 0\nyllcorner 0\ncellsize "
      "0.0001\n1 2 3\n4 5 6\n",
      ui, Language::kEnglish);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->cells_stored(), 6u);
  EXPECT_EQ(g->rows_present(), 2);
  EXPECT_EQ(g->At(1, 2), 6);
  EXPECT_EQ(g->At(500, 500000), kNoData);
}

TEST(ElevationGrid, FileReadInBlocksAndHalvesEqualsTheText) {
  // Sizes below and above the one for reading in two halves on two
  // threads; lines straddle the 4 MiB blocks. In each, the row at 90 % is
  // cut short: the message names it, whichever half read it.
  for (const int nrows : {800, 1600}) {
    const ElevationGrid source = MakeGrid(1500, nrows, 7, 46, [](int r, int c) {
      return (r * 37 + c * 11) % 4000 - 50;
    });
    std::string text = GridText(source);
    const int cut = nrows * 9 / 10;
    std::size_t line_start = 0;
    for (int line = 0; line < 6 + cut; ++line)
      line_start = text.find('\n', line_start) + 1;
    const std::size_t line_end = text.find('\n', line_start);
    std::size_t keep = line_start;
    for (int i = 0; i < 700; ++i) keep = text.find(' ', keep) + 1;
    text.erase(keep - 1, line_end - keep + 1);  // 700 heights left
    const auto path =
        std::filesystem::temp_directory_path() / "lumtar_grid_blocks.asc";
    std::ofstream(path, std::ios::binary) << text;
    ScriptedUi ui;
    const auto g = ReadElevationGrid(path, ui, Language::kEnglish);
    std::filesystem::remove(path);
    ASSERT_TRUE(g) << nrows;
    ASSERT_EQ(ui.shown.size(), 1u) << nrows;
    EXPECT_EQ(ui.shown[0].text,
              "In der Datenzeile " + std::to_string(cut + 1) +
                  " waren    700 Höhendaten statt genau 1500");
    ASSERT_EQ(g->rows_present(), nrows);
    for (int r = 0; r < nrows; ++r)
      for (int c = 0; c < 1500; ++c)
        ASSERT_EQ(g->At(r, c), r == cut && c >= 700 ? kNoData : source.At(r, c))
            << nrows << ": " << r << " " << c;
    EXPECT_EQ(g->cells_stored(), 1500u * nrows - 800);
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

TEST(ElevationGrid, MissingFileGivesTheConversionMessage) {
  ScriptedUi ui;
  EXPECT_FALSE(ReadElevationGrid("/nonexistent/x.asc", ui, Language::kGerman));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Keine Lösung gefunden!0");
}

TEST(JoinGrids, NeighboursSideBySideAndOverlapping) {
  const auto h = [](int r, int c) { return r * 100 + c; };
  const ElevationGrid whole = MakeGrid(10, 6, 8, 47, h, 0.1);
  // West part columns 0..5, east part columns 5..9 (one column shared), and
  // a southern part below.
  const ElevationGrid west = MakeGrid(6, 6, 8, 47, h, 0.1);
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
  const ElevationGrid south = MakeGrid(
      6, 4, 8, 46.6, [&](int r, int c) { return -r - c; }, 0.1);
  const auto j = JoinGrids(west, south, ui, Language::kEnglish);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->nrows, 10);
  EXPECT_EQ(j->At(0, 0), 0);
  EXPECT_EQ(j->At(9, 5), -8);
  EXPECT_TRUE(ui.shown.empty());
}

TEST(JoinGrids, GridsThatDoNotAdjoinAreRefused) {
  const auto h = [](int, int) { return 1; };
  const ElevationGrid a = MakeGrid(6, 6, 8, 47, h, 0.1);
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
    EXPECT_EQ(ui.shown[0].text,
              texts::RawText(texts::kGridsDoNotAdjoin, Language::kEnglish));
  }
}

}  // namespace
}  // namespace lumtar::terrain
