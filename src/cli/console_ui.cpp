/*
 * Turns --lang and --verbose, or the locale variables, into a Console, and writes each program
 * message to the error stream as one bounded line after "lumtar-cli: ". HelpLanguage reads the raw
 * words rather than parsed options, so help can be printed even when other arguments are bad.
 * ConsoleMessageText flattens whitespace, masks control bytes and cuts long texts.
 * WriteConsoleMessage uses it and drops information messages unless the console is verbose.
 * ConsoleUi sends the platform Ui's messages down the same path and answers each question itself,
 * without waiting for input.
 */
#include "cli/console_ui.h"

#include "app/environment_language.h"
#include "output/input_file.h"
#include "output/output_texts.h"

namespace lumtar::cli {

texts::Language LanguageOfEnvironment(const char* lc_all,
                                      const char* lc_messages,
                                      const char* lang) {
  return app::LanguageOfEnvironment(lc_all, lc_messages, lang);
}

texts::Language LanguageOfEnvironment() { return app::LanguageOfEnvironment(); }

// The first --lang whose value LanguageOfCode accepts decides, and an unrecognised code is skipped
// rather than rejected. For example, the words {"--lang", "xx", "--lang=de"} skip "xx" and give
// German; with no accepted code the environment decides.
texts::Language HelpLanguage(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view value;
    if (args[i] == "--lang" && i + 1 < args.size())
      value = args[i + 1];
    else if (args[i].starts_with("--lang="))
      value = std::string_view(args[i]).substr(7);
    if (const auto language = texts::LanguageOfCode(value)) return *language;
  }
  return LanguageOfEnvironment();
}

// English gets an empty view, which streams as nothing, so English help starts directly with its
// usage lines.
std::string_view UntranslatedHelpNote(texts::Language language) {
  switch (language) {
    case texts::Language::kGerman:
      return "(Diese Hilfe ist noch nicht \xC3\xBC"
             "bersetzt; sie folgt auf "
             "Englisch.)\n";
    case texts::Language::kFrench:
      return "(Cette aide n'est pas encore traduite ; elle suit en "
             "anglais.)\n";
    case texts::Language::kItalian:
      return "(Questo aiuto non \xC3\xA8 ancora tradotto; segue in "
             "inglese.)\n";
    case texts::Language::kSpanish:
      return "(Esta ayuda a\xC3\xBAn no est\xC3\xA1 traducida; sigue en "
             "ingl\xC3\xA9s.)\n";
    case texts::Language::kEnglish:
      break;
  }
  return {};
}

// An explicit --lang outranks the environment. An unknown code is an ArgumentError, which the
// commands turn into exit status 2 instead of falling back to English.
Console ConsoleFromOptions(const Options& options) {
  Console console;
  if (const auto lang = options.Get("lang")) {
    const std::optional<texts::Language> language =
        texts::LanguageOfCode(*lang);
    if (!language)
      throw ArgumentError("--lang '" + *lang +
                          "': expected en, de, fr, it or es");
    console.language = *language;
  } else {
    console.language = LanguageOfEnvironment();
  }
  console.verbose = options.Has("verbose");
  return console;
}

std::string ConsoleMessageText(std::string_view text) {
  std::string line;
  // space marks pending whitespace. A single blank is emitted only when a later visible byte
  // arrives on a non-empty line, so leading and trailing padding vanish and runs collapse: "
  // a\n\n b " becomes "a b".
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      space = true;
      continue;
    }
    if (space && !line.empty()) line += ' ';
    space = false;
    // Bytes of a file quoted in a message never reach the terminal as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    line += u < 0x20 || u == 0x7F ? '?' : c;
  }
  // However it was put together, a message stays one readable line.
  if (line.size() > kMaxConsoleMessage) {
    // Cutting at kMaxConsoleMessage bytes could split a UTF-8 sequence. Stepping back over
    // continuation bytes (10xxxxxx) stops on a lead or ASCII byte, so the kept prefix ends on a
    // whole character before "..." is appended.
    std::size_t n = kMaxConsoleMessage;
    while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
    line.resize(n);
    line += "...";
  }
  return line;
}

void WriteConsoleMessage(std::ostream& err, const Console& console,
                         platform::Caption caption, std::string_view text) {
  // Information is suppressed unless verbose; warnings, errors and any other caption always print.
  if (caption == platform::Caption::kInformation && !console.verbose) return;
  err << "lumtar-cli: " << ConsoleMessageText(text) << "\n";
}

bool OutputIsAnInput(const std::optional<std::string>& output,
                     std::initializer_list<std::optional<std::string>> inputs,
                     const Console& console, std::ostream& err) {
  // Without an output there is nothing to protect, and inputs not given are empty optionals that
  // are skipped. The first match writes one error and stops, so the message appears once even if
  // several inputs match.
  if (!output) return false;
  for (const std::optional<std::string>& input : inputs) {
    if (input && output::SameFile(*input, *output)) {
      WriteConsoleMessage(err, console, platform::Caption::kError,
                          output::SameAsInputText(*output, console.language));
      return true;
    }
  }
  return false;
}

platform::Answer ConsoleUi::Message(platform::Caption caption,
                                    std::string_view text,
                                    platform::Buttons buttons) {
  WriteConsoleMessage(err_, console_, caption, text);
  // OK and OK/Cancel answer OK, and every other button set answers Yes, so a script never waits on
  // a question.
  return buttons == platform::Buttons::kOk ||
                 buttons == platform::Buttons::kOkCancel
             ? platform::Answer::kOk
             : platform::Answer::kYes;
}

}  // namespace lumtar::cli
