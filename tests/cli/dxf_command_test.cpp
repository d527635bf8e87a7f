// lumtar-cli dxf: arguments, exit codes and messages.
#include "cli/dxf_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

class DxfCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("lumtar_cli_" +
         std::string(
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  int Dxf(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunDxfCommand(args, out_, err_);
  }
  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(DxfCommand, ConvertsWithDivisorAndWidth) {
  const std::string in = Put("a.plt", "IN;SP 1;PU 10000 0;PD 20000 0;ZZ;");
  const std::string out = (dir_ / "a.dxf").string();
  EXPECT_EQ(Dxf({in, out, "--divisor", "1000", "--width", "3", "--verbose"}),
            0);
  std::ifstream f(out, std::ios::binary);
  const std::string dxf((std::istreambuf_iterator<char>(f)),
                        std::istreambuf_iterator<char>());
  // 10000 units at 1000 per mm is 10 mm; width 3 is 0.3 mm.
  EXPECT_NE(dxf.find("\r\n 10\r\n10.0000\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("\r\n3.0E-0001\r\n"), std::string::npos);
  // The information list and the saved message go to stderr.
  EXPECT_NE(err_.str().find("Command: ZZ; not supported!"), std::string::npos);
  EXPECT_NE(err_.str().find(" saved!"), std::string::npos);
}

TEST_F(DxfCommand, NotConvertedExitsWithOne) {
  const std::string empty = Put("e.plt", "");
  EXPECT_EQ(Dxf({empty, (dir_ / "e.dxf").string()}), 1);
  EXPECT_NE(err_.str().find("not converted!"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "e.dxf"));
  EXPECT_EQ(Dxf({(dir_ / "missing.plt").string(), (dir_ / "m.dxf").string()}),
            1);
}

TEST_F(DxfCommand, BadArgumentsExitWithTwo) {
  const std::string in = Put("a.plt", "IN;SP 1;");
  const std::vector<std::vector<std::string>> bad = {
      {},
      {in},
      {in, "b.dxf", "c.dxf"},
      {in, "b.dxf", "--divisor", "25"},
      {in, "b.dxf", "--width", "4"},
      {in, "b.dxf", "--width"},
      {in, "b.dxf", "--colour", "1"},
  };
  for (const auto& args : bad) {
    EXPECT_EQ(Dxf(args), 2) << args.size();
    EXPECT_NE(err_.str().find("usage:"), std::string::npos);
  }
  EXPECT_EQ(Dxf({"--help"}), 0);
  EXPECT_NE(out_.str().find("usage: lumtar-cli dxf"), std::string::npos);
}

// True while process `pid` holds a file of `folder` open other than
// `input`: the DXF being written, with or without a name.
bool WritesIntoTheFolder(pid_t pid, const fs::path& folder,
                         const std::string& input) {
  std::error_code ec;
  const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const auto& fd : fs::directory_iterator(fds, ec)) {
    const std::string t = fs::read_symlink(fd.path(), ec).string();
    if (!ec && t.starts_with(folder.string() + "/") && t != input) return true;
  }
  return false;
}

// The program killed while it writes a large DXF leaves the previous file
// and nothing else in the folder, each time.
TEST_F(DxfCommand, KilledMidWriteLeavesNoDebris) {
  std::string plot = "IN;SP 1;PU 0 0;";
  for (int i = 0; i < 400000; ++i)
    plot += "PD " + std::to_string(i % 16000) + " " +
            std::to_string(i * 7 % 11000) + ";";
  const std::string in = Put("big.plt", plot + "SP 0;");
  const std::string out = Put("out.dxf", "old");
  int caught = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
      execl(LUMTAR_CLI_PATH, "lumtar-cli", "dxf", in.c_str(), out.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Wait (at most ten seconds) until the DXF is being written.
    bool writing = false;
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 10000 && !writing && !ended; ++i) {
      writing = WritesIntoTheFolder(child, dir_, in);
      if (!writing) {
        ended = waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    if (!ended) {
      kill(child, SIGKILL);
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    std::ifstream f(out, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(f)),
                          std::istreambuf_iterator<char>());
    // The old file, or (when the program got to its rename before the
    // signal) the complete new one; never a part.
    if (now != "old") {
      EXPECT_TRUE(now.ends_with("\r  0\rEOF\r")) << attempt;
      Put("out.dxf", "old");
    } else if (writing && WIFSIGNALED(status)) {
      ++caught;
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"big.plt", "out.dxf"}))
        << attempt;
  }
  if (caught == 0) GTEST_SKIP() << "the conversion never was caught writing";
}

}  // namespace
}  // namespace lumtar::cli
