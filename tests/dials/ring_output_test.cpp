// The ring dial's files: every format of `lumtar-cli draw` for the fixed
// and the movable ring, read by the outside tools (ezdxf, hp2xx) when those
// are installed, and `lumtar-cli verify` on the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../external_tools.h"

namespace {

namespace fs = std::filesystem;

class RingOutput : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lumtar_ring_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(RingOutput, EveryFormatOfTheCommandLineTool) {
  const std::string options = GetParam();
  for (const char* format : {"svg", "hpgl", "dxf", "coords"}) {
    const fs::path out = dir_ / (std::string("ring.") + format);
    std::string log;
    ASSERT_EQ(RunTool(std::string(LUMTAR_CLI_PATH) + " draw --set DialKind=r " +
                          options + " --width 2 --format " + format + " -o " +
                          out.string(),
                      log),
              0)
        << format << log;
    ASSERT_GT(fs::file_size(out), 1000u) << format;
  }
  std::string log;
  if (HaveEzdxf()) {
    EXPECT_EQ(RunTool("/usr/bin/python3 -m ezdxf audit " +
                          (dir_ / "ring.dxf").string(),
                      log),
              0)
        << log;
    EXPECT_NE(log.find("No errors found"), std::string::npos) << log;
  }
  if (HaveHp2xx()) {
    fs::copy_file(dir_ / "ring.hpgl", dir_ / "ring.plt");
    const fs::path png = dir_ / "ring.png";
    EXPECT_EQ(RunTool(Hp2xxCommand(png, dir_ / "ring.plt"), log), 0) << log;
    EXPECT_EQ(log.find("rror"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(png));
  }
  // The construction's own list against the simulated light spot.
  EXPECT_EQ(RunTool(std::string(LUMTAR_CLI_PATH) + " verify --set DialKind=r " +
                        options,
                    log),
            0)
      << log;
  EXPECT_NE(log.find("every distance within 0.05 mm"), std::string::npos)
      << log;
}

INSTANTIATE_TEST_SUITE_P(
    FixedAndMovable, RingOutput,
    ::testing::Values(
        "--set ShowBabylonianHours=1 --set ShowItalianHours=1 "
        "--set LightOffsetCorrection=1",
        "--set OneHourLineBand=1 --set RingHoleOffset=-6 "
        "--set LightOffsetCorrection=2 --set NoonLineHorizontal=0",
        "--set HourTimeKind=2 --set Latitude=-40 --set Language=de",
        // The movable hole in its slanted slot (the straight noon line).
        "--set OneHourLineBand=1 --set Latitude=60.2 --set Longitude=-24.9 "
        "--set ZoneMeridian=-30"));

}  // namespace
