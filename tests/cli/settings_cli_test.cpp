/*
 * Runs the settings subcommands through RunCommand, and the options-to-model path through Options,
 * ModelFromOptions and ScriptUi, checking output bytes, exit codes and messages. Each test writes
 * its settings files with app::WriteSettingsFile into its own temporary Folder and lets the
 * command read them back. Results are compared field by field through the app::ModelFields table,
 * so a field added to that table is covered here without changes. Exit code 2 goes with a bad
 * argument and exactly one stderr line, 1 with a file that fails or has errors, and 0 with
 * success.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ansi_text_file.h"
#include "app/model_fields.h"
#include "app/settings_file.h"
#include "cli/commands.h"
#include "cli/model_options.h"
#include "platform/scripted_ui.h"

namespace lumtar::cli {
namespace {

struct CliResult {
  int rc;
  std::string out, err;
};

// Calls RunCommand in-process with string streams, so each call's stdout, stderr and exit code can
// be checked on their own.
CliResult Cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int rc = RunCommand(args, out, err);
  return {rc, out.str(), err.str()};
}

// Owns a fresh directory under the system temp path for one test and deletes it, with all its
// contents, when it goes out of scope.
class Folder {
 public:
  Folder() {
    std::string p =
        (std::filesystem::temp_directory_path() / "lumtar_cli_XXXXXX").string();
    // mkdtemp turns the trailing XXXXXX of the writable buffer into a unique name and creates that
    // directory.
    path_ = mkdtemp(p.data());
  }
  ~Folder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const {
    return (path_ / name).string();
  }

 private:
  std::filesystem::path path_;
};

std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An ASSERT inside a void helper returns only from the helper, so a failed write marks the test
// failed but does not stop the calling test.
void Save(const std::string& file, const model::Model& m) {
  platform::ScriptedUi ui;
  ASSERT_TRUE(app::WriteSettingsFile(file, m, ui));
}

TEST(CliSettings, DefaultIsTheBuiltInDefaultsAsTheProgramWritesThem) {
  const CliResult r = Cli({"settings", "default"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  // The default text is Windows-1252 with CR LF line ends, as the program writes its files, so
  // this date line appears in its single-byte form and no \xC3 byte (which would begin a UTF-8
  // sequence here) may occur anywhere.
  EXPECT_NE(r.out.find("21/03    ( 21. M\xE4rz )\r\n"), std::string::npos);
  EXPECT_EQ(r.out.find("\xC3"), std::string::npos);
  EXPECT_EQ(r.out.substr(0, 6), "2020\r\n");
  // Read back: no message, and every field as in a fresh model.
  platform::ScriptedUi ui;
  model::Model read;
  // Latitude is set away from its default first, so the comparison below proves that reading
  // assigns every field instead of leaving the fresh model untouched.
  read.parameters.Latitude = 1;
  const auto report = app::ReadSettingsLines(
      app::SplitLines(app::DecodeWindows1252(r.out)), "stdout", read, ui);
  EXPECT_TRUE(report.bad_lines.empty());
  EXPECT_TRUE(ui.shown.empty());
  const model::Model defaults;
  for (const app::ModelField& f : app::ModelFields())
    EXPECT_EQ(f.get(read), f.get(defaults)) << f.name;
}

TEST(CliSettings, ShowListsEveryFieldSoThatItCanBeSetAgain) {
  Folder dir;
  model::Model m;
  m.DialKind = 'a';
  m.parameters.Latitude = -33.5;
  m.options.ShowItalianHours = true;
  m.DateLineList = {"01/05 (Mai)"};
  // Derived fields are brought up to date before saving, so the derived values shown match those
  // that UpdateDerivedValues recomputes on the rebuilt model at the end.
  app::UpdateDerivedValues(m);
  Save(dir / "dial.lum", m);
  const CliResult r = Cli({"settings", "show", dir / "dial.lum"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // Every NAME=VALUE line, set on a fresh model, gives the shown model.
  model::Model again;
  std::istringstream lines(r.out);
  std::string line;
  int fields = 0;
  while (std::getline(lines, line)) {
    // Blank lines and lines starting with # are headers; anything from "  # " on is a trailing
    // comment, and the spaces before it are trimmed so the value ends cleanly.
    if (line.empty() || line[0] == '#') continue;
    const std::size_t comment = line.find("  # ");
    std::string assignment = line.substr(0, comment);
    while (!assignment.empty() && assignment.back() == ' ')
      assignment.pop_back();
    const std::size_t eq = assignment.find('=');
    ASSERT_NE(eq, std::string::npos) << line;
    const std::string name = assignment.substr(0, eq);
    const app::ModelField* f = app::FindModelField(name);
    ASSERT_NE(f, nullptr) << name;
    ++fields;
    // Derived fields are listed and counted but not set; they are recomputed at the end. A false
    // return from set means the value was accepted.
    if (f->storage == app::FieldStorage::kDerived) continue;
    EXPECT_FALSE(f->set(again, assignment.substr(eq + 1))) << line;
  }
  // The count of NAME=VALUE lines must equal the size of the field table, so show lists as many
  // fields as the table holds.
  EXPECT_EQ(fields, static_cast<int>(app::ModelFields().size()));
  app::UpdateDerivedValues(again);
  for (const app::ModelField& f : app::ModelFields())
    EXPECT_EQ(f.get(again), f.get(m)) << f.name;
}

TEST(CliSettings, ShowJsonHasEveryFieldWithItsType) {
  Folder dir;
  model::Model m;
  m.parameters.Latitude = -33.5;
  Save(dir / "dial.lum", m);
  // Both --set spellings (a separate value and --set=VALUE) apply on top of the file's settings
  // before the JSON is written.
  const CliResult r = Cli({"settings", "show", dir / "dial.lum", "--json",
                           "--set", "DialKind=z", "--set=CylinderVariant=2"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The trailing comma in each pattern shows that the field is not the last one. Strings are
  // quoted, numbers and booleans bare, and the date list is a JSON array whose text is UTF-8,
  // unlike the Windows-1252 of the settings file.
  EXPECT_NE(r.out.find("\"Latitude\": -33.5,"), std::string::npos);
  EXPECT_NE(r.out.find("\"DialKind\": \"z\","), std::string::npos);
  EXPECT_NE(r.out.find("\"CylinderVariant\": 2,"), std::string::npos);
  EXPECT_NE(r.out.find("\"ColourRoleBlock\": 36,"), std::string::npos);
  EXPECT_NE(r.out.find("\"ShowHourLines\": true,"), std::string::npos);
  EXPECT_NE(r.out.find("\"DateLineList\": [\"21/03    ( 21. M\xC3\xA4rz )\", "),
            std::string::npos);
  for (const app::ModelField& f : app::ModelFields())
    EXPECT_NE(r.out.find("\"" + std::string(f.name) + "\": "),
              std::string::npos)
        << f.name;
}

TEST(CliSettings, BadSetIsOneLineWithExitCode2) {
  struct {
    std::vector<std::string> args;
    const char* message;
  } const cases[] = {
      {{"settings", "show", "--set", "Latitude=95"},
       "lumtar-cli: --set Latitude=95: expected a number in [-90, 90]\n"},
      {{"settings", "show", "--set", "Lattitude=5"},
       "lumtar-cli: --set Lattitude=5: unknown field 'Lattitude'\n"},
      {{"settings", "show", "--set", "Latitude"},
       "lumtar-cli: --set 'Latitude': expected NAME=VALUE\n"},
      {{"settings", "show", "--set", "UmbrellaFlag=1", "--set", "DialKind=q"},
       "lumtar-cli: --set: UmbrellaFlag = 1 needs DialKind h, i or v (the "
       "umbrella plane)\n"},
      {{"settings", "check"}, "lumtar-cli: settings check: FILE is required\n"},
  };
  for (const auto& c : cases) {
    const CliResult r = Cli(c.args);
    EXPECT_EQ(r.rc, 2) << c.message;
    EXPECT_EQ(r.err, c.message);
    // A refused argument writes nothing to stdout; the whole diagnosis is the single stderr line.
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

TEST(CliSettings, CheckPrintsTheMessagesAndNeverWrites) {
  Folder dir;
  Save(dir / "lum.ini", model::Model{});
  CliResult r = Cli({"settings", "check", dir / "lum.ini"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(r.out.empty()) << r.out;

  // Line 1 (0-based) with a latitude of 100, and an unknown kind.
  auto text = Bytes(dir / "lum.ini");
  text.replace(text.find(" 47.251315;"), 11, "100;");
  text.replace(text.find("\r\nv\r\n"), 5, "\r\nx\r\n");
  // The same damaged bytes are checked under two names, since only the name lum.ini leads to the
  // correction question.
  for (const std::string name : {"lum.ini", "dial.lum"}) {
    std::ofstream(dir / name, std::ios::binary) << text;
    r = Cli({"settings", "check", dir / name, "--lang", "en"});
    EXPECT_EQ(r.rc, 1) << name;
    // The error lines keep their German text even with --lang en; only the correction question
    // follows the language given.
    std::string expected =
        "LUMTAR.EXE - Error!: In Line 1:100 : INI-Datei ist fehlerhaft!\n"
        "LUMTAR.EXE - Error!: In Line 10:x : INI-Datei ist fehlerhaft!\n";
    // Only lum.ini is offered a correction, and the answer is No. The
    // question speaks the command's language, not the file's (German).
    if (name == "lum.ini")
      expected += "LUMTAR.EXE - Problem!: " + (dir / name) +
                  " : line 2 File contains errors and will be corrected now. "
                  "Can that be done now?\n";
    EXPECT_EQ(r.out, expected) << name;
    r = Cli({"settings", "check", dir / name, "--lang", "de"});
    EXPECT_EQ(
        r.out.find("Die Datei enth\xC3\xA4lt Fehler") != std::string::npos,
        name == "lum.ini")
        << r.out;
    // The answer No leaves the file byte for byte as it was, and no backup is created, as the
    // check after the loop confirms.
    EXPECT_EQ(Bytes(dir / name), text) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "lum_ini.bak"));

  // A missing lum.ini is not created.
  r = Cli({"settings", "check", dir / "sub" + "/lum.ini"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out.rfind("LUMTAR.EXE - Question: ", 0), 0u) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "sub"));
}

TEST(CliSettings, ShowOfADamagedFileFails) {
  Folder dir;
  // A header year and one empty section parse without a settings block, so show fails with exit
  // code 1 and an empty stdout.
  std::ofstream(dir / "bad.lum", std::ios::binary) << "2020\r\n[Farben]\r\n";
  const CliResult r = Cli({"settings", "show", dir / "bad.lum"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("gives no settings"), std::string::npos);
}

TEST(ModelOptions, SettingsFileThenOverrides) {
  Folder dir;
  model::Model m;
  m.parameters.Year = 1999;
  m.parameters.Latitude = 12.5;
  Save(dir / "dial.lum", m);
  // The file is read first and each --set is applied over it in order: Year keeps the file's value
  // while Latitude and DialKind take the --set values.
  const Options o({"--settings", dir / "dial.lum", "--set", "Latitude=50",
                   "--set", "DialKind=w"},
                  kModelValuedOptions, {}, kModelRepeatedOptions);
  std::ostringstream err;
  const model::Model got = ModelFromOptions(o, err, Console{});
  EXPECT_EQ(got.parameters.Year, 1999);
  EXPECT_EQ(got.parameters.Latitude, 50);
  EXPECT_EQ(got.DialKind, 'w');
  EXPECT_EQ(got.ColourRoleBlock, 84);
  EXPECT_TRUE(err.str().empty());

  const Options missing({"--settings", dir / "none.lum"}, kModelValuedOptions,
                        {}, kModelRepeatedOptions);
  // A --settings file that cannot be read throws ArgumentError from ModelFromOptions, rather than
  // falling back to the defaults.
  EXPECT_THROW(ModelFromOptions(missing, err, Console{}), ArgumentError);
  // Without --settings: the built-in defaults.
  const Options none({}, kModelValuedOptions, {}, kModelRepeatedOptions);
  EXPECT_EQ(ModelFromOptions(none, err, Console{}).parameters.Latitude,
            model::DialParameters{}.Latitude);
}

TEST(ModelOptions, LanguageOfTheFileOrElseOfTheConsole) {
  Folder dir;
  model::Model english;
  english.Language = texts::Language::kEnglish;
  Save(dir / "en.lum", english);
  model::Model german;
  german.Language = texts::Language::kGerman;
  Save(dir / "de.lum", german);
  const Console de{texts::Language::kGerman, false};
  const Console en{texts::Language::kEnglish, false};
  struct Case {
    std::vector<std::string> args;
    Console console;
    texts::Language expected;
  } const cases[] = {
      // The built-in defaults speak the console's language.
      {{}, en, texts::Language::kEnglish},
      {{}, de, texts::Language::kGerman},
      // A file keeps its own.
      {{"--settings", dir / "en.lum"}, de, texts::Language::kEnglish},
      {{"--settings", dir / "de.lum"}, en, texts::Language::kGerman},
      // --set has the last word.
      {{"--set", "Language=en"}, de, texts::Language::kEnglish},
      {{"--settings", dir / "en.lum", "--set", "Language=de"},
       en,
       texts::Language::kGerman},
  };
  for (const Case& c : cases) {
    const Options o(c.args, kModelValuedOptions, {}, kModelRepeatedOptions);
    std::ostringstream err;
    // On failure the message names the case by its argument count and the console language as a
    // number.
    EXPECT_EQ(ModelFromOptions(o, err, c.console).Language, c.expected)
        << c.args.size() << " " << static_cast<int>(c.console.language);
  }
}

// The Habermel dial's gnomon and diameter stay in step: the later of the
// two given wins, the diameter follows a gnomon given alone, and a gnomon
// too long for the 200 mm disc is shortened with the page's warning. At
// 47.25 N, dial II: D = 15 + 2 h tan(66.19) = 15 + 4.5385 h.
TEST(ModelOptions, HabermelGnomonAndDiameterStayInStep) {
  struct Case {
    std::vector<std::string> set;
    double gnomon, diameter;
    bool warned;
  } const cases[] = {
      {{"HabermelGnomon=30"}, 30, 151.0, false},
      {{"HabermelDiameter=150"}, 29.8, 150, false},
      {{"HabermelGnomon=30", "HabermelDiameter=150"}, 29.8, 150, false},
      {{"HabermelDiameter=150", "HabermelGnomon=30"}, 30, 151.0, false},
      {{"HabermelGnomon=95"}, 40.8, 199.9, true},
  };
  for (const Case& c : cases) {
    // Each case starts from DialKind q and AltitudeVariant 2 and then adds its own --set values in
    // the order given, so the later of gnomon and diameter decides. For example, a diameter of 150
    // gives a gnomon of (150 - 15) / 4.5385, about 29.75, within 0.1 of 29.8.
    std::vector<std::string> args = {"--set", "DialKind=q", "--set",
                                     "AltitudeVariant=2"};
    for (const std::string& s : c.set) args.insert(args.end(), {"--set", s});
    const Options o(args, kModelValuedOptions, {}, kModelRepeatedOptions);
    std::ostringstream err;
    const model::Model m = ModelFromOptions(o, err, Console{});
    EXPECT_NEAR(m.parameters.HabermelGnomon, c.gnomon, 0.1) << c.set[0];
    EXPECT_NEAR(m.parameters.HabermelDiameter, c.diameter, 0.1) << c.set[0];
    // The shortening is seen only through its warning on err, which mentions "200 mm".
    EXPECT_EQ(err.str().find("200 mm") != std::string::npos, c.warned)
        << c.set[0] << ": " << err.str();
  }
}

TEST(ModelOptions, RepeatedOptionsKeepTheirOrderOthersStayUnique) {
  // Options takes the arguments, the options that take a value, an empty list and the repeatable
  // options. A repeatable option gathers its values in order from both spellings, while a
  // single-value option given twice throws ArgumentError.
  const Options o({"--set", "a=1", "--x", "5", "--set=b=2"}, {"x"}, {},
                  {"set"});
  EXPECT_EQ(o.GetAll("set"), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(o.Get("x").value_or(""), "5");
  EXPECT_THROW(Options({"--x", "1", "--x", "2"}, {"x"}, {}, {"set"}),
               ArgumentError);
}

TEST(ScriptUi, QuestionsAreAnsweredNo) {
  std::ostringstream out;
  // In script form every question is answered in the negative: No for Yes/No and Cancel for
  // OK/Cancel.
  ScriptUi ui(out, Console{}, ScriptUi::Form::kListing);
  EXPECT_EQ(ui.Message(platform::Caption::kQuestion, "Create?\r\nNow?",
                       platform::Buttons::kYesNo),
            platform::Answer::kNo);
  EXPECT_EQ(
      ui.Message(platform::Caption::kError, "x", platform::Buttons::kOkCancel),
      platform::Answer::kCancel);
  // Each message becomes one line "LUMTAR.EXE - <caption>: <text>", with the CR LF inside the text
  // replaced by a space.
  EXPECT_EQ(out.str(),
            "LUMTAR.EXE - Question: Create? Now?\nLUMTAR.EXE - Error!: x\n");
  EXPECT_EQ(ui.messages(), 2);
}

}  // namespace
}  // namespace lumtar::cli
