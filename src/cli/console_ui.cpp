#include "cli/console_ui.h"

#include <cstdlib>

namespace lumtar::cli {

texts::Language LanguageOfEnvironment(const char* lc_all,
                                      const char* lc_messages,
                                      const char* lang) {
  for (const char* value : {lc_all, lc_messages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("de")
               ? texts::Language::kGerman
               : texts::Language::kEnglish;
  }
  return texts::Language::kEnglish;
}

texts::Language LanguageOfEnvironment() {
  return LanguageOfEnvironment(std::getenv("LC_ALL"),
                               std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

Console ConsoleFromOptions(const Options& options) {
  Console console;
  if (const auto lang = options.Get("lang")) {
    if (*lang != "en" && *lang != "de")
      throw ArgumentError("--lang '" + *lang + "': expected en or de");
    console.language =
        *lang == "de" ? texts::Language::kGerman : texts::Language::kEnglish;
  } else {
    console.language = LanguageOfEnvironment();
  }
  console.verbose = options.Has("verbose");
  return console;
}

std::string ConsoleMessageText(std::string_view text) {
  std::string line;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      space = true;
      continue;
    }
    if (space && !line.empty()) line += ' ';
    space = false;
    line += c;
  }
  return line;
}

void WriteConsoleMessage(std::ostream& err, const Console& console,
                         platform::Caption caption, std::string_view text) {
  if (caption == platform::Caption::kInformation && !console.verbose) return;
  err << "lumtar-cli: " << ConsoleMessageText(text) << "\n";
}

platform::Answer ConsoleUi::Message(platform::Caption caption,
                                    std::string_view text,
                                    platform::Buttons buttons) {
  WriteConsoleMessage(err_, console_, caption, text);
  return buttons == platform::Buttons::kOk ||
                 buttons == platform::Buttons::kOkCancel
             ? platform::Answer::kOk
             : platform::Answer::kYes;
}

}  // namespace lumtar::cli
