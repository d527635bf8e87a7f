// lumtar-cli draw: formats, options, exit codes and files.
#include "cli/draw_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/settings_file.h"
#include "command_fixture.h"
#include "model/model.h"
#include "platform/scripted_ui.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

class DrawCommand : public CommandFixture {
 protected:
  DrawCommand() : CommandFixture("lumtar_draw_") {}
  int Draw(const std::vector<std::string>& args) {
    return Call(RunDrawCommand, args);
  }
};

TEST_F(DrawCommand, DefaultsGiveTheDefaultVerticalDialAsSvg) {
  ASSERT_EQ(Draw({"--format", "svg", "-o", Path("dial.svg"), "--lang", "de"}),
            0)
      << err_.str();
  const std::string svg = File("dial.svg");
  // True size: the 410 x 287 mm sheet in 0.1 mm units.
  EXPECT_NE(svg.find("width=\"410.00mm\" height=\"287.00mm\" viewBox=\"0 0 "
                     "4100 2870\""),
            std::string::npos);
  // The built-in defaults build the vertical dial, in the console's
  // language.
  EXPECT_NE(svg.find(">vertikale SONNENUHR<"), std::string::npos);
  EXPECT_NE(svg.find("Abweichung = -11.70 Grad"), std::string::npos);
  EXPECT_NE(svg.find("<polyline"), std::string::npos);
}

