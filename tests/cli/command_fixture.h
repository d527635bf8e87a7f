#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace lumtar::cli {

// A command's test: a folder of its own per test (named after the test,
// emptied before and removed after) and the command's two streams.
class CommandFixture : public ::testing::Test {
 protected:
  explicit CommandFixture(std::string folder_prefix)
      : prefix_(std::move(folder_prefix)) {}
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (prefix_ +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs `command` (a RunXxxCommand) with fresh streams.
  template <typename Command>
  int Call(Command command, const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return command(args, out_, err_);
  }
  std::string File(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in),
            std::istreambuf_iterator<char>()};
  }
  std::string Path(const std::string& name) const {
    return (dir_ / name).string();
  }

  std::filesystem::path dir_;
  std::ostringstream out_, err_;

 private:
  std::string prefix_;
};

}  // namespace lumtar::cli
