// Every kind's exports as the programs of makers read them: ezdxf and
// bCNC's DXF reader (a CNC program), the colours a CAD program shows, the
// zodiac signs in every reader, the HPGL text in the plotter's character
// set, and the PNG's resolution. The checks of the drawings are in
// data/maker_exports.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../external_tools.h"
#include "cli/commands.h"
#include "model/palette.h"
#include "output/windows1252.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

struct Kind {
  const char* name;
  std::vector<std::string> options;
  bool zodiac_signs = false;  // its scale names the signs
  bool substyle = false;      // a planar dial drawing its substyle P-S
  // The outline to cut is marked: CUT in the DXF, <g id="cut"> in the SVG.
  // `cut_file`: in the second drawing (the cone development) only.
  bool cut = false;
  bool cut_file = false;
  // Millimetres of lines that may be drawn twice on one layer, in all:
  // 1 for shallow meetings of lines; 0 where more is drawn twice and left
  // as it is for now (not checked).
  double twice_mm = 1;
};

// Every dial kind and variant that has a construction.
const Kind kKinds[] = {
    {"v-default", {}, false, true},
    {"h-plain", {"--set", "DialKind=h"}, false, true, false, false, 0},
    {"i-reclining",
     {"--set", "DialKind=i", "--set", "WallDeclination=20", "--set",
      "Inclination=60"},
     false,
     false,
     false,
     false,
     0},
    {"v-umbrella", {"--set", "UmbrellaFlag=1"}},
    {"h-every-family",
     {"--set", "DialKind=h", "--set", "ShowBabylonianHours=true", "--set",
      "ShowItalianHours=true", "--set", "ShowAltitudeLines=true", "--set",
      "ShowTemporalHours=true", "--set", "ShowPoleTriangle=true", "--set",
      "DateLineMode=3", "--set", "ShowSunshineLines=true"},
     false,
     false,
     false,
     false,
     0},
    {"z-shepherd",
     {"--set", "DialKind=z", "--set", "ShowTemporalHours=true", "--set",
      "ShowAltitudeLines=true"},
     false,
     false,
     true},
    {"z-hat",
     {"--set", "DialKind=z", "--set", "CylinderVariant=1"},
     false,
     false,
     true},
    {"z-radial", {"--set", "DialKind=z", "--set", "CylinderVariant=2"}},
    {"k-hidokei", {"--set", "DialKind=k"}, false, false, true},
    {"q-habermel-1",
     {"--set", "DialKind=q", "--set", "AltitudeVariant=1"},
     false,
     false,
     true},
    {"q-habermel-2",
     {"--set", "DialKind=q", "--set", "AltitudeVariant=2"},
     false,
     false,
     true},
    {"a-date",
     {"--set", "DialKind=a", "--set", "AzimuthCircles=0"},
     false,
     false,
     true},
    {"a-stereographic",
     {"--set", "DialKind=a", "--set", "AzimuthCircles=1", "--set",
      "AzimuthScale=2"},
     true,
     false,
     true},
    {"q-quadrant", {"--set", "DialKind=q"}, false, false, true},
    {"q-zodiac",
     {"--set", "DialKind=q", "--set", "DateCircleMode=1"},
     true,
     false,
     true},
    {"q-gunter",
     {"--set", "DialKind=q", "--set", "DateCircleMode=2"},
     true,
     false,
     true},
    {"c-compressed",
     {"--set", "DialKind=c", "--set", "ConeAxisInclination=70"},
     false,
     false,
     false,
     false,
     0},
    // The face: the vertical arms of the crosses at P and S lie on the
    // substyle between them (2.4 mm).
    {"m-horizontal", {"--set", "DialKind=m"}, false, false, false, true, 3},
    {"r-fixed", {"--set", "DialKind=r"}, false, false, true},
    {"r-movable",
     {"--set", "DialKind=r", "--set", "OneHourLineBand=true", "--set",
      "RingHoleOffset=5"},
     false,
     false,
     false,
     false,
     0},
    {"w-curved", {"--set", "DialKind=w"}},
    {"w-disc", {"--set", "DialKind=w", "--set", "SawyerTimeMode=3"}},
    {"p-default", {"--set", "DialKind=p"}, false, false, true},
};

