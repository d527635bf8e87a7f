// Damaged and hostile files handed to lumtar-cli: every reader refuses them
// in one line that names the file and the cause, in bounded time and
// memory, without changing any output file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

// What a command did in a child process of its own.
struct Outcome {
  bool finished = false;  // ended by itself (no signal, no time-out)
  int exit_code = -1;
  long peak_kb = 0;  // the child's largest resident size
  std::string err;   // its error stream
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Runs `args` through RunCommand in a forked child that is killed after
// `seconds`. The child's error stream comes back through a pipe; every
// path of the child ends in _exit.
Outcome RunIsolated(
    const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& environment = {},
    unsigned seconds = 10) {
  Outcome o;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return o;
  const pid_t child = fork();
  if (child < 0) return o;
  if (child == 0) {
    close(pipe_fds[0]);
    alarm(seconds);
    int rc = 98;
    std::ostringstream out, err;
    try {
      for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
      rc = RunCommand(args, out, err);
    } catch (...) {
      rc = 99;
    }
    const std::string text = err.str();
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(pipe_fds[1], text.data() + done,
                              std::min<std::size_t>(text.size() - done, 65536));
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(pipe_fds[1]);
    _exit(rc);
  }
  close(pipe_fds[1]);
  char buffer[65536];
  while (true) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    // A message longer than this is a fault of its own; keep a piece.
    if (o.err.size() < (1u << 20)) o.err.append(buffer, n);
  }
  close(pipe_fds[0]);
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) return o;
  o.finished = WIFEXITED(status);
  if (o.finished) o.exit_code = WEXITSTATUS(status);
  o.peak_kb = usage.ru_maxrss;
  return o;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "lumtar_hostile_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

// The damaged and hostile inputs: each makes the file at the path given.
struct InputCase {
  const char* what;
  std::function<void(const fs::path&)> make;
};

std::string RandomBytes(std::size_t n) {
  std::mt19937 random(37);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(random() & 0xFF);
  return s;
}

const std::vector<InputCase>& InputCases() {
  static const std::vector<InputCase> cases = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"an empty file", [](const fs::path& p) { Write(p, ""); }},
      {"1 MB of random bytes",
       [](const fs::path& p) { Write(p, RandomBytes(1 << 20)); }},
      {"a 2 GB sparse file",
       [](const fs::path& p) {
         const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);
         close(fd);
       }},
      {"one endless line of 10 MB",
       [](const fs::path& p) { Write(p, std::string(10 << 20, 'x')); }},
      {"a UTF-8 BOM and CR-only line ends before junk",
       [](const fs::path& p) {
         Write(p, "\xEF\xBB\xBF\x01\x02junk\rmore junk\r" + RandomBytes(4096));
       }},
  };
  return cases;
}

// The commands that read a file the user names, each with the exit code
// its help states for a file it cannot use.
struct ReaderCase {
  const char* command;
  std::function<std::vector<std::string>(const std::string& in,
                                         const std::string& out)>
      args;
  int exit_code;
};

const std::vector<ReaderCase>& ReaderCases() {
  static const std::vector<ReaderCase> cases = {
      {"dxf",
       [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{"dxf", in, out};
       },
       1},
      // verify: 2 is its exit code for input it cannot check.
      {"verify --coords",
       [](const std::string& in, const std::string&) {
         return std::vector<std::string>{"verify", "--coords", in};
       },
       2},
      // A settings file that gives no model is a bad argument (2).
      {"draw --settings",
       [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{"draw", "--settings", in, "--format",
                                         "svg",  "-o",         out};
       },
       2},
  };
  return cases;
}

