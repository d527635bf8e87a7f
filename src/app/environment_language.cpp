/*
 * Chooses the text language from LC_ALL, LC_MESSAGES and LANG in that precedence; the no-argument
 * form reads them from this process.
 */
#include "app/environment_language.h"

#include <cstdlib>
#include <string_view>

namespace lumtar::app {

texts::Language LanguageOfEnvironment(const char* lc_all,
                                      const char* lc_messages,
                                      const char* lang) {
  for (const char* value : {lc_all, lc_messages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    // The first set variable decides alone: an unknown LC_ALL gives English even if LANG would
    // match.
    return texts::LanguageOfLocale(value).value_or(texts::Language::kEnglish);
  }
  return texts::Language::kEnglish;
}

texts::Language LanguageOfEnvironment() {
  return LanguageOfEnvironment(std::getenv("LC_ALL"),
                               std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace lumtar::app
