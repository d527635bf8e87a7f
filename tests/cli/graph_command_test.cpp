// lumtar-cli graph: graphs, formats, options, the model options and exit
// codes.
#include "cli/graph_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/commands.h"
#include "command_fixture.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

// Each test runs the whole command line through RunCommand, so "graph" is always the first
// argument.
class GraphCommand : public CommandFixture {
 protected:
  GraphCommand() : CommandFixture("lumtar_graph_cli_") {}
  // Returns the command's exit code. The tests read 0 as success, 1 as a file that cannot be read
  // or written, and 2 as a rejected argument.
  int Graph(const std::vector<std::string>& args) {
    return Call(RunCommand, args);
  }
};

TEST_F(GraphCommand, SkylineOfAProfileFile) {
  // The profile header gives latitude and longitude with decimal commas, then the count of 720
  // directions. Lines end in CR LF.
  std::string ele =
      "  47,2500000000\t  Latitude\r\n  9,5900000000\t Longitude\r\n720\t "
      "NPoints (Azimut, Elevation, Distanz);\r\n";
  // k runs over half-degree azimuths, from -180 at k=0 to 179.5 at k=719, and each direction has a
  // level elevation of 8.
  for (int k = 0; k < 720; ++k)
    ele += std::to_string(k * 0.5 - 180) + "\t8\t1000\t500\r\n";
  std::ofstream(dir_ / "p.ele", std::ios::binary) << ele;
  // Both sun-path graphs must draw and label the profile. Language=en makes the label English.
  for (const char* graph : {"sunpath-rect", "sunpath-polar"}) {
    ASSERT_EQ(Graph({"graph", graph, "--format", "svg", "-o", Path("g.svg"),
                     "--set", "Language=en", "--horizon", Path("p.ele")}),
              0)
        << err_.str();
    EXPECT_NE(File("g.svg").find(">Horizon profile<"), std::string::npos);
  }
  // A profile that does not exist is a file failure (exit 1), and no half-written sheet is left
  // behind.
  EXPECT_EQ(Graph({"graph", "sunpath-rect", "--format", "svg", "-o",
                   Path("h.svg"), "--horizon", Path("none.ele")}),
            1);
  // One line with the file and the reason; no question on a console.
  EXPECT_NE(err_.str().find("Cannot find solution!1: " + Path("none.ele") +
                            ": No such file or directory"),
            std::string::npos)
      << err_.str();
  EXPECT_EQ(err_.str().find("not found!"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "h.svg"));
  // The equation-of-time graph does not take --horizon, so the argument check answers 2 even with
  // a valid profile.
  EXPECT_EQ(Graph({"graph", "eot", "--format", "svg", "-o", Path("e.svg"),
                   "--horizon", Path("p.ele")}),
            2);
}

// No --set is given, so the site is the default one. Its latitude 47.25 must appear on every
// graph.
TEST_F(GraphCommand, EachGraphAsSvgForTheDefaultSite) {
  struct Case {
    const char* graph;
    const char* text;  // the German defaults' title
  } const cases[] = {{"eot", ">Zeitgleichung 2020 "},
                     {"sunpath-rect", ">Sonnenstandsdiagramm 2020<"},
                     {"sunpath-polar", ">Sonnenstandsdiagramm 2020<"}};
  for (const Case& c : cases) {
    ASSERT_EQ(Graph({"graph", c.graph, "--format", "svg", "-o", Path("g.svg"),
                     "--lang", "de"}),
              0)
        << err_.str();
    const std::string svg = File("g.svg");
    // A4 landscape at true size.
    EXPECT_NE(svg.find("width=\"297.00mm\" height=\"210.00mm\""),
              std::string::npos);
    EXPECT_NE(svg.find(c.text), std::string::npos) << c.graph;
    // "\xC2\xB0" is the degree sign in UTF-8. The plotter file below uses a single byte instead.
    EXPECT_NE(svg.find("Breite 47.25\xC2\xB0"), std::string::npos);
  }
}