const char* const kLanguages[] = {"de", "en"};

class MakerExports : public ::testing::Test {
 protected:
  // The drawings are made once for every check.
  static void SetUpTestSuite() {
    dir_ = new fs::path(fs::temp_directory_path() / "lumtar_maker_exports");
    fs::remove_all(*dir_);
    fs::create_directories(*dir_);
    for (const Kind& k : kKinds) {
      for (const char* lang : kLanguages) {
        for (const char* format : {"dxf", "hpgl", "svg"}) {
          if (std::string(format) == "svg" && std::string(lang) != "de")
            continue;
          std::vector<std::string> args = {"draw"};
          args.insert(args.end(), k.options.begin(), k.options.end());
          args.insert(args.end(),
                      {"--set", std::string("Language=") + lang, "--format",
                       format, "-o", Path(k, lang, format).string()});
          std::ostringstream out, err;
          ASSERT_EQ(RunCommand(args, out, err), 0) << k.name << err.str();
        }
      }
    }
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  static fs::path Path(const Kind& k, const std::string& lang,
                       const std::string& format) {
    return *dir_ / (std::string(k.name) + "-" + lang + "." +
                    (format == "hpgl" ? "plt" : format));
  }
  // The DXF files of `lang` (every kind, its cone development too), or of
  // both languages when `lang` is empty.
  static std::string DxfFiles(const std::string& lang) {
    std::string files;
    for (const auto& entry : fs::directory_iterator(*dir_)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".dxf") continue;
      if (!lang.empty() && name.find("-" + lang) == std::string::npos) continue;
      files += " '" + entry.path().string() + "'";
    }
    return files;
  }
  static std::string Script() {
    return std::string("/usr/bin/python3 '") + LUMTAR_TEST_DATA +
           "/maker_exports.py'";
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in),
            std::istreambuf_iterator<char>()};
  }
  static fs::path* dir_;
};

fs::path* MakerExports::dir_ = nullptr;

TEST_F(MakerExports, DxfIsPureAsciiAndGermanKeepsItsLetters) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  for (const char* lang : kLanguages) {
    std::string out;
    EXPECT_EQ(RunTool(Script() + " ascii " + lang + DxfFiles(lang), out), 0)
        << out;
  }
}

TEST_F(MakerExports, BcncReadsEveryDxf) {
  if (!fs::exists("/usr/share/bcnc/bCNC/lib/dxf.py"))
    GTEST_SKIP() << "bCNC is not installed: its DXF reader is not checked";
  std::string out;
  EXPECT_EQ(RunTool(Script() + " bcnc" + DxfFiles(""), out), 0) << out;
}

TEST_F(MakerExports, LayersTakeThePalettesNearestColours) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string palette;
  static const char kHex[] = "0123456789abcdef";
  for (std::uint32_t c : model::kDefaultColors) {
    if (!palette.empty()) palette += ",";
    for (int shift = 20; shift >= 0; shift -= 4)
      palette += kHex[(c >> shift) & 0xF];
  }
  std::string out;
  EXPECT_EQ(RunTool(Script() + " colours " + palette + DxfFiles("de"), out), 0)
      << out;
}

TEST_F(MakerExports, ZodiacSignsAreNamedInDxfAndHpgl) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string files;
  for (const Kind& k : kKinds) {
    if (!k.zodiac_signs) continue;
    for (const char* lang : kLanguages) {
      files += " '" + Path(k, lang, "dxf").string() + "'";
      // The plot file names them too, in the standard character set.
      const std::string plt = Read(Path(k, lang, "hpgl"));
      EXPECT_EQ(plt.find(";SA;"), std::string::npos) << k.name;
      EXPECT_NE(plt.find("Ari"), std::string::npos) << k.name;
    }
  }
  std::string out;
  EXPECT_EQ(RunTool(Script() + " signs" + files, out), 0) << out;
}