TEST_F(HostileInput, EveryReaderRefusesInOneLineAndChangesNothing) {
  for (const ReaderCase& reader : ReaderCases()) {
    for (const InputCase& input : InputCases()) {
      SCOPED_TRACE(std::string(reader.command) + " on " + input.what);
      const fs::path in = dir_ / "input.dat";
      const fs::path out = dir_ / "output.file";
      fs::remove_all(in);
      input.make(in);
      Write(out, "the previous output");
      const Outcome o = RunIsolated(reader.args(in.string(), out.string()));
      ASSERT_TRUE(o.finished) << "crashed or ran past 10 s";
      EXPECT_EQ(o.exit_code, reader.exit_code) << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
      EXPECT_NE(o.err.find(in.string()), std::string::npos) << o.err;
      for (const char c : o.err)
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n')
            << "a control character in: " << o.err;
      EXPECT_LT(o.err.size(), 1200u);
      if (!kSanitized) {
        EXPECT_LE(o.peak_kb, 256 * 1024) << "KB at the peak";
      }
      EXPECT_EQ(Read(out), "the previous output");
      fs::remove_all(in);
    }
  }
}

// The causes are named: the folder, the size, the kind of bytes.
TEST_F(HostileInput, TheMessageNamesTheCause) {
  struct Case {
    const char* input;
    std::vector<std::string> args;
    const char* cause;
  };
  const fs::path folder = dir_ / "folder.plt";
  fs::create_directory(folder);
  const fs::path junk = dir_ / "junk.plt";
  Write(junk, RandomBytes(1 << 20));
  const fs::path big = dir_ / "big.asc";
  {
    const int fd = open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);
    close(fd);
  }
  const std::string out = (dir_ / "out.dxf").string();
  const Case cases[] = {
      {"folder", {"dxf", folder.string(), out}, "(is a folder)"},
      {"junk", {"dxf", junk.string(), out}, "is not an HPGL file"},
      {"2 GB", {"dxf", big.string(), out}, "(larger than 128 MB)"},
      {"folder", {"verify", "--coords", folder.string()}, "(is a folder)"},
      {"2 GB", {"verify", "--coords", big.string()}, "(larger than 16 MB)"},
      {"folder",
       {"table", "eot", "--settings", folder.string()},
       "(is a folder)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " on " + c.input);
    const Outcome o = RunIsolated(c.args);
    ASSERT_TRUE(o.finished);
    EXPECT_NE(o.err.find(c.cause), std::string::npos) << o.err;
  }
}

// An outline file of the program directory that cannot be read stops the
// map instead of drawing one without it, and never takes 2 GB of memory.
TEST_F(HostileInput, AnOversizedOutlineFileStopsTheMap) {
  const fs::path home = dir_ / "home";
  fs::create_directory(home);
  const fs::path coast = home / "coastLum.dat";
  const int fd = open(coast.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);
  close(fd);
  const fs::path out = dir_ / "map.svg";
  Write(out, "the previous map");
  const Outcome o = RunIsolated({"map", "--format", "svg", "-o", out.string()},
                                {{"LUMTAR_HOME", home.string()}});
  ASSERT_TRUE(o.finished);
  EXPECT_EQ(o.exit_code, 1) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  EXPECT_NE(o.err.find(coast.string()), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("larger than 16 MB"), std::string::npos) << o.err;
  if (!kSanitized) {
    EXPECT_LE(o.peak_kb, 256 * 1024);
  }
  EXPECT_EQ(Read(out), "the previous map");
}

// A plot that is one long pen-down command converts in bounded memory.
TEST_F(HostileInput, ALongSingleCommandConvertsInBoundedMemory) {
  std::string plot = "IN;SP 1;PU 0 0;PD";
  for (int i = 0; plot.size() < (8u << 20); ++i)
    plot += " " + std::to_string(i % 16000) + "," + std::to_string(i % 11000);
  plot += ";";
  const fs::path in = dir_ / "long.plt";
  Write(in, plot);
  const fs::path out = dir_ / "long.dxf";
  const Outcome o = RunIsolated({"dxf", in.string(), out.string()}, {}, 60);
  ASSERT_TRUE(o.finished);
  EXPECT_EQ(o.exit_code, 0) << o.err;
  if (!kSanitized) {
    EXPECT_LE(o.peak_kb, 256 * 1024) << "KB at the peak";
  }
  // Each of the million pairs became a vertex of some 60 bytes.
  EXPECT_GT(fs::file_size(out), 50u << 20);
}

