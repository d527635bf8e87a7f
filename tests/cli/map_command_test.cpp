// lumtar-cli map and the outline overlay of lumtar-cli draw, checked with
// the outside tools: every DXF passes ezdxf's audit, every HPGL renders in
// hp2xx.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../external_tools.h"

namespace {

namespace fs = std::filesystem;

// Runs the lumtar-cli executable as a child process for the map command and for draw with a
// coastline and border overlay, then checks the files it writes. Each test gets a fresh directory
// named after the test, holding an empty home for the program, and removes it afterwards.
// CheckTools audits a DXF with ezdxf and renders an HPGL file with hp2xx, each only when that tool
// is installed. Head reads a file's first bytes so tests can match format signatures.
class OutlineOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clearing first removes whatever an interrupted earlier run of the same test left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs lumtar-cli with its own empty program directory.
  int Cli(const std::string& args, std::string& log) {
    // LUMTAR_HOME is set in front of the command, so only this child process sees it, and the path
    // is single-quoted for the shell.
    return RunTool("LUMTAR_HOME='" + (dir_ / "home").string() + "' " +
                       LUMTAR_CLI_PATH + " " + args,
                   log);
  }
  void CheckTools(const fs::path& dxf, const fs::path& hpgl) {
    std::string log;
    if (HaveEzdxf()) {
      EXPECT_EQ(RunTool("/usr/bin/python3 -m ezdxf audit " + dxf.string(), log),
                0)
          << log;
      // A zero exit status alone is not enough: the audit's report must also say it found no
      // errors.
      EXPECT_NE(log.find("No errors found"), std::string::npos) << log;
    }
    if (HaveHp2xx()) {
      const fs::path plt = hpgl.parent_path() / (hpgl.stem().string() + ".plt");
      // The copy overwrites one from an earlier call, so CheckTools can run twice in one test.
      fs::copy_file(hpgl, plt, fs::copy_options::overwrite_existing);
      const fs::path png = hpgl.parent_path() / (hpgl.stem().string() + ".png");
      EXPECT_EQ(RunTool(Hp2xxCommand(png, plt), log), 0) << log;
      EXPECT_TRUE(fs::exists(png));
    }
  }
  fs::path dir_;
};

std::string Head(const fs::path& p, std::size_t n) {
  std::ifstream in(p, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  // The string shrinks to the bytes actually read, so a file shorter than n gives a short string
  // that fails the comparison instead of matching padding zeros.
  s.resize(static_cast<std::size_t>(in.gcount()));
  return s;
}

TEST_F(OutlineOutput, MapInEveryFormat) {
  for (const char* format : {"svg", "pdf", "png", "hpgl", "dxf"}) {
    const fs::path out = dir_ / (std::string("map.") + format);
    std::string log;
    ASSERT_EQ(
        Cli(std::string("map --format ") + format + " -o " + out.string(), log),
        0)
        << log;
    ASSERT_GT(fs::file_size(out), 100000u) << format;
  }
  EXPECT_EQ(Head(dir_ / "map.pdf", 5), "%PDF-");
  EXPECT_EQ(Head(dir_ / "map.png", 8), "\x89PNG\r\n\x1A\n");
  CheckTools(dir_ / "map.dxf", dir_ / "map.hpgl");
  std::string log;
  // Both calls must fail with status 2: an unknown format, and --dpi given with SVG output.
  EXPECT_EQ(Cli("map --format jpg -o x", log), 2);
  EXPECT_EQ(Cli("map --format svg --dpi 300 -o x", log), 2);
}

TEST_F(OutlineOutput, DialWithOverlayInEveryFormat) {
  const std::string dial =
      " --set DialKind=v --set WallDeclination=30 --set ShowCoastlines=true "
      "--set ShowBorders=true";
  for (const char* format : {"svg", "hpgl", "dxf"}) {
    const fs::path out = dir_ / (std::string("dial.") + format);
    const fs::path plain = dir_ / (std::string("plain.") + format);
    std::string log;
    ASSERT_EQ(Cli(std::string("draw --format ") + format + " -o " +
                      out.string() + dial,
                  log),
              0)
        << log;
    ASSERT_EQ(
        Cli(std::string("draw --format ") + format + " -o " + plain.string() +
                " --set DialKind=v --set "
                "WallDeclination=30",
            log),
        0)
        << log;
    // The overlay must add more than 20000 bytes over the same dial drawn without it.
    EXPECT_GT(fs::file_size(out), fs::file_size(plain) + 20000) << format;
  }
  CheckTools(dir_ / "dial.dxf", dir_ / "dial.hpgl");
  if (HaveEzdxf()) {
    // Coastlines and borders on their own layers.
    std::string log;
    // The exit status is ignored; only the printed sorted list of layer names is checked.
    RunTool(
        "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]);"
        " print(sorted({e.dxf.layer for e in d.modelspace()}))\" " +
            (dir_ / "dial.dxf").string(),
        log);
    EXPECT_NE(log.find("'L_11'"), std::string::npos) << log;
    EXPECT_NE(log.find("'L_12'"), std::string::npos) << log;
  }
}

}  // namespace