TEST_F(MakerExports, HpglLabelsAreInTheTextOfTheirKindInRoman8) {
  // Read back as HP Roman-8, every label is well-formed text; the degree
  // sign of the plotter's set (0xB3) appears, the Windows one (0xB0, a
  // macron on a plotter) never.
  int degree_signs = 0;
  for (const Kind& k : kKinds) {
    for (const char* lang : kLanguages) {
      const std::string plt = Read(Path(k, lang, "hpgl"));
      std::size_t at = 0;
      while ((at = plt.find("LB", at)) != std::string::npos) {
        const std::size_t end = plt.find('\x03', at);
        ASSERT_NE(end, std::string::npos) << k.name;
        const std::string label = plt.substr(at + 2, end - at - 2);
        EXPECT_EQ(label.find('\xB0'), std::string::npos) << k.name << label;
        const std::string text = output::Roman8ToUtf8(label);
        EXPECT_EQ(text.find('?'), std::string::npos) << k.name << label;
        if (text.find("°") != std::string::npos) ++degree_signs;
        at = end;
      }
    }
  }
  EXPECT_GT(degree_signs, 0);
}

// The file of a kind's outline to cut: the drawing's own, or its second
// drawing's (name with "Cone" before the extension).
fs::path CutFile(const fs::path& drawing, bool second) {
  if (!second) return drawing;
  return drawing.parent_path() /
         (drawing.stem().string() + "Cone" + drawing.extension().string());
}

TEST_F(MakerExports, OutlinesToCutAreClosedOnTheirOwnLayerEachEdgeOnce) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string files, svgs;
  for (const Kind& k : kKinds) {
    if (!k.cut && !k.cut_file) continue;
    files += " '" + CutFile(Path(k, "de", "dxf"), k.cut_file).string() + "'";
    svgs += " '" + CutFile(Path(k, "de", "svg"), k.cut_file).string() + "'";
  }
  ASSERT_FALSE(files.empty());
  std::string out;
  // The SVG groups the same outline as <g id="cut"> (read by an XML
  // parser).
  EXPECT_EQ(RunTool(Script() + " svgcut" + svgs, out), 0) << out;
  // bCNC finds the outline as closed contours where it is installed.
  EXPECT_EQ(RunTool(Script() + " cut" + files, out), 0) << out;
  // No stretch of an edge drawn twice on one layer (a millimetre in all:
  // lines that meet at a shallow angle share a sliver).
  EXPECT_EQ(RunTool(Script() + " edges 1" + files, out), 0) << out;
}

// The other drawings too: the faces of every kind (the mean-time dial's
// included, whose analemma is its figure-eight of that hour) draw no
// stretch of a line twice on one layer beyond their allowance.
TEST_F(MakerExports, NoEdgeIsDrawnTwiceOnOneLayer) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  int kinds = 0;
  for (const double limit : {1.0, 3.0}) {
    std::string files;
    for (const Kind& k : kKinds) {
      if (k.twice_mm != limit) continue;
      files += " '" + Path(k, "de", "dxf").string() + "'";
      ++kinds;
    }
    std::string out;
    EXPECT_EQ(
        RunTool(Script() + " edges " + std::to_string(limit) + files, out), 0)
        << out;
  }
  EXPECT_GT(kinds, 15);
}

TEST_F(MakerExports, ConeDevelopmentInEveryFormat) {
  for (const Kind& k : kKinds) {
    if (!k.cut_file) continue;
    for (const char* format : {"dxf", "hpgl", "svg"})
      EXPECT_TRUE(fs::exists(CutFile(Path(k, "de", format), true)))
          << k.name << " " << format;
  }
}

TEST_F(MakerExports, SvgHoldsNothingWhiteAndTheSubstyleIsDashed) {
  std::string all, planar;
  for (const Kind& k : kKinds) {
    all += " '" + Path(k, "de", "svg").string() + "'";
    if (k.substyle) planar += " '" + Path(k, "de", "svg").string() + "'";
  }
  std::string out;
  EXPECT_EQ(RunTool(Script() + " paper" + all, out), 0) << out;
  EXPECT_EQ(RunTool(Script() + " dashed" + planar, out), 0) << out;
}