// "--" ends the options of every command: a name that begins with "-" is
// a file after it.
TEST_F(HostileInput, DoubleDashEndsTheOptions) {
  const fs::path old = fs::current_path();
  fs::current_path(dir_);
  Write("-in.plt", "IN;SP 1;PU 0 0;PD 400 400;");
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* file;  // written by the command, or empty
  };
  const Case cases[] = {
      {{"dxf", "--", "-in.plt", "-out.dxf"}, 0, "-out.dxf"},
      {{"dxf", "--width", "2", "--", "-in.plt", "--help"}, 0, "--help"},
      {{"sun", "--lat", "47", "--lon", "-9", "--zone", "-15", "--date",
        "2020-06-21", "--time", "12:00", "--"},
       0,
       ""},
      {{"sun", "--lat", "47", "--lon", "-9", "--zone", "-15", "--date",
        "2020-06-21", "--", "--time", "12:00"},
       2,
       ""},
      {{"settings", "show", "--", "-x.lum"}, 1, ""},
      {{"settings", "show", "--lang", "en", "--", "-x.lum"}, 1, ""},
      {{"settings", "check", "--lang", "en", "--", "-x.lum"}, 1, ""},
      {{"settings", "check", "-x.lum"}, 2, ""},
      {{"table", "--", "eot"}, 0, ""},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const Outcome o = RunIsolated(c.args);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.exit_code, c.exit_code) << o.err;
    if (*c.file) {
      EXPECT_TRUE(fs::exists(dir_ / c.file));
    }
  }
  fs::current_path(old);
}

// Targets that must not be replaced silently: a write-protected file, the
// input itself (by any name: the same file by device and inode), and a
// link (written through, it stays a link). The protected file has no write
// permission at all, so the superuser is refused too.
TEST_F(HostileInput, ProtectedAndSameAsInputTargetsAreNeverReplaced) {
  const fs::path plot = dir_ / "same.plt";
  Write(plot, "IN;SP 1;PU 0 0;PD 400 400;");
  fs::create_hard_link(plot, dir_ / "hard.plt");
  const fs::path settings = dir_ / "dial.lum";
  // A construction data file of the defaults, written by the tool itself.
  std::ostringstream defaults, ignored;
  ASSERT_EQ(RunCommand({"settings", "default"}, defaults, ignored), 0);
  Write(settings, defaults.str());
  const fs::path grid = dir_ / "g.asc";
  Write(grid, "ncols 2\nnrows 2\n");
  const fs::path svg = dir_ / "dial.svg";
  Write(svg, "protected");
  ASSERT_EQ(chmod(svg.c_str(), 0444), 0);
  const fs::path txt = dir_ / "eot.txt";
  Write(txt, "protected");
  ASSERT_EQ(chmod(txt.c_str(), 0444), 0);
  struct Case {
    std::vector<std::string> args;
    fs::path target;
    const char* says;
  };
  const Case cases[] = {
      {{"draw", "--format", "svg", "-o", svg.string()},
       svg,
       "(Write-protection?)"},
      {{"table", "eot", "-o", txt.string()}, txt, "(Write-protection?)"},
      {{"dxf", plot.string(), plot.string()}, plot, "is the input file"},
      {{"dxf", plot.string(), (dir_ / "hard.plt").string()},
       plot,
       "is the input file"},
      {{"draw", "--settings", settings.string(), "--format", "hpgl", "-o",
        settings.string()},
       settings,
       "is the input file"},
      {{"horizon", grid.string(), "-o", grid.string()},
       grid,
       "is the input file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const std::string before = Read(c.target);
    const Outcome o = RunIsolated(c.args);
    ASSERT_TRUE(o.finished);
    EXPECT_EQ(o.exit_code, 1) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(Read(c.target), before);
  }
  // A link as the output: the file it leads to gets the drawing.
  const fs::path real = dir_ / "real.svg";
  Write(real, "old");
  fs::create_symlink("real.svg", dir_ / "link.svg");
  const Outcome o = RunIsolated(
      {"draw", "--format", "svg", "-o", (dir_ / "link.svg").string()});
  EXPECT_EQ(o.exit_code, 0) << o.err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.svg"));
  EXPECT_NE(Read(real).find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace lumtar::cli
