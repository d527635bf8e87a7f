// lumtar-cli on the console: messages without captions, errors prefixed,
// silence on success unless --verbose, and the console's language from
// --lang or the environment.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "cli/commands.h"
#include "cli/console_ui.h"
#include "platform/scripted_ui.h"

namespace lumtar::cli {
namespace {

namespace fs = std::filesystem;

// The tests that call the commands in this process speak English whatever
// the shell around them says; the tests of the environment's rules run the
// program with an environment of their own.
class EnglishConsole : public ::testing::Environment {
 public:
  // Overwrites LC_ALL with "C" before any test runs; by the environment rules tested below LC_ALL
  // wins and "C" means English, so the in-process commands speak English.
  void SetUp() override { setenv("LC_ALL", "C", 1); }
};
// gtest takes ownership of the environment and deletes it; the constant exists only so the
// registration runs during static initialization.
const ::testing::Environment* const kEnglishConsole =
    ::testing::AddGlobalTestEnvironment(new EnglishConsole);

// Cases: information is written only when verbose; CR and LF and runs of blanks become one blank,
// leading and trailing blanks are dropped; every kept message gets the "lumtar-cli: " prefix and
// no caption. The UTF-8 text passes through unchanged; the literal is split after \x96 because a
// hex escape would otherwise swallow the following "ff" as more hex digits.
TEST(ConsoleMessage, NoCaptionNoPaddingAndInformationOnlyWhenVerbose) {
  using platform::Caption;
  struct Case {
    Caption caption;
    const char* text;
    bool verbose;
    const char* line;
  } const cases[] = {
      {Caption::kInformation, "\r\n       File a.plt saved!     ", false, ""},
      {Caption::kInformation, "\r\n       File a.plt saved!     ", true,
       "lumtar-cli: File a.plt saved!\n"},
      {Caption::kInformation, "\r       File a.dxf saved!", true,
       "lumtar-cli: File a.dxf saved!\n"},
      {Caption::kError,
       "Das war ein Datei-\xC3\x96"
       "ffnungsfehler!\r\nwhy",
       false,
       "lumtar-cli: Das war ein Datei-\xC3\x96"
       "ffnungsfehler! why\n"},
      {Caption::kWarning, "  a\r\n\r\n  b  ", false, "lumtar-cli: a b\n"},
      {Caption::kProblem, "x", true, "lumtar-cli: x\n"},
      {Caption::kQuestion, "Overwrite?", false, "lumtar-cli: Overwrite?\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    // The braces give the language and the verbose flag; the German language does not alter the
    // message text itself.
    WriteConsoleMessage(err, {texts::Language::kGerman, c.verbose}, c.caption,
                        c.text);
    EXPECT_EQ(err.str(), c.line) << c.text;
  }
  // The Ui writes the same and answers with the first button.
  std::ostringstream err;
  ConsoleUi ui(err, {texts::Language::kEnglish, false});
  // A yes/no question is answered kYes and an OK message kOk, the first button each time; the
  // non-verbose information writes nothing, so only the warning line is left.
  EXPECT_EQ(ui.Message(Caption::kWarning, " w ", platform::Buttons::kYesNo),
            platform::Answer::kYes);
  EXPECT_EQ(ui.Message(Caption::kInformation, "i", platform::Buttons::kOk),
            platform::Answer::kOk);
  EXPECT_EQ(err.str(), "lumtar-cli: w\n");
}

// The first non-empty variable of LC_ALL, LC_MESSAGES and LANG decides. "de" alone counts as
// German, and "C", "nl_NL" and no variable at all give English; LC_ALL=C beats German values in
// the other two.
TEST(ConsoleLanguage, FirstSetVariableOfLcAllLcMessagesLangDecides) {
  using texts::Language;
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
  } const cases[] = {
      {nullptr, nullptr, nullptr, Language::kEnglish},
      {nullptr, nullptr, "de_DE.UTF-8", Language::kGerman},
      {nullptr, nullptr, "de", Language::kGerman},
      {nullptr, nullptr, "en_US.UTF-8", Language::kEnglish},
      {nullptr, nullptr, "fr_FR.UTF-8", Language::kFrench},
      {nullptr, nullptr, "it_CH.UTF-8", Language::kItalian},
      {nullptr, nullptr, "es_AR.UTF-8", Language::kSpanish},
      {nullptr, nullptr, "nl_NL.UTF-8", Language::kEnglish},
      {nullptr, nullptr, "C", Language::kEnglish},
      {nullptr, "de_AT.UTF-8", "en_GB.UTF-8", Language::kGerman},
      {nullptr, "en_GB.UTF-8", "de_DE.UTF-8", Language::kEnglish},
      {"C", "de_DE.UTF-8", "de_DE.UTF-8", Language::kEnglish},
      {"de_CH.UTF-8", "en_US", "en_US", Language::kGerman},
      // An empty variable counts as not set.
      {"", "", "de_DE.UTF-8", Language::kGerman},
  };
  // nullptr means the variable is not set at all.
  for (const Case& c : cases)
    EXPECT_EQ(LanguageOfEnvironment(c.lc_all, c.lc_messages, c.lang),
              c.expected)
        << (c.lc_all ? c.lc_all : "-") << " "
        << (c.lc_messages ? c.lc_messages : "-") << " "
        << (c.lang ? c.lang : "-");
}

// Gives each test its own folder in the temporary directory, named after the test, emptied before
// the test and removed after it.
class ConsoleCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("lumtar_console_" +
         std::string(
             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const {
    return (dir_ / name).string();
  }
  std::string File(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in),
            std::istreambuf_iterator<char>()};
  }