TEST_F(DrawCommand, PlotDxfAndCoordinates) {
  ASSERT_EQ(
      Draw({"--format", "hpgl", "-o", Path("d.plt"), "--set", "DialKind=h",
            "--set", "Language=en", "--width", "2", "--verbose"}),
      0)
      << err_.str();
  EXPECT_EQ(File("d.plt").rfind("IN;VS 1;PA;IW 0 0 16157 11038;", 0), 0u);
  EXPECT_NE(File("d.plt").find(";PW 1;"), std::string::npos);
  EXPECT_NE(err_.str().find("saved!"), std::string::npos);

  ASSERT_EQ(Draw({"--format", "dxf", "-o", Path("d.dxf")}), 0) << err_.str();
  EXPECT_EQ(File("d.dxf").rfind("0\r\nSECTION\r\n", 0), 0u);

  ASSERT_EQ(Draw({"--format", "coords", "--output", Path("d.txt"), "--set",
                  "Language=en", "--origin", "200,30"}),
            0)
      << err_.str();
  const std::string list = File("d.txt");
  EXPECT_EQ(list.rfind("Coordinate list: vertical SUNDIAL\r\n", 0), 0u);
  EXPECT_NE(list.find("\r\ndate line 21.6.\r\n"), std::string::npos);
  // Only the list was written.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

TEST_F(DrawCommand, GridAndOriginReachThePlot) {
  ASSERT_EQ(Draw({"--format", "hpgl", "-o", Path("g.plt"), "--grid", "0.5",
                  "--origin", "100,20"}),
            0)
      << err_.str();
  const std::string plot = File("g.plt");
  // The origin 100 mm from the left, 20 mm below the frame's top (11038
  // units): (4000, 10238); the grid around it, 10 mm for a width below 1.
  EXPECT_NE(plot.find(";SP 9;;PU 4000 10238;CI 80;"), std::string::npos)
      << plot.substr(0, 300);
  EXPECT_NE(plot.find(";PU 400 0;PD 400 11030;"), std::string::npos);
}

// A profile file's skyline on the altitude circles: high (20 degrees)
// within 10 degrees of south, low (5) elsewhere. On the stereographic disc
// of 150 mm an altitude h lies at 75 tan(45 - h/2) mm from the centre, the
// south towards the bottom of the sheet (y < 0 in the list).
TEST_F(DrawCommand, HorizonProfileOnTheAltitudeCircles) {
  std::string ele =
      "  47,2500000000\t  Latitude\r\n  9,5900000000\t Longitude\r\n720\t "
      "NPoints (Azimut, Elevation, Distanz);\r\n";
  for (int k = 0; k < 720; ++k) {
    const double azimuth = k * 0.5 - 180;
    ele += std::to_string(azimuth) +
           (std::fabs(azimuth) <= 10 ? "\t20" : "\t5") + "\t1000\t500\r\n";
  }
  std::ofstream(dir_ / "p.ele", std::ios::binary) << ele;
  const std::vector<std::string> dial = {
      "--set", "DialKind=a",     "--set",     "AzimuthCircles=1",
      "--set", "AzimuthScale=2", "--set",     "BasePlateDiameter=150",
      "--set", "Language=en",    "--horizon", Path("p.ele")};
  std::vector<std::string> args = {"--format", "coords", "-o", Path("h.txt")};
  args.insert(args.end(), dial.begin(), dial.end());
  ASSERT_EQ(Draw(args), 0) << err_.str();
  const std::string list = File("h.txt");
  const auto block = list.find("\r\nhorizon profile\r\n");
  ASSERT_NE(block, std::string::npos);
  std::istringstream in(list.substr(block + 19));
  const double pi = std::acos(-1.0);
  const double high = 75 * std::tan((45 - 10) * pi / 180);
  const double low = 75 * std::tan((45 - 2.5) * pi / 180);
  int south = 0, north = 0, points = 0;
  double x, y;
  while (in >> x >> y) {
    ++points;
    const double r = std::hypot(x, y);
    // Due south (within 9 degrees) the high skyline, due north the low.
    if (y < 0 && std::fabs(x) < -y * std::tan(9 * pi / 180)) {
      EXPECT_NEAR(r, high, 0.01) << x << " " << y;
      ++south;
    }
    if (y > 0) {
      EXPECT_NEAR(r, low, 0.01) << x << " " << y;
      ++north;
    }
  }
  EXPECT_GE(points, 720);
  EXPECT_GT(south, 20);
  EXPECT_GT(north, 300);

  // The drawing and the plot carry it too; without the option nothing.
  args = {"--format", "svg", "-o", Path("h.svg")};
  args.insert(args.end(), dial.begin(), dial.end());
  ASSERT_EQ(Draw(args), 0) << err_.str();
  args.resize(args.size() - 2);
  args[3] = Path("plain.svg");
  ASSERT_EQ(Draw(args), 0) << err_.str();
  EXPECT_GT(File("h.svg").size(), File("plain.svg").size() + 2000);
  EXPECT_EQ(Draw({"--format", "svg", "-o", Path("x.svg"), "--horizon",
                  Path("none.ele")}),
            1);
  // One line with the file and the reason; no question on a console.
  EXPECT_NE(err_.str().find("Cannot find solution!1: " + Path("none.ele") +
                            ": No such file or directory"),
            std::string::npos)
      << err_.str();
  EXPECT_EQ(err_.str().find("not found!"), std::string::npos);
}

struct BadCase {
  std::vector<std::string> args;
  const char* why;
};

TEST_F(DrawCommand, BadArgumentsAndKindsWithoutConstruction) {
  const BadCase bad[] = {
      {{"-o", "x.svg"}, "no format"},
      {{"--format", "gif", "-o", "x.gif"}, "unknown format"},
      {{"--format", "svg"}, "no output"},
      {{"--format", "hpgl", "-o", "x", "--width", "4"}, "width"},
      {{"--format", "hpgl", "-o", "x", "--origin", "12"}, "origin"},
      {{"--format", "hpgl", "-o", "x", "--origin", "12,y"}, "origin y"},
      {{"--format", "hpgl", "-o", "x", "--grid", "abc"}, "grid"},
      {{"--format", "svg", "-o", "x", "--set", "Latitude=95"}, "latitude"},
      {{"--format", "svg", "-o", "x", "--set", "NoSuchField=1"}, "field"},
  };
  for (const auto& b : bad) {
    err_.str("");
    EXPECT_EQ(Draw(b.args), 2) << b.why;
    // One line naming the problem, as every command gives it.
    const std::string e = err_.str();
    EXPECT_EQ(e.rfind("lumtar-cli draw: ", 0), 0u) << b.why << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << b.why << e;
    // Options are named as they are typed.
    EXPECT_EQ(e.find("---"), std::string::npos) << b.why << e;
  }
  EXPECT_EQ(
      Draw({"--format", "svg", "-o", Path("a.svg"), "--set", "DialKind=o"}), 1);
  // The text of the language tables names the kind in either language.
  EXPECT_NE(err_.str().find("'o'"), std::string::npos) << err_.str();
  // A refused umbrella dial leaves no file.
  EXPECT_EQ(Draw({"--format", "dxf", "-o", Path("u.dxf"), "--set",
                  "UmbrellaFlag=1", "--set", "UmbrellaDiskRatio=0"}),
            1);
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_EQ(Draw({"--help"}), 0);
  EXPECT_NE(out_.str().find("--format"), std::string::npos);
}

// The hat and radial-gnomon cylinder dials are expert-only: outside expert
// mode a stored variant 1 or 2 builds the shepherd's dial, whether it came
// by --set or from a settings file; in expert mode it builds its own dial.
TEST_F(DrawCommand, ExpertOnlyCylinderVariantsBuildTheShepherdsDialOutside) {
  const auto draw = [&](const std::string& name, bool expert, int variant,
                        bool from_file) {
    std::vector<std::string> args = {"--format", "svg",    "-o",
                                     Path(name), "--lang", "en"};
    if (from_file) {
      model::Model m;
      m.Language = texts::Language::kEnglish;  // a file keeps its language
      m.DialKind = 'z';
      m.ExpertMode = expert ? 1 : 0;
      m.selectors.CylinderVariant = static_cast<std::uint8_t>(variant);
      platform::ScriptedUi ui;
      const std::string file = Path(name + ".lum");
      EXPECT_TRUE(app::WriteSettingsFile(file, m, ui));
      args.insert(args.end(), {"--settings", file});
    } else {
      args.insert(args.end(),
                  {"--set", "DialKind=z", "--set",
                   std::string("ExpertMode=") + (expert ? "1" : "0"), "--set",
                   "CylinderVariant=" + std::to_string(variant)});
    }
    EXPECT_EQ(Draw(args), 0) << name << err_.str();
    return File(name);
  };
  for (bool from_file : {false, true}) {
    const std::string tag = from_file ? "file" : "set";
    const std::string shepherd = draw(tag + "0.svg", false, 0, from_file);
    ASSERT_NE(shepherd.find("Shepherds"), std::string::npos) << tag;
    for (int variant : {1, 2}) {
      const std::string v = std::to_string(variant);
      EXPECT_EQ(draw(tag + "off" + v + ".svg", false, variant, from_file),
                shepherd)
          << tag << variant;
      const std::string expert =
          draw(tag + "on" + v + ".svg", true, variant, from_file);
      EXPECT_EQ(expert.find("Shepherds"), std::string::npos) << tag << variant;
      EXPECT_NE(expert.find(variant == 1 ? "Hat Dial" : "Polar Style"),
                std::string::npos)
          << tag << variant;
    }
  }
}

// Outside expert mode the compressed and mean-time kinds given by --set
// build the horizontal dial, and a Habermel variant the quadrant, as a
// stored file is read.
TEST_F(DrawCommand, ExpertOnlyKindsBuildTheOfferedDialOutside) {
  const auto draw = [&](const std::string& name,
                        std::vector<std::string> sets) {
    std::vector<std::string> args = {"--format", "svg",   "-o",
                                     Path(name), "--set", "ExpertMode=0",
                                     "--lang",   "en"};
    for (const std::string& s : sets) args.insert(args.end(), {"--set", s});
    EXPECT_EQ(Draw(args), 0) << name << err_.str();
    return File(name);
  };
  const std::string horizontal = draw("h.svg", {"DialKind=h"});
  EXPECT_EQ(draw("c.svg", {"DialKind=c"}), horizontal);
  EXPECT_EQ(draw("m.svg", {"DialKind=m"}), horizontal);
  EXPECT_EQ(draw("q1.svg", {"DialKind=q", "AltitudeVariant=1"}),
            draw("q0.svg", {"DialKind=q"}));
}

// A construction refused on the sheet says why in every format, as the
// plot does: the Sawyer decliner between -29 and +29 degrees, the
// cylinder dials' temporal hours above 63 degrees.
TEST_F(DrawCommand, RefusalsAreSaidInEveryFormat) {
  struct Refusal {
    std::vector<std::string> set;
    const char* says;
  };
  const Refusal refusals[] = {
      {{"DialKind=w", "Latitude=20"}, "latitudes in between -29"},
      {{"DialKind=p", "Latitude=0"}, "latitudes in between -29"},
      {{"DialKind=z", "CylinderVariant=1", "ShowTemporalHours=true",
        "Latitude=66"},
       "Temporal hours are not possible"},
  };
  for (const Refusal& r : refusals) {
    for (const char* format : {"svg", "pdf", "png", "hpgl", "dxf"}) {
      std::vector<std::string> args = {
          "--format", format, "-o", Path(std::string("r.") + format),
          "--lang",   "en"};
      for (const std::string& kv : r.set) {
        args.push_back("--set");
        args.push_back(kv);
      }
      EXPECT_EQ(Draw(args), 1) << format << " " << r.set[0];
      EXPECT_NE(err_.str().find(r.says), std::string::npos)
          << format << " " << r.set[0] << ": " << err_.str();
      EXPECT_FALSE(fs::exists(Path(std::string("r.") + format))) << format;
    }
  }
}

// The hat dial at 33.9 S is taller than its page with the 70 mm gnomon:
// each run says so once, with the longest gnomon that fits, also when one
// run checks both the printed drawing and the plot.
TEST_F(DrawCommand, HatDialTooTallIsSaidOncePerRunWithItsLimit) {
  const std::vector<std::string> hat = {"--lang", "en",
                                        "--set",  "DialKind=z",
                                        "--set",  "CylinderVariant=1",
                                        "--set",  "Latitude=-33.9",
                                        "--set",  "Longitude=-18.4",
                                        "--set",  "ZoneMeridian=-30"};
  const std::string said =
      "lumtar-cli: Horizontal Gnomon too long! Please change it. The "
      "gnomon may be at most 40 mm long here.\n";
  for (const char* format : {"svg", "hpgl", ""}) {
    std::vector<std::string> args = hat;
    if (*format == '\0') {
      args.push_back("--check-sheet");
    } else {
      args.insert(args.end(), {"--format", format, "-o", Path("hat")});
    }
    Draw(args);
    const std::string err = err_.str();
    const auto first = err.find("Horizontal Gnomon too long!");
    ASSERT_NE(first, std::string::npos) << format << ": " << err;
    EXPECT_EQ(err.find("Horizontal Gnomon too long!", first + 1),
              std::string::npos)
        << format << ": " << err;
    EXPECT_NE(err.find(said), std::string::npos) << format << ": " << err;
  }
}

TEST_F(DrawCommand, CheckSheetReportsAndExits) {
  // The shepherd's dial as printed at the default site: a clean sheet.
  EXPECT_EQ(Draw({"--check-sheet", "--set", "DialKind=z", "--format", "svg"}),
            0)
      << out_.str() << err_.str();
  EXPECT_NE(out_.str().find("the sheet is clean"), std::string::npos);
  // The Sawyer decliner with an hour angle of 0.5 degrees draws its lines
  // about a metre from the centre (not mended yet): exit 1, one line per
  // finding, the printed drawing's only.
  EXPECT_EQ(Draw({"--check-sheet", "--set", "DialKind=w", "--set",
                  "SawyerHourAngle=0.5", "--format", "svg"}),
            1);
  EXPECT_EQ(out_.str().rfind("drawing: lines of colour ", 0), 0u) << out_.str();
  EXPECT_EQ(out_.str().find("plot:"), std::string::npos);
  // The plot alone: its findings only.
  const int plot = Draw({"--check-sheet", "--format", "hpgl"});
  std::istringstream lines(out_.str());
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(plot == 0 ? line.starts_with("the sheet is clean")
                          : line.starts_with("plot: "))
        << line;
  EXPECT_EQ(Draw({"--check-sheet", "--format", "coords"}), 2);
}

}  // namespace
}  // namespace lumtar::cli
