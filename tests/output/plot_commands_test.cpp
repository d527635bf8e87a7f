// The plot primitives as the HPGL text a plotter reads.
#include "output/plot_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumtar::output {
namespace {

TEST(PlotCommands, ShapesAsHpgl) {
  EXPECT_EQ(PlotPolyline({{0, 0}, {10.4, 20.6}, {-3, 4}}),
            ";PU 0 0;PD 10 21 -3 4;");
  EXPECT_EQ(PlotPolyline({{1, 2}}), "");  // one point draws nothing
  EXPECT_EQ(PlotCircle({100, 200}, 80), ";PU 100 200;CI 80;");
  EXPECT_EQ(PlotTwoCircles({100, 200}, 24, 12), ";PU 100 200;CI 24;CI 12;");
  EXPECT_EQ(PlotWindow(16151, 11048), ";IW 0 0 16151 11048;");
  EXPECT_EQ(PlotWindowWithPen(403925, 275950, 9),
            ";IW 0 0 403925 275950;SP 9;");
}

TEST(PlotCommands, PensSizesAndLineTypes) {
  EXPECT_EQ(PlotPen(7), ";SP 7;");
  EXPECT_EQ(PlotPenWidth(50), ";PW 50;");
  // Character sizes in centimetres, two decimals, no padding.
  EXPECT_EQ(PlotCharSize(0.3, 0.45), ";SI 0.30,0.45;");
  EXPECT_EQ(PlotCharSize(7.5, 11.25), ";SI 7.50,11.25;");
  EXPECT_EQ(PlotPen(4) + PlotTextAlongX(), ";SP 4;DI 1,0;");
  EXPECT_EQ(PlotDashedPolyline({{1, 1}, {2, 2}}),
            ";LT 2,2;;PU 1 1;PD 2 2;LT ;");
}

// Lines written point by point: a point that rounds to the one before is
// left out, and a long run is cut into runs that join at a shared point.
TEST(PlotCommands, PolylineWriterLeavesOutRepeatsAndSplitsLongRuns) {
  namespace fs = std::filesystem;
  const fs::path path =
      fs::temp_directory_path() / "lumtar_plot_polyline_writer.plt";
  {
    PlotFile plot;
    ASSERT_TRUE(plot.Open(path));
    {
      PlotPolylineWriter w(plot);
      w.MoveTo({0, 0});
      w.LineTo({10.2, 0});
      w.LineTo({9.8, 0});  // rounds to 10 0 again
      w.LineTo({10, 10});
      w.MoveTo({5, 5});
      w.LineTo({6, 6});
      w.Flush();
      w.MoveTo({0, 0});
      for (int i = 0; i < 1000; ++i) w.LineTo({100000.0 + i, 0});
    }
    ASSERT_TRUE(plot.Close());
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in),
                         std::istreambuf_iterator<char>()};
  fs::remove(path);
  const std::string first = ";PU 0 0;PD 10 0 10 10;;PU 5 5;PD 6 6;";
  ASSERT_EQ(text.substr(0, first.size()), first);
  // The long line: three runs of at most about 4000 characters, each
  // starting where the one before ended, every point once more at a cut.
  const std::string rest = text.substr(first.size());
  std::size_t runs = 0, at = 0;
  std::string previous_end;
  while ((at = rest.find(";PU ", at)) != std::string::npos) {
    const std::size_t start = at + 4, end = rest.find(';', start);
    const std::string from = rest.substr(start, end - start);
    if (runs > 0) {
      EXPECT_EQ(from, previous_end);
    }
    const std::size_t close = rest.find(';', end + 1);
    EXPECT_LE(close - at, 4020u);
    const std::string run = rest.substr(at, close - at);
    previous_end = run.substr(run.rfind(' ', run.rfind(' ') - 1) + 1);
    ++runs;
    at = close;
  }
  EXPECT_EQ(runs, 3u);
  EXPECT_NE(rest.find("100999 0;"), std::string::npos);
}

}  // namespace
}  // namespace lumtar::output
