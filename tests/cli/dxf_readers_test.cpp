// The DXF drawings of lumtar-cli as the programs our users feed them to read
// them: ezdxf (every entity, at the place the coordinate list or the plot
// gives), LibreCAD (printed to PDF at true size), dime (loaded) and, where
// Inkscape is installed, Inkscape's DXF import (paths at 1:1 in mm). The
// comparisons themselves are in data/dxf_readers.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../external_tools.h"
#include "cli/commands.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

struct Drawing {
  const char* name;
  std::vector<std::string> command;  // lumtar-cli's words before --format
  const char* reference;             // "coords" or "hpgl"
};

// The default dial, a horizontal dial at 51.5 N, an umbrella dial and the
// graphs: every kind of plot the converter is given.
const Drawing kDrawings[] = {
    {"default", {"draw"}, "coords"},
    {"horizontal",
     {"draw", "--set", "DialKind=h", "--set", "Latitude=51.5"},
     "coords"},
    {"umbrella", {"draw", "--set", "UmbrellaFlag=1"}, "coords"},
    {"sunpath", {"graph", "sunpath-rect"}, "hpgl"},
    {"sunpath-polar", {"graph", "sunpath-polar"}, "hpgl"},
    {"eot", {"graph", "eot"}, "hpgl"},
};

class DxfReaders : public ::testing::Test {
 protected:
  // The drawings are made once for all the readers.
  static void SetUpTestSuite() {
    dir_ = new fs::path(fs::temp_directory_path() / "lumtar_dxf_readers");
    fs::remove_all(*dir_);
    fs::create_directories(*dir_);
    for (const Drawing& d : kDrawings) {
      for (const std::string& format :
           {std::string("dxf"), std::string(d.reference)}) {
        std::vector<std::string> args = d.command;
        args.insert(args.end(),
                    {"--format", format, "-o", Path(d, format).string()});
        std::ostringstream out, err;
        ASSERT_EQ(RunCommand(args, out, err), 0) << d.name << err.str();
      }
    }
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  static fs::path Path(const Drawing& d, std::string_view format) {
    const std::string ext = format == "coords" ? "txt"
                            : format == "hpgl" ? "plt"
                                               : std::string(format);
    return *dir_ / (std::string(d.name) + "." + ext);
  }
  static std::string Script() {
    return std::string("/usr/bin/python3 '") + LUMTAR_TEST_DATA +
           "/dxf_readers.py'";
  }
  static fs::path* dir_;
};

fs::path* DxfReaders::dir_ = nullptr;

TEST_F(DxfReaders, EzdxfReadsEveryEntityWhereTheCoordinatesPutIt) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string pairs;
  for (const Drawing& d : kDrawings)
    pairs += " '" + Path(d, "dxf").string() + "' '" +
             Path(d, d.reference).string() + "'";
  std::string out;
  EXPECT_EQ(RunTool(Script() + " entities" + pairs, out), 0) << out;
}

TEST_F(DxfReaders, LibreCadPrintsAtTrueSize) {
  if (!HaveLibreCad()) GTEST_SKIP() << "LibreCAD is not installed";
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  // Each PDF takes its drawing's name in the folder given. A file LibreCAD
  // refuses opens a modal message box, which the timeout ends.
  const fs::path pdf_dir = *dir_ / "pdf";
  fs::create_directories(pdf_dir);
  std::string files, pairs;
  for (const Drawing& d : kDrawings) {
    files += " '" + Path(d, "dxf").string() + "'";
    pairs += " '" + (pdf_dir / (std::string(d.name) + ".pdf")).string() +
             "' '" + Path(d, "dxf").string() + "'";
  }
  std::string out;
  ASSERT_EQ(RunTool("QT_QPA_PLATFORM=offscreen timeout -k 5 60 librecad "
                    "dxf2pdf -t '" +
                        pdf_dir.string() + "'" + files,
                    out),
            0)
      << out;
  for (const Drawing& d : kDrawings)
    ASSERT_TRUE(fs::exists(pdf_dir / (std::string(d.name) + ".pdf")))
        << d.name << ": " << out;
  EXPECT_EQ(RunTool(Script() + " pdf" + pairs, out), 0) << out;
}

TEST_F(DxfReaders, InkscapeImportsPathsAtOneToOne) {
  if (!fs::exists(kInkscapeDxfInput))
    GTEST_SKIP() << "Inkscape is not installed: its DXF import ("
                 << kInkscapeDxfInput << ") is not checked";
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string extensions = fs::path(kInkscapeDxfInput).parent_path();
  // Its library needs python3-lxml, -numpy and -cssselect, which an
  // installation without recommended packages may lack.
  {
    std::string out;
    if (RunTool("cd '" + extensions + "' && /usr/bin/python3 -c 'import inkex'",
                out) != 0)
      GTEST_SKIP() << "Inkscape's extensions cannot run here: " << out;
  }
  std::string pairs, out;
  for (const Drawing& d : kDrawings) {
    // "Read from file": the scale comes from the header's units.
    const fs::path svg = *dir_ / (std::string(d.name) + ".inkscape.svg");
    ASSERT_EQ(
        RunTool("(cd '" + extensions + "' && /usr/bin/python3 '" +
                    kInkscapeDxfInput + "' --scalemethod=file '" +
                    Path(d, "dxf").string() + "' > '" + svg.string() + "')",
                out),
        0)
        << d.name << ": " << out;
    pairs += " '" + svg.string() + "' '" + Path(d, "dxf").string() + "'";
  }
  EXPECT_EQ(RunTool(Script() + " svg" + pairs, out), 0) << out;
}

TEST_F(DxfReaders, DimeLoadsEveryDrawing) {
  if (!HaveDxf2Vrml()) GTEST_SKIP() << "dime (dxf2vrml) is not installed";
  for (const Drawing& d : kDrawings) {
    const fs::path wrl = *dir_ / (std::string(d.name) + ".wrl");
    std::string out;
    EXPECT_EQ(RunTool("timeout -k 5 60 dxf2vrml '" + Path(d, "dxf").string() +
                          "' -o '" + wrl.string() + "'",
                      out),
              0)
        << d.name << ": " << out;
    EXPECT_GT(fs::exists(wrl) ? fs::file_size(wrl) : 0, 0u) << d.name;
  }
}

}  // namespace
}  // namespace lumtar::cli
