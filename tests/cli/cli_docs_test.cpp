/*
 * Tests the documentation built from the command help texts: the overview and each command's help,
 * the parsing of a help's usage and option lines into a CommandSyntax, the generated bash
 * completion script and the generated man page. Texts() collects the help once, and every test
 * reads from that shared result; HelpOf picks one command's text out of it. The completion test
 * writes the script and two empty files into a fresh temporary folder and runs bash through popen,
 * one command line per case. The man page tests check every control line against the man macros
 * and, when groff is installed, render the page and require no warnings.
 */
#include "cli/cli_docs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"

namespace lumtar::cli {
namespace {

// A function-local static, so CollectHelpTexts runs once, on the first call, and every test after
// that shares its result.
const HelpTexts& Texts() {
  static const HelpTexts texts = CollectHelpTexts();
  return texts;
}

// Linear search over the name/help pairs; on a miss it records a non-fatal failure and returns a
// static empty string, so the caller goes on and parses an empty help.
const std::string& HelpOf(const std::string& command) {
  for (const auto& [name, help] : Texts().commands)
    if (name == command) return help;
  static const std::string none;
  ADD_FAILURE() << "no command " << command;
  return none;
}

TEST(CliDocs, EveryCommandOfTheOverviewHasItsHelp) {
  const std::vector<std::string> expected = {
      "sun",   "riseset", "azimuth-time", "dxf",     "draw",  "settings",
      "table", "graph",   "map",          "horizon", "verify"};
  // A vector comparison, so the overview must list the commands in exactly this order, not just
  // contain them.
  EXPECT_EQ(CommandNames(Texts().overview), expected);
  // ASSERT rather than EXPECT: with a different count the per-command checks below would not be
  // comparing the same set.
  ASSERT_EQ(Texts().commands.size(), expected.size());
  for (const auto& [name, help] : Texts().commands)
    EXPECT_EQ(help.rfind("usage: lumtar-cli " + name, 0), 0u) << help;
  EXPECT_EQ(CommandSummary(Texts().overview, "verify"),
            "check a dial's coordinate list against the shadows of a 3-D "
            "model of the dial for the real sun");
  // The settings field names must include GnomonHeight; the completion test below expects "--set
  // GnomonH" to complete to "GnomonHeight=".
  EXPECT_NE(
      std::find(Texts().fields.begin(), Texts().fields.end(), "GnomonHeight"),
      Texts().fields.end());
}

// A help text of the shapes the commands use: usage lines, a placeholder
// with its names listed below it, an option table with a value column.
TEST(CliDocs, ParsesUsageAndOptionLists) {
  // Expected results: "[--mode a|b-c]" splits at "|" into two values; "--count N" has a value
  // column but lists none, so its value list is empty; "-o FILE" and "--list FILE.csv" are file
  // options; the KIND rows give the words "first" and "second", and the continuation line adds
  // none; IN.txt makes the command take files. The mentions of --quiet and --mode inside
  // descriptions must not give --quiet a value entry or change --mode's values.
  const std::string help =
      "usage: lumtar-cli thing KIND IN.txt [--mode a|b-c] [-o FILE]\n"
      "                        [--set NAME=VALUE ...] [--quiet]\n"
      "  KIND      first   the first kind\n"
      "                    and more about it\n"
      "            second  the second\n"
      "  --mode M  how (default a)\n"
      "  --count N number of things, see --quiet\n"
      "  --quiet   says nothing; --mode  with two blanks is a column\n"
      "  --list FILE.csv  a file\n";
  const CommandSyntax s = ParseCommandHelp("thing", help);
  EXPECT_EQ(s.options, (std::set<std::string>{"--mode", "-o", "--set",
                                              "--quiet", "--count", "--list"}));
  EXPECT_EQ(s.values.at("--mode"), (std::vector<std::string>{"a", "b-c"}));
  EXPECT_TRUE(s.values.at("--count").empty());
  // "--set NAME=VALUE" takes a value, so it has an entry even though no list of values is given.
  EXPECT_TRUE(s.values.count("--set"));
  // A switch with no value column gets no entry at all, unlike --count, which gets an empty one.
  EXPECT_FALSE(s.values.count("--quiet"));
  EXPECT_EQ(s.file_options, (std::set<std::string>{"-o", "--list"}));
  EXPECT_EQ(s.words, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(s.takes_files);
}

TEST(CliDocs, TheCommandsArgumentsFromTheirHelp) {
  const CommandSyntax draw = ParseCommandHelp("draw", HelpOf("draw"));
  EXPECT_EQ(
      draw.values.at("--format"),
      (std::vector<std::string>{"svg", "pdf", "png", "hpgl", "dxf", "coords"}));
  EXPECT_EQ(draw.values.at("--lang"),
            (std::vector<std::string>{"en", "de", "fr", "it", "es"}));
  EXPECT_EQ(draw.file_options,
            (std::set<std::string>{"-o", "--settings", "--horizon"}));
  // --verbose is a switch, so it has no value entry.
  EXPECT_FALSE(draw.values.count("--verbose"));
  EXPECT_TRUE(draw.words.empty());
  // draw reads no positional file; its files come only through -o, --settings and --horizon.
  EXPECT_FALSE(draw.takes_files);

  EXPECT_EQ(
      ParseCommandHelp("table", HelpOf("table")).words,
      (std::vector<std::string>{"eot", "eot-longitude", "declination", "noon",
                                "month", "halfyear", "symmetric"}));
  EXPECT_EQ(ParseCommandHelp("graph", HelpOf("graph")).words,
            (std::vector<std::string>{"eot", "sunpath-rect", "sunpath-polar"}));
  const CommandSyntax settings =
      ParseCommandHelp("settings", HelpOf("settings"));
  EXPECT_EQ(settings.words,
            (std::vector<std::string>{"default", "show", "check"}));
  // settings takes a file after its word, as "settings check FILE" and "settings show FILE" do in
  // the other tests.
  EXPECT_TRUE(settings.takes_files);
  EXPECT_TRUE(ParseCommandHelp("dxf", HelpOf("dxf")).takes_files);
  EXPECT_TRUE(ParseCommandHelp("horizon", HelpOf("horizon")).takes_files);
  EXPECT_EQ(ParseCommandHelp("sun", HelpOf("sun")).values.at("--kind"),
            (std::vector<std::string>{"zone", "mean", "apparent"}));
}

// Each option a help text names is one its command takes: with an unknown
// option after it, the command stops at that one (and so does nothing).
TEST(CliDocs, EveryOptionOfAHelpTextIsAccepted) {
  // For every option of every command, the option is followed by "--not-an-option"; a run that
  // fails on the option itself instead would give a different message.
  for (const auto& [name, help] : Texts().commands) {
    const CommandSyntax s = ParseCommandHelp(name, help);
    for (const auto& option : s.options) {
      std::vector<std::string> args = {name};
      // settings gets its "show" word first, so the run reaches the option under test.
      if (name == "settings") args.push_back("show");
      args.push_back(option);
      // An option that takes a value gets a dummy path, so "--not-an-option" is read as the next
      // option and not as that value.
      if (s.values.count(option)) args.push_back("/nonexistent/x");
      args.push_back("--not-an-option");
      std::ostringstream out, err;
      // Exit code 2 is the bad-argument code, as the CliArguments test also requires.
      EXPECT_EQ(RunCommand(args, out, err), 2) << name << " " << option;
      EXPECT_NE(err.str().find("unknown option --not-an-option"),
                std::string::npos)
          << name << " " << option << ": " << err.str();
    }
  }
}

// Captures only the command's stdout; callers add 2>&1 themselves. It reads 4096-byte blocks until
// fread returns 0 and ignores the exit status. A failed popen gives a marker text that matches no
// expected output.
std::string RunShell(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return "(popen failed)";
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
    out.append(buf, n);
  pclose(p);
  return out;
}

// A uniquely named temporary folder made by mkdtemp; if mkdtemp fails, path_ stays empty, which
// the completion test asserts against. The destructor removes the folder with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumtar_docs_XXXXXX")
            .string();
    // mkdtemp replaces the six X characters in place, so it needs the string's writable buffer
    // (non-const data() since C++17).
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and a destructor
    // must not throw.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(CliDocs, BashCompletesCommandsOptionsValuesAndFiles) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const auto script = dir.path() / "lumtar-cli.bash";
  // The temporary ofstream is flushed and closed at the end of this statement, so the script is
  // complete before bash sources it.
  std::ofstream(script) << BashCompletion(Texts());
  // Empty files that the file-name cases complete to, e.g. "di" giving both dial.svg and dial.txt.
  std::ofstream(dir.path() / "dial.svg") << "";
  std::ofstream(dir.path() / "dial.txt") << "";
  struct {
    const char* words;  // the command line, the last word being completed
    // The candidates sorted and joined by single blanks; empty where nothing is offered, as after
    // --lat, after a table word that is already given, or for an unknown command.
    const char* expected;
  } const cases[] = {
      {"lumtar-cli dr", "draw"},
      {"lumtar-cli --v", "--version"},
      {"lumtar-cli sun --l", "--lang --lat --lon"},
      {"lumtar-cli draw --format \"\"", "coords dxf hpgl pdf png svg"},
      {"lumtar-cli draw --format png --d", "--dpi"},
      {"lumtar-cli graph eot --format p", "pdf png"},
      {"lumtar-cli draw --format svg -o di", "dial.svg dial.txt"},
      {"lumtar-cli draw --set GnomonH", "GnomonHeight="},
      {"lumtar-cli draw --lat \"\"", ""},
      {"lumtar-cli riseset --twilight c", "civil"},
      {"lumtar-cli table \"\"",
       "declination eot eot-longitude halfyear month noon symmetric"},
      {"lumtar-cli table --month 3 e", "eot eot-longitude"},
      {"lumtar-cli table eot \"\"", ""},
      {"lumtar-cli graph sunpath-r", "sunpath-rect"},
      {"lumtar-cli settings s", "show"},
      {"lumtar-cli settings show dial.t", "dial.txt"},
      {"lumtar-cli dxf dial.s", "dial.svg"},
      {"lumtar-cli horizon --pedestal 10 dial.t", "dial.txt"},
      {"lumtar-cli verify --tol", "--tolerance"},
      {"lumtar-cli nosuch --l", ""},
  };
  for (const auto& c : cases) {
    // The shell runs in the folder, so the script and files are found by relative names. Inside
    // the single-quoted bash program, a case's \"\" becomes an empty last word. For example,
    // "lumtar-cli table \"\"" gives three words, COMP_CWORD 2, and _lumtar_cli fills COMPREPLY,
    // which is printed one word per line, sorted and joined by blanks. 2>&1 makes any bash error
    // show up in the compared text.
    const std::string command =
        "cd '" + dir.path().string() +
        "' && bash -c 'source lumtar-cli.bash; COMP_WORDS=(" +
        std::string(c.words) +
        "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _lumtar_cli; "
        "printf \"%s\\n\" \"${COMPREPLY[@]}\" | sort | tr \"\\n\" \" \"' "
        "2>&1";
    std::string got = RunShell(command);
    while (!got.empty() && got.back() == ' ') got.pop_back();
    // Trailing blanks left by tr were stripped just above, so the expected texts carry none.
    EXPECT_EQ(got, c.expected) << c.words;
  }
}

TEST(CliDocs, ManPageHoldsEveryCommandAndOption) {
  // The version string goes into the .TH title line, as the next check shows.
  const std::string page = ManPage(Texts(), "8.1");
  // Hyphens in roff text are written as \- so they print as ASCII hyphen-minus, hence LUMTAR\-CLI.
  EXPECT_EQ(page.rfind(".TH LUMTAR\\-CLI 1 \"\" \"Lumtar 8.1\"", 0), 0u);
  // Puts a backslash before each hyphen. The index moves on by 2 to step past both the inserted
  // backslash and the hyphen, so "--lat" becomes "\-\-lat" and not an endless insertion.
  auto roff = [](std::string s) {
    for (std::size_t i = 0; (i = s.find('-', i)) != std::string::npos; i += 2)
      s.insert(i, "\\");
    return s;
  };
  for (const auto& [name, help] : Texts().commands) {
    // Each command is the title line of its own .SS subsection.
    EXPECT_NE(page.find(".SS " + roff(name) + "\n"), std::string::npos) << name;
    for (const auto& option : ParseCommandHelp(name, help).options)
      EXPECT_NE(page.find(roff(option)), std::string::npos) << option;
  }
  // Every control line is a request of the man macros: no text line of a
  // help starts with "." or "'".
  const std::set<std::string> requests = {".TH", ".SH", ".SS", ".PP", ".RS",
                                          ".RE", ".nf", ".fi", ".B",  ".I",
                                          ".RI", ".BR", ".br"};
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
      // The request name runs up to the first blank; a line without a blank (".PP") has find
      // return npos, and substr takes the whole line.
      EXPECT_TRUE(requests.count(line.substr(0, line.find(' ')))) << line;
    }
  }
}

TEST(CliDocs, ManPageRendersWithoutWarnings) {
  // "command -v" prints groff's path only when it is found, so empty output means it is not
  // installed.
  if (RunShell("command -v groff").empty())
    GTEST_SKIP() << "groff is not installed";
  TempDir dir;
  const auto file = dir.path() / "lumtar-cli.1";
  std::ofstream(file) << ManPage(Texts(), "8.1");
  const std::string warnings = RunShell(
      "LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z '" + file.string() + "' 2>&1");
  EXPECT_EQ(warnings, "");
  const std::string text = RunShell(
      "LC_ALL=C.UTF-8 MANWIDTH=80 groff -man "
      "-Tutf8 -P-c '" +
      file.string() + "' 2>&1");
  // In the rendered text the escaped hyphens print as plain "-", and the draw usage shows its
  // --format values joined by "|".
  EXPECT_NE(text.find("--format svg|pdf|png|hpgl|dxf|coords"),
            std::string::npos);
}

}  // namespace
}  // namespace lumtar::cli