TEST_F(GraphCommand, PlotAndDxfWithOptionsAndTheModelOptions) {
  // A southern latitude combined with several options. Each choice must show up as a label in the
  // plot.
  ASSERT_EQ(
      Graph({"graph",      "sunpath-rect", "--format",    "hpgl",
             "-o",         Path("s.plt"),  "--set",       "Latitude=-33.9",
             "--set",      "Language=en",  "--dates",     "3",
             "--interval", "15",           "--mean-time", "--zone-time",
             "--period",   "jun-dec",      "--plane",     "20,90",
             "--verbose"}),
      0)
      << err_.str();
  const std::string plt = File("s.plt");
  // rfind from position 0 only matches at the start, so the plot must begin with its
  // initialisation.
  EXPECT_EQ(plt.rfind("IN;SP 8;", 0), 0u);
  // The degree sign in the plotter's character set, HP Roman-8.
  EXPECT_NE(plt.find("LBLatitude -33.90\xB3"), std::string::npos);
  // "\x03" is the HPGL label terminator that ends the LB text.
  EXPECT_NE(plt.find("LBHour loops: zone time (no DST)\x03"),
            std::string::npos);
  EXPECT_NE(plt.find("LBSunshine on the plane: declination 20.0\xB3"),
            std::string::npos);
  // With --verbose, the save is reported on the error stream.
  EXPECT_NE(err_.str().find("saved!"), std::string::npos);

  ASSERT_EQ(Graph({"graph", "eot", "--format", "dxf", "-o", Path("e.dxf"),
                   "--longitude-correction", "--mirror", "--y-factor", "0.05"}),
            0)
      << err_.str();
  // A DXF ends with an EOF group, so finding it shows the file was written to its end.
  EXPECT_NE(File("e.dxf").find("EOF"), std::string::npos);
  // The conversion must not leave its temporary file in the directory.
  EXPECT_FALSE(fs::exists(dir_ / "lumtar.$$$"));
  // 20 is accepted, as 0.05 was above. 0.04 is refused in the next test.
  EXPECT_EQ(Graph({"graph", "eot", "--format", "hpgl", "-o", Path("e.plt"),
                   "--y-factor", "20"}),
            0);
}

TEST_F(GraphCommand, BadArgumentsExitTwoAndWriteNothing) {
  // Each case breaks exactly one rule: no graph, an unknown graph, two graphs, an unknown format,
  // dpi 601, --dpi with pdf, no -o, a y-factor of 0.04, a malformed plane, --dates on eot, options
  // the polar graph refuses, and latitude 95.
  const std::vector<std::vector<std::string>> cases = {
      {"graph"},
      {"graph", "moon", "--format", "svg", "-o", Path("x")},
      {"graph", "eot", "sunpath-rect", "--format", "svg", "-o", Path("x")},
      {"graph", "eot", "--format", "gif", "-o", Path("x")},
      {"graph", "eot", "--format", "png", "-o", Path("x"), "--dpi", "601"},
      {"graph", "eot", "--format", "pdf", "-o", Path("x"), "--dpi", "150"},
      {"graph", "eot", "--format", "svg"},
      {"graph", "eot", "--format", "hpgl", "-o", Path("x"), "--y-factor",
       "0.04"},
      {"graph", "sunpath-rect", "--format", "hpgl", "-o", Path("x"), "--plane",
       "-11.7,91x"},
      {"graph", "eot", "--format", "hpgl", "-o", Path("x"), "--dates", "2"},
      {"graph", "sunpath-polar", "--format", "hpgl", "-o", Path("x"),
       "--mirror"},
      {"graph", "sunpath-polar", "--format", "hpgl", "-o", Path("x"),
       "--interval", "10"},
      {"graph", "sunpath-polar", "--format", "hpgl", "-o", Path("x"),
       "--zone-time"},
      {"graph", "sunpath-rect", "--format", "svg", "-o", Path("x"), "--set",
       "Latitude=95"},
  };
  for (const auto& args : cases) {
    // The last argument identifies the case when an expectation fails.
    EXPECT_EQ(Graph(args), 2) << args.back();
    EXPECT_FALSE(err_.str().empty());
    // Options are named as they are typed.
    EXPECT_EQ(err_.str().find("---"), std::string::npos) << err_.str();
  }
  // The rejected calls must not have created any file, not even an empty one.
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(GraphCommand, UnwritableTargetFailsWithOneMessage) {
  // Every format is pointed at a folder that does not exist and must fail with exit 1.
  for (const char* format : {"svg", "pdf", "png", "hpgl", "dxf"}) {
    EXPECT_EQ(Graph({"graph", "eot", "--format", format, "-o",
                     Path("missing/g.out"), "--set", "Language=en"}),
              1)
        << format;
    EXPECT_NE(err_.str().find("Unable to save file!"), std::string::npos)
        << format << err_.str();
  }
  // The missing folder must not have been created either.
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace lumtar::cli
