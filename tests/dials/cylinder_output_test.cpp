// The hat dial's and the radial-gnomon dial's files: the plot header at
// both resolutions, the grid question, the coordinate list, a refused plot
// that leaves no file, and every format of `lumtar-cli draw` read by the
// outside tools (ezdxf, hp2xx) when those are installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../external_tools.h"
#include "app/construction_dispatch.h"
#include "dials/cylinder/cylinder_dial.h"
#include "output/svg_canvas.h"
#include "platform/scripted_ui.h"

namespace lumtar::dials {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

model::Model Cylinder(int variant) {
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = static_cast<std::uint8_t>(variant);
  m.options.ShowTemporalHours = true;
  m.options.ShowBabylonianHours = true;
  m.options.ShowItalianHours = true;
  m.options.ShowAltitudeLines = true;
  m.options.HourLinesMeanTime = true;
  return m;
}

class CylinderOutput : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lumtar_cylinder_" + std::to_string(GetParam()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(CylinderOutput, PlotHeaderAtBothResolutions) {
  for (auto [mode, head] :
       {std::pair{app::SaveOutput::kHpgl,
                  "IN;VS 1;PA;IW 0 0 16480 11480;PU 0 0;EA 16480 11480;;SP 4;"
                  "PU 0 0;"},
        std::pair{app::SaveOutput::kCoordinates, ""}}) {
    model::Model m = Cylinder(GetParam());
    platform::ScriptedUi ui;
    app::SaveRequest r;
    r.target = dir_ / "dial.plt";
    r.output = mode;
    r.grid = PlotGrid::kNone;
    ASSERT_EQ(app::SaveConstruction(m, r, ui).status,
              app::ConstructionStatus::kDone);
    const std::string text = ReadFile(r.target);
    if (mode == app::SaveOutput::kHpgl) {
      EXPECT_EQ(text.rfind(head, 0), 0u) << text.substr(0, 100);
      EXPECT_EQ(text.substr(text.size() - 9), ";SP 0;IN;");
    } else {
      // The coordinate list: its header, the frame line, named blocks.
      EXPECT_NE(text.find(GetParam() == 1 ? "(Hat Dial)" : "(Polar Style)"),
                std::string::npos);
      EXPECT_NE(text.find("origin O"), std::string::npos);
      EXPECT_NE(text.find("\r\ndeclination line 23.4"), std::string::npos);
      EXPECT_NE(text.find("\r\ntemporal hour 3"), std::string::npos);
      EXPECT_NE(text.find("\r\napparent time of the zone meridian 12:00"),
                std::string::npos);
    }
    fs::remove(r.target);
  }
  // At fine resolution every coordinate is 25 times larger.
  model::Model m = Cylinder(GetParam());
  platform::ScriptedUi ui;
  output::PlotFile plot;
  ASSERT_TRUE(plot.Open(dir_ / "fine.plt"));
  PlotRequest request;
  request.mode = output::HpglMode::kForDxf;
  request.grid = PlotGrid::kNone;
  ASSERT_TRUE(PlotCylinderDial(plot, m, ui, request));
  plot.Close();
  EXPECT_EQ(
      ReadFile(dir_ / "fine.plt")
          .rfind("IN;VS 1;PA;IW 0 0 412000 287000;PU 0 0;EA 412000 287000;", 0),
      0u);
}

// The grid question: No draws none; Yes with a width below 1 mm draws
// the 10 mm grid.
TEST_P(CylinderOutput, GridQuestion) {
  for (bool yes : {false, true}) {
    model::Model m = Cylinder(GetParam());
    platform::ScriptedUi ui;
    ui.answers.push_back(yes ? platform::Answer::kYes : platform::Answer::kNo);
    ui.inputs.push_back("0.5");
    output::PlotFile plot;
    ASSERT_TRUE(plot.Open(dir_ / "grid.plt"));
    PlotRequest request;
    ASSERT_TRUE(PlotCylinderDial(plot, m, ui, request));
    plot.Close();
    const std::string text = ReadFile(dir_ / "grid.plt");
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown[0].text,
              "Additional Grid of Co-ordinates in Graphics-File");
    EXPECT_EQ(text.find(";SP 9;") != std::string::npos, yes);
    if (yes) {
      // Lines 400 units (10 mm) apart on both sides of the origin.
      const double ox = GetParam() == 1 ? 8200 : 8240;
      const std::string a = ";PU " + std::to_string(static_cast<int>(ox - 400));
      EXPECT_NE(text.find(a + " 0;PD "), std::string::npos) << a;
    }
  }
}

// A dial that is not built (temporal hours at 70 degrees) leaves no file
// and the previous one untouched.
TEST_P(CylinderOutput, RefusedSaveLeavesNoFile) {
  model::Model m = Cylinder(GetParam());
  m.parameters.Latitude = 70;
  platform::ScriptedUi ui;
  app::SaveRequest r;
  r.target = dir_ / "dial.plt";
  r.grid = PlotGrid::kNone;
  EXPECT_EQ(app::SaveConstruction(m, r, ui).status,
            app::ConstructionStatus::kRefused);
  EXPECT_FALSE(fs::exists(r.target));
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown[0].text,
            "Temporal hours are not possible in this latitude!\r\nTherefore "
            "the sundial is not constructed.");
}

// Every format of the command-line tool; the DXF passes ezdxf's audit and
// the HPGL renders in hp2xx.
TEST_P(CylinderOutput, EveryFormatOfTheCommandLineTool) {
  const std::string variant = std::to_string(GetParam());
  for (const char* format : {"svg", "hpgl", "dxf", "coords"}) {
    const fs::path out = dir_ / (std::string("dial.") + format);
    std::string log;
    ASSERT_EQ(
        RunTool(std::string(LUMTAR_CLI_PATH) +
                    " draw --set DialKind=z --set CylinderVariant=" + variant +
                    " --set ShowTemporalHours=1 --set "
                    "HourLinesMeanTime=1 --grid 15 --width 2 --format " +
                    format + " -o " + out.string(),
                log),
        0)
        << format << log;
    ASSERT_GT(fs::file_size(out), 1000u) << format;
  }
  std::string log;
  if (HaveEzdxf()) {
    EXPECT_EQ(RunTool("/usr/bin/python3 -m ezdxf audit " +
                          (dir_ / "dial.dxf").string(),
                      log),
              0)
        << log;
    EXPECT_NE(log.find("No errors found"), std::string::npos) << log;
  }
  if (HaveHp2xx()) {
    fs::copy_file(dir_ / "dial.hpgl", dir_ / "dial.plt");
    const fs::path png = dir_ / "dial.png";
    EXPECT_EQ(RunTool(Hp2xxCommand(png, dir_ / "dial.plt"), log), 0) << log;
    EXPECT_EQ(log.find("rror"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(png));
  }
}

INSTANTIATE_TEST_SUITE_P(HatAndRadial, CylinderOutput, ::testing::Values(1, 2));

}  // namespace
}  // namespace lumtar::dials
