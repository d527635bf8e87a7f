#include "output/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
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
using testing::WriteBytes;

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

// A file that nobody may write is never replaced behind its protection,
// not even where the folder would allow the rename (and not by the
// superuser: the file has no write permission at all).
TEST_P(EachTemporaryKind, AWriteProtectedTargetIsRefused) {
  TempFolder dir;
  const auto file = dir / "dial.svg";
  ASSERT_TRUE(WriteFileAtomically(file, "protected"));
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  AtomicFile f(file, GetParam());
  EXPECT_FALSE(f.Open());
  EXPECT_NE(f.error().find("(Write-protection?)"), std::string::npos)
      << f.error();
  EXPECT_NE(f.error().find(file.string()), std::string::npos) << f.error();
  EXPECT_FALSE(f.Commit());
  EXPECT_EQ(ReadBytes(file), "protected");
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"dial.svg"});
}

// An ordinary user may not write a file whose owner alone may: refused as
// well (the superuser may, so the test needs an ordinary user).
TEST(AtomicFile, AFileTheUserMayNotWriteIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  TempFolder dir;
  const auto file = dir / "table.txt";
  ASSERT_TRUE(WriteFileAtomically(file, "mine"));
  // Write permission for the group and others only, not for the owner.
  ASSERT_EQ(chmod(file.c_str(), 0466), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(file, "new", &error));
  EXPECT_NE(error.find("(Write-protection?)"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(file), "mine");
}

// A target that is a symbolic link is written through: the file it leads
// to gets the new bytes and the link stays a link, also when the link
// leads into another folder or to a file not there yet.
TEST_P(EachTemporaryKind, ALinkIsWrittenThroughAndStaysALink) {
  TempFolder dir;
  fs::create_directory(dir / "real");
  const auto real = dir / "real" / "dial.dxf";
  ASSERT_TRUE(WriteFileAtomically(real, "old"));
  fs::create_symlink("real/dial.dxf", dir / "link.dxf");
  fs::create_symlink(dir / "real" / "new.dxf", dir / "dangling.dxf");
  for (const char* link : {"link.dxf", "dangling.dxf"}) {
    SCOPED_TRACE(link);
    AtomicFile f(dir / link, GetParam());
    ASSERT_TRUE(f.Open()) << f.error();
    f.Write(std::string("through ") + link);
    ASSERT_TRUE(f.Commit()) << f.error();
    EXPECT_TRUE(fs::is_symlink(dir / link));
    EXPECT_EQ(ReadBytes(dir / link), std::string("through ") + link);
  }
  EXPECT_EQ(ReadBytes(real), "through link.dxf");
  EXPECT_EQ(ReadBytes(dir / "real" / "new.dxf"), "through dangling.dxf");
  EXPECT_EQ(FileNames(dir / "real"),
            (std::vector<std::string>{"dial.dxf", "new.dxf"}));
}

TEST(AtomicFile, TemporaryNamesFollowOnePattern) {
  EXPECT_EQ(TemporaryStem("dial.svg"), ".dial.svg.lumtar-");
  struct Case {
    const char* name;
    bool ours;
  };
  const Case cases[] = {
      {".dial.svg.lumtar-a1B2c3", true},
      {".lum.ini.lumtar-zzzzzz", true},
      {".x.lumtar-123456", true},
      {"dial.svg.lumtar-a1B2c3", false},  // not hidden
      {".dial.svg.lumtar-a1B2c", false},  // five characters
      {".dial.svg.lumtar-a1B2c$", false},
      {".profile.backup", false},  // another program's hidden file
      {".dial.svg.a1B2c3", false},
      {".lumtar-a1B2c3", false},  // no target name
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsStaleTemporaryName(c.name), c.ours) << c.name;
}

// A save into a folder removes the temporary files of killed saves that
// are older than a day; fresh ones (a save in progress) and every other
// file stay.
TEST(AtomicFile, ASaveRemovesStaleTemporariesOfOurPattern) {
  TempFolder dir;
  const auto age = [&](const std::string& name, int hours) {
    WriteBytes(dir / name, "x");
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= hours * 3600;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / name).c_str(), times, 0), 0);
  };
  age(".dial.svg.lumtar-AAAAAA", 25);
  age(".other.dxf.lumtar-BBBBBB", 48);
  age(".dial.svg.lumtar-CCCCCC", 1);  // a save still running
  age(".profile.backup", 100);        // not ours
  age(".dial.svg.XXXXXX", 100);       // not our pattern
  fs::create_directory(dir / ".old.lumtar-DDDDDD");
  ASSERT_TRUE(WriteFileAtomically(dir / "dial.svg", "new"));
  EXPECT_EQ(FileNames(dir.path()),
            (std::vector<std::string>{
                ".dial.svg.XXXXXX", ".dial.svg.lumtar-CCCCCC",
                ".old.lumtar-DDDDDD", ".profile.backup", "dial.svg"}));
}

}  // namespace
}  // namespace lumtar::output
