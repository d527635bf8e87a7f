#include "app/program_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

#include "app/settings_file.h"
#include "test_support.h"

namespace lumtar::app {
namespace {

TEST(ProgramDirectory, Rule) {
  struct {
    std::optional<std::string> lumtar_home, xdg, home;
    bool writable;
    const char* expected;
  } const cases[] = {
      {"/l", "/x", "/h", true, "/l"},
      {std::nullopt, "/x", "/h", true, "/opt/lumtar/bin"},
      {std::nullopt, "/x", "/h", false, "/x/lumtar"},
      {std::nullopt, "relative", "/h", false, "/h/.config/lumtar"},
      {std::nullopt, std::nullopt, "/h", false, "/h/.config/lumtar"},
      {std::nullopt, std::nullopt, std::nullopt, false, "/opt/lumtar/bin"},
  };
  for (const auto& c : cases) {
    ProgramDirectoryInputs in;
    in.lumtar_home = c.lumtar_home;
    in.xdg_config_home = c.xdg;
    in.home = c.home;
    in.executable_folder = "/opt/lumtar/bin";
    in.executable_folder_writable = c.writable;
    EXPECT_EQ(ResolveProgramDirectory(in), c.expected) << c.expected;
  }
}

TEST(ProgramDirectory, SystemProgramFoldersHoldNoSettings) {
  struct {
    const char* folder;
    bool system;
  } const cases[] = {
      {"/usr/bin", true},
      {"/usr/local/bin", true},
      {"/usr/local/bin/", true},
      {"/bin", true},
      {"/usr/games", true},
      {"/usr/lib/../bin", true},
      {"/opt/lumtar/bin", false},
      {"/usr/local/lumtar", false},
      {"/home/ann/lumtar", false},
      {"/work/build/src/gui", false},
      {"/", false},
      {"usr/bin", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSystemProgramFolder(c.folder), c.system) << c.folder;
    // Root may write there; the settings still go to the user's folder.
    ProgramDirectoryInputs in;
    in.xdg_config_home = "/x";
    in.home = "/h";
    in.executable_folder = c.folder;
    in.executable_folder_writable = true;
    EXPECT_EQ(ResolveProgramDirectory(in),
              c.system ? std::filesystem::path("/x/lumtar")
                       : std::filesystem::path(c.folder))
        << c.folder;
  }
}

// Sets an environment variable (or removes it: nullopt) while it lives.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value)
      : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Runs `check` in a child process as an ordinary user (root may write into
// any folder, so as root the child becomes "nobody"); its exit code. The
// child ends with _exit on every path: an exception must never unwind into
// the child's copy of the test runner, which would go on running the later
// tests as that user.
constexpr int kNoOrdinaryUser = 77;
constexpr int kThrew = 98;
int AsOrdinaryUser(const std::function<int()>& check) {
  const pid_t pid = fork();
  if (pid == 0) {
    int code = kThrew;
    try {
      if (geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) {
        code = check();
      } else {
        code = kNoOrdinaryUser;
      }
    } catch (...) {
      code = kThrew;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// True when every folder from the root down to `folder` lets others pass
// (an ordinary user can reach what lies inside).
bool OthersCanReach(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::path at;
  for (const auto& part : fs::absolute(folder)) {
    at /= part;
    std::error_code ec;
    const auto perms = fs::status(at, ec).permissions();
    if (ec || (perms & fs::perms::others_exec) == fs::perms::none) return false;
  }
  return true;
}

// A folder this test owns that an ordinary user can reach: below the
// test's temporary folder when the folders above it let others pass (a
// checkout in a closed home folder does not), else below /tmp.
class ReachableFolder {
 public:
  ReachableFolder() {
    namespace fs = std::filesystem;
    for (const fs::path& base : {fs::temp_directory_path(), fs::path("/tmp")}) {
      if (!OthersCanReach(base)) continue;
      std::string pattern = (base / "lumtar_test_XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) continue;
      path_ = pattern;
      return;
    }
  }
  ~ReachableFolder() {
    std::error_code ec;
    if (path_.empty()) return;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    for (const auto& e : std::filesystem::directory_iterator(path_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                   ec);
    std::filesystem::remove_all(path_, ec);
  }
  ReachableFolder(const ReachableFolder&) = delete;
  ReachableFolder& operator=(const ReachableFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

TEST(ProgramDirectory, ChildThatThrowsEndsInTheChild) {
  const pid_t runner = getpid();
  const int code = AsOrdinaryUser(
      []() -> int { throw std::runtime_error("thrown in the child"); });
  // Had the exception unwound, the child would be running this line too.
  ASSERT_EQ(getpid(), runner);
  if (code == kNoOrdinaryUser) GTEST_SKIP() << "cannot become an ordinary user";
  EXPECT_EQ(code, kThrew);
}

TEST(ProgramDirectory, ReadOnlyProgramFolderFallsBackToTheConfigFolder) {
  ReachableFolder dir;
  if (dir.path().empty())
    GTEST_SKIP() << "no temporary folder an ordinary user can reach (the "
                    "folders above TMPDIR and /tmp are closed to others)";
  const auto program = dir / "program";
  const auto writable = dir / "writable";
  const auto config = dir / "config";
  for (const auto& f : {program, writable, config})
    std::filesystem::create_directory(f);
  namespace fs = std::filesystem;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec |
                                  fs::perms::others_exec);
  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(writable, fs::perms::all);
  fs::permissions(config, fs::perms::all);
  ScopedEnvironment no_home_override("LUMTAR_HOME", std::nullopt);
  ScopedEnvironment xdg("XDG_CONFIG_HOME", config.string());

  // A read-only folder: $XDG_CONFIG_HOME/lumtar, created on the way.
  const int read_only = AsOrdinaryUser([&] {
    if (ProgramDirectoryFor(program) != config / "lumtar") return 1;
    if (!fs::is_directory(config / "lumtar")) return 2;
    return 0;
  });
  if (read_only == kNoOrdinaryUser)
    GTEST_SKIP() << "cannot become an ordinary user";
  EXPECT_EQ(read_only, 0) << "1: other folder, 2: not created, 98: threw";

  // A writable one (a build tree, an unpacked copy): the folder itself.
  fs::remove(config / "lumtar");
  const int own = AsOrdinaryUser([&] {
    if (ProgramDirectoryFor(writable) != writable) return 1;
    if (fs::exists(config / "lumtar")) return 2;
    return 0;
  });
  EXPECT_EQ(own, 0) << "1: other folder, 2: config folder created, 98: threw";
}

TEST(ProgramDirectory, LumtarHomeFromTheEnvironment) {
  testing::TempFolder dir;
  const char* old = getenv("LUMTAR_HOME");
  const std::string saved = old != nullptr ? old : "";
  setenv("LUMTAR_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(ProgramDirectory(), dir.path());
  EXPECT_EQ(SettingsPath(), dir / "lum.ini");
  EXPECT_EQ(DateLinesPath(), dir / "lum_days.ini");
  if (old != nullptr) {
    setenv("LUMTAR_HOME", saved.c_str(), 1);
  } else {
    unsetenv("LUMTAR_HOME");
  }
}

TEST(DateLinesFile, SaveAndLoad) {
  testing::TempFolder dir;
  const auto file = dir / "lum_days.ini";
  model::Model m;
  m.Language = texts::Language::kEnglish;
  m.DateLineList = {"01/05 (1. Mai)", "bad",
                    "24/12 (Heilig\xC3\xA4"
                    "bend)"};
  testing::QuestionUi ui;
  ASSERT_TRUE(SaveDateLinesFile(file, m, ui));
  EXPECT_EQ(testing::ReadBytes(file),
            "01/05 (1. Mai)\r\n24/12 (Heilig\xE4"
            "bend)\r\n");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, file.string() + "   saved!");

  testing::WriteBytes(file, "15/08\r\n\r\n31/02 x\r\n29/02\r\n");
  model::Model r;
  testing::QuestionUi ui2;
  ASSERT_TRUE(LoadDateLinesFile(file, r, ui2));
  EXPECT_EQ(r.DateLineList, (std::vector<std::string>{"15/08", "29/02"}));
  ASSERT_EQ(ui2.shown.size(), 1u);
  EXPECT_EQ(ui2.shown[0].text,
            "Fehlerhaftes Datum 31/02 x in " + file.string());

  // A damaged file names its first 20 bad lines, each as a short piece
  // without control characters, and keeps its good ones.
  std::string damaged = "01/01\r\n";
  for (int i = 0; i < 1000; ++i)
    damaged += "\x1b" + std::string(500, 'x') + "\r\n";
  testing::WriteBytes(file, damaged);
  model::Model d;
  testing::QuestionUi ui4;
  ASSERT_TRUE(LoadDateLinesFile(file, d, ui4));
  EXPECT_EQ(d.DateLineList, std::vector<std::string>{"01/01"});
  ASSERT_EQ(ui4.shown.size(), 20u);
  EXPECT_LT(ui4.shown[0].text.size(), 100u + file.string().size());
  EXPECT_EQ(ui4.shown[0].text.find('\x1b'), std::string::npos);

  // A folder of that name: the message names it and the cause.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  testing::QuestionUi ui5;
  EXPECT_FALSE(LoadDateLinesFile(file, d, ui5));
  ASSERT_EQ(ui5.shown.size(), 1u);
  EXPECT_NE(ui5.shown[0].text.find(file.string()), std::string::npos);
  EXPECT_NE(ui5.shown[0].text.find("(is a folder)"), std::string::npos)
      << ui5.shown[0].text;

  // No file: nothing happens.
  model::Model n;
  testing::QuestionUi ui3;
  EXPECT_FALSE(LoadDateLinesFile(dir / "none.ini", n, ui3));
  EXPECT_EQ(n.DateLineList, model::kDefaultDateLines);
  EXPECT_TRUE(ui3.shown.empty());
}

}  // namespace
}  // namespace lumtar::app
