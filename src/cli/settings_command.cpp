/*
 * Runs the "settings" command, which prints or checks the model that the built-in defaults or a
 * settings file give. RunSettingsCommand picks default, show or check by the first word and hands
 * the rest to that subcommand, which reads its options, fills a model and prints it. Show and
 * Check first take the FILE word out of the arguments with TakeFile and only then parse what is
 * left with Options, which takes no names. The subcommand writes into a string buffer that reaches
 * `out` only when it returns normally, so an ArgumentError thrown part way leaves stdout empty and
 * gives exit 2.
 */
#include "cli/settings_command.h"

#include <sstream>

#include "app/ansi_text_file.h"
#include "app/dial_families.h"
#include "app/model_fields.h"
#include "app/settings_file.h"
#include "cli/json.h"
#include "cli/model_options.h"
#include "cli/options.h"

namespace lumtar::cli {
namespace {

// Printed on stdout for --help, after the untranslated-help note and before the console options'
// help; printed alone on stderr when the subcommand is missing or unknown.
const char kHelp[] =
    "usage: lumtar-cli settings default\n"
    "       lumtar-cli settings show [FILE] [--json] [--set NAME=VALUE ...]\n"
    "       lumtar-cli settings check FILE\n"
    "       (each also takes [--lang en|de|fr|it|es] [--verbose])\n"
    "  default  the built-in defaults as a settings file (Windows-1252,\n"
    "           CR LF) on stdout: lumtar-cli settings default > lum.ini\n"
    "  show     the model that FILE (a lum.ini or a construction data file,\n"
    "           default: the built-in defaults) gives, every field by its\n"
    "           name as NAME=VALUE, with --set overrides; the reader's\n"
    "           messages go to stderr\n"
    "  check    the messages that reading FILE gives, one per line with\n"
    "           its caption; exit 1 when there is any, 0 when it is clean\n"
    "The file is never written; a question of the reader is answered No.\n"
    "default and show without FILE give the built-in defaults as they are\n"
    "(German); --lang changes the messages and captions only.\n"
    "  --json            show: one JSON object\n"
    "  --set NAME=VALUE  show: set one field of the model (repeatable), e.g.\n"
    "                    --set Latitude=50.1 --set DialKind=h\n";

// Takes `flags` by value and adds the console switches that every command shares, so Show can
// accept its own --json next to them.
std::set<std::string> WithConsoleFlags(std::set<std::string> flags) {
  flags.insert(kConsoleFlags.begin(), kConsoleFlags.end());
  return flags;
}

// The leading FILE argument (a word that is not an option), if any.
// The settings file named among the options: the one word that is not an
// option or an option's value, or the word after "--" whatever it looks
// like. The options are left in `args`.
std::optional<std::string> TakeFile(std::vector<std::string>& args) {
  // The FILE word is found by skipping each option's value, so every valued option that show or
  // check may get must be listed here, the repeated --set included; otherwise a value such as
  // "Latitude=50.1" would be taken as the file name.
  std::set<std::string> takes_value = kConsoleValuedOptions;
  takes_value.insert(kModelRepeatedOptions.begin(),
                     kModelRepeatedOptions.end());
  std::optional<std::string> file;
  // Leaves only option words in `args` for the Options parse that follows; a second non-option
  // word throws an ArgumentError naming the "settings file".
  args = SplitNameFromOptions(args, takes_value, "settings file", file);
  return file;
}

// Writes the settings lines of a default-constructed model, joined with CR LF and encoded as
// Windows-1252; whatever the writer reports goes to `err` through the UI.
int Default(const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err) {
  // Default takes no name; the options are parsed only to refuse unknown ones and to choose the
  // console.
  const Options o(args, kConsoleValuedOptions, kConsoleFlags);
  const model::Model model;
  ScriptUi ui(err, ConsoleFromOptions(o));
  out << app::EncodeWindows1252(
      app::JoinCrLf(app::WriteSettingsLines(model, ui)));
  return 0;
}

// Reals, integers, colours and flags are written unquoted, exactly as get() gives them, so their
// text must already be a JSON value. Digits, dial kinds and languages become quoted strings. The
// date lines are built from m.DateLineList as an array of strings, not from get().
std::string JsonValue(const app::ModelField& f, const model::Model& m) {
  switch (f.kind) {
    case app::FieldKind::kReal:
    case app::FieldKind::kInteger:
    case app::FieldKind::kColour:
    case app::FieldKind::kFlag:
      return f.get(m);
    case app::FieldKind::kDigit:
    case app::FieldKind::kKind:
    case app::FieldKind::kLanguage:
      return JsonQuote(f.get(m));
    case app::FieldKind::kDateLines: {
      std::string list = "[";
      for (const std::string& entry : m.DateLineList) {
        // The list holds only "[" until the first entry is added, so a comma goes before every
        // entry but the first: entries a and b give ["a", "b"].
        if (list.size() > 1) list += ", ";
        list += JsonQuote(entry);
      }
      return list + "]";
    }
  }
  // Reached only for a kind outside the enumerators, which is then written as JSON null.
  return "null";
}

// Builds the trailing note of a show line. Numeric kinds get their range, except derived fields. A
// dial kind gets its letter set and a language gets its two choices. Then comes the storage word,
// if any, after ", ". A derived real therefore gives just "derived".
std::string Note(const app::ModelField& f) {
  std::string note;
  switch (f.kind) {
    case app::FieldKind::kReal:
    case app::FieldKind::kInteger:
    case app::FieldKind::kDigit:
    case app::FieldKind::kColour:
      if (f.storage != app::FieldStorage::kDerived)
        note = app::RangeText(f.range);
      break;
    case app::FieldKind::kKind:
      note = "one of " + app::DialKindLetters();
      break;
    case app::FieldKind::kLanguage:
      note = "de or en";
      break;
    case app::FieldKind::kFlag:
    case app::FieldKind::kDateLines:
      break;
  }
  // A stored field adds nothing here; a field that is not kept in the file, or is derived, adds
  // its word.
  const char* storage = f.storage == app::FieldStorage::kNotStored
                            ? "not kept in the file"
                        : f.storage == app::FieldStorage::kDerived ? "derived"
                                                                   : nullptr;
  if (storage != nullptr)
    note += (note.empty() ? "" : ", ") + std::string(storage);
  return note;
}

// Starts from the built-in defaults, overlays FILE if one is given, then applies the --set values,
// so --set overrides the file. Prints either one JSON object or NAME=VALUE lines grouped under
// record headings.
int Show(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> file = TakeFile(args);
  const Options o(args, kConsoleValuedOptions, WithConsoleFlags({"json"}),
                  kModelRepeatedOptions);
  const Console console = ConsoleFromOptions(o);
  model::Model model;
  if (file) {
    ScriptUi ui(err, console);
    // The reader's messages go to stderr through `ui`. Any status other than kRead ends show with
    // 1 before anything is written to the output buffer.
    const app::SettingsReadReport report =
        app::ReadSettingsFile(*file, app::SettingsSourceOf(*file), model, ui,
                              true, true, console.language);
    if (report.status != app::SettingsReadStatus::kRead) {
      err << "lumtar-cli: '" << *file << "' gives no settings\n";
      return 1;
    }
  }
  ScriptUi set_ui(err, console);
  // Applied after the file, so each --set replaces the file's value for its field.
  ApplySetOptions(o.GetAll("set"), model, set_ui);
  if (o.Has("json")) {
    // Gives every field of ModelFields() in that order as a name: value pair, with commas after
    // the first; the JSON form carries no range notes.
    std::string json = "{";
    for (const app::ModelField& f : app::ModelFields()) {
      if (json.size() > 1) json += ", ";
      json += JsonQuote(f.name) + ": " + JsonValue(f, model);
    }
    out << json << "}\n";
    return 0;
  }
  // Starts empty, and a "# record" heading is written whenever a field's record differs from the
  // one before it.
  std::string_view record;
  for (const app::ModelField& f : app::ModelFields()) {
    if (f.record != record) {
      record = f.record;
      out << "# " << record << "\n";
    }
    std::string line = std::string(f.name) + "=" + f.get(model);
    const std::string note = Note(f);
    if (!note.empty()) {
      // Pads NAME=VALUE to 34 columns so the notes line up: "Latitude=50.1" (13 characters) gets
      // 21 spaces before "  # ...". A longer line keeps its length and the note simply follows it.
      if (line.size() < 34) line.resize(34, ' ');
      line += "  # " + note;
    }
    out << line << "\n";
  }
  return 0;
}

// Reads FILE with a listing-form UI on `out`, so each message of the reader is printed on stdout
// with its caption; the number of messages gives the exit status.
int Check(std::vector<std::string> args, std::ostream& out) {
  const std::optional<std::string> file = TakeFile(args);
  const Options o(args, kConsoleValuedOptions, kConsoleFlags);
  // Tested after the options are parsed, so an unknown option is reported before a missing FILE.
  if (!file) throw ArgumentError("settings check: FILE is required");
  model::Model model;
  const Console console = ConsoleFromOptions(o);
  ScriptUi ui(out, console, ScriptUi::Form::kListing);
  app::ReadSettingsFile(*file, app::SettingsSourceOf(*file), model, ui, true,
                        true, console.language);
  return ui.messages() > 0 ? 1 : 0;
}

}  // namespace

int RunSettingsCommand(const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err) {
  // Tested before anything is parsed, so help is given with status 0 even when the other arguments
  // are wrong.
  if (AsksForHelp(args)) {
    out << UntranslatedHelpNote(HelpLanguage(args)) << kHelp
        << kConsoleOptionsHelp;
    return 0;
  }
  // Without a subcommand, the usage goes to stderr with 2, the status that every argument error
  // gives.
  if (args.empty()) {
    err << kHelp;
    return 2;
  }
  const std::string& sub = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Holds the subcommand's output back until it returns, so an ArgumentError thrown midway leaves
  // stdout empty.
  std::ostringstream buffer;
  try {
    int rc;
    if (sub == "default") {
      rc = Default(rest, buffer, err);
    } else if (sub == "show") {
      rc = Show(rest, buffer, err);
    } else if (sub == "check") {
      rc = Check(rest, buffer);
    } else {
      err << "lumtar-cli: unknown settings command '" << sub << "'\n" << kHelp;
      return 2;
    }
    // Also copied when rc is 1, which is how check's message listing reaches stdout.
    out << buffer.str();
    return rc;
  } catch (const ArgumentError& e) {
    err << "lumtar-cli: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace lumtar::cli