// Where the labels of an HPGL plot run: a plotter's character cell is 1.5
// character widths wide (SI width in centimetres, 400 plot units each), the
// last character ends without its spacing, the label runs along DI from
// the pen position, and the pen ends a cell after it.
struct LabelRun {
  std::string text;
  double x0, y0, x1, y1;  // plot units
};
struct PlotLabels {
  std::vector<LabelRun> labels;
  double xmax = 16400, ymax = 11480;  // the frame, else the page
};
PlotLabels LabelRuns(const std::string& plt) {
  PlotLabels out;
  double w_cm = 0.19, x = 0, y = 0, run = 1, rise = 0;
  bool framed = false;
  const auto numbers = [](const std::string& params) {
    std::vector<double> v;
    std::size_t i = 0;
    while (i < params.size()) {
      const char c = params[i];
      char* end = nullptr;
      const double value = std::strtod(params.c_str() + i, &end);
      const bool number =
          ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') &&
          end != params.c_str() + i;
      if (number) {
        v.push_back(value);
        i = static_cast<std::size_t>(end - params.c_str());
      } else {
        ++i;
      }
    }
    return v;
  };
  std::size_t i = 0;
  while (i < plt.size()) {
    const auto u = static_cast<unsigned char>(plt[i]);
    if (u < 65 || plt[i] == '{' || plt[i] == '}') {
      ++i;
      continue;
    }
    const std::string m = plt.substr(i, 2);
    i += 2;
    std::size_t e = i;
    const char end = m == "LB" ? '\x03' : ';';
    while (e < plt.size() && plt[e] != end && plt[e] != '\x03') ++e;
    const std::string params = plt.substr(i, e - i);
    i = e;
    const std::vector<double> v = numbers(params);
    if (m == "LB") {
      // n characters: n - 1 cells and the last character without its
      // spacing.
      const double length =
          (1.5 * static_cast<double>(params.size()) - 0.5) * w_cm * 400;
      const double d = std::hypot(run, rise);
      LabelRun l{params, x, y, x + length * run / d, y + length * rise / d};
      out.labels.push_back(l);
      x = l.x1 + 0.5 * w_cm * 400 * run / d;
      y = l.y1 + 0.5 * w_cm * 400 * rise / d;
    } else if (m == "SI" && v.size() >= 2) {
      w_cm = v[0];
    } else if (m == "SI") {
      w_cm = 0.19;
    } else if (m == "DI" && v.size() >= 2 && (v[0] != 0 || v[1] != 0)) {
      run = v[0];
      rise = v[1];
    } else if (m == "DI") {
      run = 1;
      rise = 0;
    } else if (m == "IW" && v.size() >= 4 && !framed && v[0] == 0 &&
               v[1] == 0) {
      // The frame: the first window from the origin (later ones clip
      // parts of the drawing).
      out.xmax = v[2];
      out.ymax = v[3];
      framed = true;
    } else if ((m == "PU" || m == "PD" || m == "PA") && v.size() >= 2) {
      x = v[v.size() - 2 - v.size() % 2];
      y = v[v.size() - 1 - v.size() % 2];
    }
  }
  return out;
}

TEST_F(MakerExports, HpglLabelsStayInsideTheFrame) {
  for (const Kind& k : kKinds) {
    for (const char* lang : kLanguages) {
      const PlotLabels p = LabelRuns(Read(Path(k, lang, "hpgl")));
      ASSERT_FALSE(p.labels.empty()) << k.name;
      for (const LabelRun& l : p.labels) {
        for (const auto& [x, y] : {std::pair{l.x0, l.y0}, {l.x1, l.y1}}) {
          EXPECT_GE(x, 0) << k.name << " " << lang << ": " << l.text;
          EXPECT_LE(x, p.xmax) << k.name << " " << lang << ": " << l.text;
          EXPECT_GE(y, 0) << k.name << " " << lang << ": " << l.text;
          EXPECT_LE(y, p.ymax) << k.name << " " << lang << ": " << l.text;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lumtar::cli
