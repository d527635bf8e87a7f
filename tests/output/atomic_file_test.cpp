#include "output/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

// The temporary-folder helpers of the application tests.
#include "../app/test_support.h"

namespace lumtar::output {
namespace {

namespace fs = std::filesystem;

using testing::FileNames;
using testing::ReadBytes;
using testing::TempFolder;

// Both ways of holding the bytes: a nameless file where the file system
// has them, and the named temporary file every file system gets.
class EachTemporaryKind : public ::testing::TestWithParam<TemporaryKind> {};

INSTANTIATE_TEST_SUITE_P(
    AtomicFile, EachTemporaryKind,
    ::testing::Values(TemporaryKind::kAnonymousWherePossible,
                      TemporaryKind::kNamed));

TEST_P(EachTemporaryKind, ReplacesTheTargetOnlyOnCommit) {
  TempFolder dir;
  const auto file = dir / "a.txt";
  ASSERT_TRUE(WriteFileAtomically(file, "one"));
  EXPECT_EQ(ReadBytes(file), "one");
  {
    AtomicFile f(file, GetParam());
    ASSERT_TRUE(f.Open());
    if (GetParam() == TemporaryKind::kNamed) {
      EXPECT_FALSE(f.anonymous());
    }
    f.Write("two");
    // Not committed yet: the old content is there, beside the temporary
    // file when that has a name.
    EXPECT_EQ(ReadBytes(file), "one");
    EXPECT_EQ(FileNames(dir.path()).size(), f.anonymous() ? 1u : 2u);
    ASSERT_TRUE(f.Commit());
  }
  EXPECT_EQ(ReadBytes(file), "two");
  {
    AtomicFile f(file, GetParam());
    ASSERT_TRUE(f.Open());
    f.Write("dropped");
  }  // never committed
  EXPECT_EQ(ReadBytes(file), "two");
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"a.txt"});
  // A new file in the current folder (a bare name).
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  AtomicFile bare("b.txt", GetParam());
  const bool written = bare.Open() && (bare.Write("b"), bare.Commit());
  fs::current_path(before);
  EXPECT_TRUE(written) << bare.error();
  EXPECT_EQ(ReadBytes(dir / "b.txt"), "b");
}

TEST_P(EachTemporaryKind, AReplacedFileKeepsItsPermissions) {
  TempFolder dir;
  const auto file = dir / "lum.ini";
  ASSERT_TRUE(WriteFileAtomically(file, "old"));
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  const auto write = [&](const fs::path& target, std::string_view bytes) {
    AtomicFile f(target, GetParam());
    if (!f.Open()) return false;
    f.Write(bytes);
    return f.Commit();
  };
  ASSERT_TRUE(write(file, "new"));
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // A new file gets the mode of a newly created file, not mkstemp's 0600.
  const mode_t mask = umask(022);
  ASSERT_TRUE(write(dir / "fresh", "x"));
  umask(mask);
  ASSERT_EQ(stat((dir / "fresh").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A child process writes a large file slowly and is killed half-way: the
// old file stays as it was, and a nameless temporary file vanishes with
// the process. A named one cannot: it stays as the one piece of debris.
TEST_P(EachTemporaryKind, AWriterKilledMidWriteLeavesTheOldFile) {
  TempFolder dir;
  const auto file = dir / "out.dxf";
  ASSERT_TRUE(WriteFileAtomically(file, "old"));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    AtomicFile f(file, GetParam());
    if (!f.Open()) _exit(1);
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 4; ++i) f.Write(block);
    const char how = f.anonymous() ? 'a' : 'n';
    if (write(ready[1], &how, 1) != 1) _exit(1);
    // Writing on until killed (at most ten seconds).
    for (int i = 0; i < 1000; ++i) {
      f.Write(block);
      usleep(10000);
    }
    _exit(0);
  }
  close(ready[1]);
  char how = 0;
  const bool started = read(ready[0], &how, 1) == 1;
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(started) << "the writer did not start";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(ReadBytes(file), "old");
  const std::vector<std::string> names = FileNames(dir.path());
  if (how == 'a') {
    EXPECT_EQ(names, std::vector<std::string>{"out.dxf"});
  } else {
    if (GetParam() == TemporaryKind::kAnonymousWherePossible)
      std::cout << "this file system has no nameless files\n";
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].rfind(".out.dxf.", 0), 0u) << names[0];
  }
}

TEST(AtomicFile, FailuresLeaveNothingBehindAndSayWhy) {
  TempFolder dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "a.txt", "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  // The target is a folder: the rename fails, the folder stays.
  fs::create_directory(dir / "taken");
  error.clear();
  EXPECT_FALSE(WriteFileAtomically(dir / "taken", "x", &error));
  EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
  // No file name at all.
  EXPECT_FALSE(WriteFileAtomically(dir / "taken" / "", "x"));
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"taken"});
}

}  // namespace
}  // namespace lumtar::output
