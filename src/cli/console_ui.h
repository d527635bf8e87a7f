#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "platform/ui.h"
#include "texts/language.h"

namespace lumtar::cli {

// How lumtar-cli talks on the console: the language of its messages and
// notes, and whether it says what it did when all went well.
struct Console {
  texts::Language language = texts::Language::kEnglish;
  bool verbose = false;
};

// The options every command takes: "--lang en|de|fr|it|es" and
// "--verbose". Pass these to Options, then read them with
// ConsoleFromOptions.
inline const std::set<std::string> kConsoleValuedOptions = {"lang"};
inline const std::set<std::string> kConsoleFlags = {"verbose"};
inline constexpr char kConsoleOptionsHelp[] =
    "  --lang en|de|fr|it|es  language of messages, notes and drawings\n"
    "                    (default: that of LC_ALL, else LC_MESSAGES, else\n"
    "                    LANG when it starts with de, fr, it or es,\n"
    "                    otherwise English)\n"
    "  --verbose         also say what was done (\"File ... saved!\"); "
    "without\n"
    "                    it a command that succeeds prints no message\n";

// The language of the environment: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty decides; German, French, Italian or
// Spanish when it starts with "de", "fr", "it" or "es", English otherwise
// (and when none is set).
texts::Language LanguageOfEnvironment(const char* lc_all,
                                      const char* lc_messages,
                                      const char* lang);
// The same for this process's environment.
texts::Language LanguageOfEnvironment();

// The language of a --help text: that of a valid "--lang X" or
// "--lang=X" among `args`, else the environment's.
texts::Language HelpLanguage(const std::vector<std::string>& args);

// The line that heads a command's help where it is not translated into
// `language` yet: it says so in that language. Empty for English.
std::string_view UntranslatedHelpNote(texts::Language language);

// --lang when given (en, de, fr, it or es, else an ArgumentError), otherwise
// the environment's language; --verbose.
Console ConsoleFromOptions(const Options& options);

// A message text on one line: its line breaks become single spaces and
// the padding around and inside it goes; any other control character
// becomes "?", and a text past kMaxConsoleMessage bytes is cut ("...").
inline constexpr std::size_t kMaxConsoleMessage = 1000;
std::string ConsoleMessageText(std::string_view text);

// One message of the program as lumtar-cli writes it: "lumtar-cli: " and
// the text, without the message box's caption. Information (what was done)
// only with --verbose.
void WriteConsoleMessage(std::ostream& err, const Console& console,
                         platform::Caption caption, std::string_view text);

// True, with the one message written, when `output` names the same file
// (device and inode) as one of the `inputs` given: writing it would
// destroy the input. Options not given are empty optionals.
bool OutputIsAnInput(const std::optional<std::string>& output,
                     std::initializer_list<std::optional<std::string>> inputs,
                     const Console& console, std::ostream& err);

// The command-line Ui: messages go to the error stream as
// WriteConsoleMessage writes them; questions take their first button (OK,
// Yes); input and file choices are cancelled, since the options say
// everything.
class ConsoleUi : public platform::Ui {
 public:
  ConsoleUi(std::ostream& err, const Console& console)
      : err_(err), console_(console) {}

  platform::Answer Message(platform::Caption caption, std::string_view text,
                           platform::Buttons buttons) override;
  std::optional<std::string> Input(std::string_view, std::string_view,
                                   std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseOpenFile(std::string_view,
                                            std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseSaveFile(std::string_view, std::string_view,
                                            std::string_view) override {
    return std::nullopt;
  }

 private:
  std::ostream& err_;
  Console console_;
};

}  // namespace lumtar::cli