  struct Run {
    int rc;
    std::string out, err;
  };
  // The command in this process.
  Run Cli(const std::vector<std::string>& args) {
    // In this process, so the environment is the one set by EnglishConsole.
    std::ostringstream out, err;
    const int rc = RunCommand(args, out, err);
    return {rc, out.str(), err.str()};
  }
  // The program itself, with nothing in its environment but `environment`
  // (NAME=VALUE words).
  Run Program(const std::vector<std::string>& environment,
              const std::vector<std::string>& args) {
    // POSIX single quoting: each ' becomes '\'' (close the quote, an escaped quote, reopen), so
    // it's becomes 'it'\''s'.
    const auto quote = [](const std::string& word) {
      std::string q = "'";
      for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
      return q + "'";
    };
    // env -i clears the environment, so the program sees only the given NAME=VALUE words.
    std::string command = "env -i";
    for (const std::string& e : environment) command += " " + quote(e);
    command += " " + quote(LUMTAR_CLI_PATH);
    for (const std::string& a : args) command += " " + quote(a);
    // Both streams go to files in the test folder; they are read back and deleted so the next run
    // starts without them.
    command += " >" + quote(Path("stdout")) + " 2>" + quote(Path("stderr"));
    const int status = std::system(command.c_str());
    // A program killed by a signal is not WIFEXITED and gets rc -1.
    Run r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, File("stdout"),
          File("stderr")};
    fs::remove(dir_ / "stdout");
    fs::remove(dir_ / "stderr");
    return r;
  }
  // A small plot to convert.
  std::string Plot() {
    const std::string p = Path("in.plt");
    // A few plotter commands for the dxf conversion; binary mode writes them byte for byte.
    std::ofstream(p, std::ios::binary)
        << "IN;SP 1;PU 0 0;PD 400 400 800 0;SP 0;";
    return p;
  }

  fs::path dir_;
};

const std::vector<std::string> kSite = {"--lat",  "47.25",     "--lon",
                                        "-9.59",  "--zone",    "-15",
                                        "--date", "2020-06-21"};

// a is taken by value and returned with b appended, so the caller's vectors stay unchanged.
std::vector<std::string> Join(std::vector<std::string> a,
                              const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ConsoleCli, DrawingAndMessagesFollowTheEnvironmentOrLang) {
  model::Model english;
  english.Language = texts::Language::kEnglish;
  platform::ScriptedUi ui;
  // A settings file whose language is English, used below to show that a file's own language wins
  // over the console's.
  ASSERT_TRUE(app::WriteSettingsFile(Path("en.lum"), english, ui));
  // The > and < make these match only as whole element texts in the SVG.
  const std::string german_label = ">vertikale SONNENUHR<";
  const std::string english_label = ">vertical SUNDIAL<";
  struct Case {
    std::vector<std::string> environment;
    std::vector<std::string> extra;
    bool german;
  } const cases[] = {
      {{}, {}, false},
      {{"LANG=de_DE.UTF-8"}, {}, true},
      {{"LANG=en_US.UTF-8"}, {}, false},
      {{"LC_MESSAGES=de_DE.UTF-8", "LANG=en_US.UTF-8"}, {}, true},
      {{"LC_ALL=C", "LANG=de_DE.UTF-8"}, {}, false},
      {{"LC_ALL=de_AT.UTF-8", "LANG=en_US.UTF-8"}, {}, true},
      {{"LANG=de_DE.UTF-8"}, {"--lang", "en"}, false},
      {{}, {"--lang", "de"}, true},
  };
  for (const Case& c : cases) {
    const std::string what = ::testing::PrintToString(c.environment) +
                             ::testing::PrintToString(c.extra);
    Run r = Program(
        c.environment,
        Join({"draw", "--format", "svg", "-o", Path("d.svg")}, c.extra));
    // Success without --verbose must print nothing on stderr.
    ASSERT_EQ(r.rc, 0) << what << r.err;
    EXPECT_EQ(r.err, "") << what;
    const std::string svg = File("d.svg");
    EXPECT_NE(svg.find(c.german ? german_label : english_label),
              std::string::npos)
        << what;
    // A file that cannot be written is said in the console's language.
    r = Program(
        c.environment,
        Join({"draw", "--format", "hpgl", "-o", Path("no/d.plt")}, c.extra));
    // The folder "no" does not exist, so saving fails at run time with exit 1, not the
    // bad-argument code 2.
    EXPECT_EQ(r.rc, 1) << what;
    // Only the start of the message is checked; the system's error text follows it.
    EXPECT_EQ(r.err.rfind(c.german ? "lumtar-cli: Datei kann nicht gespeichert "
                                     "werden! cannot create a file in "
                                   : "lumtar-cli: Unable to save file! cannot "
                                     "create a file in ",
                          0),
              0u)
        << what << r.err;
    // A settings file keeps its own language whatever the console's.
    r = Program(c.environment,
                Join({"draw", "--format", "svg", "-o", Path("f.svg"),
                      "--settings", Path("en.lum")},
                     c.extra));
    ASSERT_EQ(r.rc, 0) << what << r.err;
    // Whatever the environment or --lang, the drawing made with en.lum has the English label.
    EXPECT_NE(File("f.svg").find(english_label), std::string::npos) << what;
  }
}

TEST_F(ConsoleCli, ErrorsArePrefixedWithoutCaption) {
  const std::string in = Plot();
  // With env -i there is no locale, so the program's own text and the system error text are both
  // in English.
  Run r = Program({}, {"dxf", in, Path("missing/x.dxf")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err,
            "lumtar-cli: That was a file opening error! cannot create a file "
            "in " +
                Path("missing") + ": No such file or directory\n");
  r = Program({"LANG=de_DE.UTF-8"},
              {"graph", "eot", "--format", "dxf", "-o", Path("missing/g.dxf")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err.rfind("lumtar-cli: Datei kann nicht gespeichert werden! ", 0),
            0u)
      << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  // Neither a caption word nor the "!: " that a caption would leave may appear.
  for (const char* caption : {"LUMTAR", "!: "})
    EXPECT_EQ(r.err.find(caption), std::string::npos) << caption << r.err;
  // The same from every writer of the tool.
  const std::vector<std::vector<std::string>> writers = {
      {"draw", "--format", "svg", "-o", Path("missing/d.svg")},
      {"draw", "--format", "hpgl", "-o", Path("missing/d.plt")},
      {"draw", "--format", "coords", "-o", Path("missing/d.txt")},
      {"graph", "eot", "--format", "svg", "-o", Path("missing/g.svg")},
      {"graph", "eot", "--format", "hpgl", "-o", Path("missing/g.plt")},
  };
  for (const auto& args : writers) {
    // These run in this process, where LC_ALL=C keeps them English.
    r = Cli(args);
    EXPECT_EQ(r.rc, 1) << args[0];
    EXPECT_EQ(r.err,
              "lumtar-cli: Unable to save file! cannot create a file in " +
                  Path("missing") + ": No such file or directory\n")
        << args[0];
  }
  // A failed write must not have created the missing folder.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(ConsoleCli, SuccessIsSilentUnlessVerbose) {
  const std::string in = Plot();
  struct Case {
    std::vector<std::string> args;
    std::string file;
  } const cases[] = {
      {{"draw", "--format", "svg", "-o", Path("a.svg")}, Path("a.svg")},
      {{"draw", "--format", "hpgl", "-o", Path("a.plt")}, Path("a.plt")},
      {{"draw", "--format", "dxf", "-o", Path("a.dxf")}, Path("a.dxf")},
      {{"draw", "--format", "coords", "-o", Path("a.txt")}, Path("a.txt")},
      {{"graph", "eot", "--format", "svg", "-o", Path("g.svg")}, Path("g.svg")},
      {{"graph", "sunpath-rect", "--format", "dxf", "-o", Path("g.dxf")},
       Path("g.dxf")},
      {{"table", "noon", "-o", Path("t.txt")}, Path("t.txt")},
      {{"dxf", in, Path("c.dxf")}, Path("c.dxf")},
  };
  for (const Case& c : cases) {
    Run r = Cli(c.args);
    EXPECT_EQ(r.rc, 0) << c.file << r.err;
    EXPECT_EQ(r.err, "") << c.file;
    EXPECT_EQ(r.out, "") << c.file;
    // remove returns true only if the file existed; deleting it means the verbose run must write
    // it anew for the exists check to pass.
    ASSERT_TRUE(fs::remove(c.file)) << c.file;
    r = Cli(Join(c.args, {"--verbose"}));
    EXPECT_EQ(r.rc, 0) << c.file << r.err;
    // The verbose message names the path exactly as it was given.
    EXPECT_EQ(r.err, "lumtar-cli: File " + c.file + " saved!\n");
    EXPECT_TRUE(fs::exists(c.file)) << c.file;
  }
}

TEST_F(ConsoleCli, EveryCommandTakesLangAndVerbose) {
  const std::string in = Plot();
  {
    platform::ScriptedUi ui;
    // The inner block ends the ScriptedUi's life once the file is written; the file gives
    // "settings check" a valid input.
    ASSERT_TRUE(app::WriteSettingsFile(Path("lum.ini"), model::Model{}, ui));
  }
  const std::vector<std::vector<std::string>> commands = {
      Join(Join({"sun"}, kSite), {"--time", "12:00"}),
      Join({"riseset"}, kSite),
      Join(Join({"azimuth-time"}, kSite), {"--azimuth", "30"}),
      {"dxf", in, Path("c.dxf")},
      {"draw", "--format", "svg", "-o", Path("d.svg")},
      {"settings", "default"},
      {"settings", "show"},
      {"settings", "check", Path("lum.ini")},
      {"table", "eot"},
      {"graph", "eot", "--format", "svg", "-o", Path("g.svg")},
  };
  for (const auto& command : commands) {
    const std::string what = ::testing::PrintToString(command);
    const Run en = Cli(Join(command, {"--lang", "en"}));
    EXPECT_EQ(en.rc, 0) << what << en.err;
    // The --lang=de form with an equals sign must work as well as the two-word form.
    const Run de = Cli(Join(command, {"--lang=de", "--verbose"}));
    EXPECT_EQ(de.rc, 0) << what << de.err;
    for (const char* code : {"fr", "it", "es"}) {
      const Run other = Cli(Join(command, {"--lang", code}));
      EXPECT_EQ(other.rc, 0) << what << code << other.err;
    }
    // "nl" is not one of the five codes, so it is a bad argument with exit 2 and a message listing
    // the allowed ones.
    const Run bad = Cli(Join(command, {"--lang", "nl"}));
    EXPECT_EQ(bad.rc, 2) << what;
    EXPECT_NE(bad.err.find("--lang 'nl': expected en, de, fr, it or es"),
              std::string::npos)
        << what << bad.err;
    // The help of every command names the option.
    const Run help = Cli({command[0], "--help"});
    EXPECT_NE(help.out.find("--lang"), std::string::npos) << what;
    EXPECT_NE(help.out.find("--verbose"), std::string::npos) << what;
  }
  // The language shows where the command writes text of its own.
  const Run en =
      Cli(Join(Join({"sun"}, kSite), {"--time", "12:00", "--lang", "en"}));
  const Run de =
      Cli(Join(Join({"sun"}, kSite), {"--time", "12:00", "--lang", "de"}));
  // sun and table write text of their own, so their English and German outputs must differ.
  EXPECT_NE(en.out, de.out);
  const Run table_en = Cli({"table", "eot", "--lang", "en"});
  const Run table_de = Cli({"table", "eot", "--lang", "de"});
  EXPECT_NE(table_en.out, table_de.out);
}

}  // namespace
}  // namespace lumtar::cli
