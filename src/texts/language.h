#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumtar::texts {

// The user-interface languages. German and English are the two languages of
// the text tables themselves; French, Italian and Spanish come from tables
// of their own keyed by the same ids (resources/texts/fr, it, es), and an id
// that such a table lacks shows its English text. The numeric values of
// German and English are the language index of the pair tables minus one
// (German 1, English 2 there).
enum class Language {
  kGerman = 0,
  kEnglish = 1,
  kFrench = 2,
  kItalian = 3,
  kSpanish = 4,
};

inline constexpr int kLanguageCount = 5;
inline constexpr std::array<Language, kLanguageCount> kAllLanguages = {
    Language::kGerman, Language::kEnglish, Language::kFrench,
    Language::kItalian, Language::kSpanish};

// The two-letter code of a language ("de", "en", "fr", "it", "es"): the
// value of --lang, of the "Language" field and the folder of the help pages.
constexpr std::string_view LanguageCode(Language language) {
  switch (language) {
    case Language::kGerman:
      return "de";
    case Language::kEnglish:
      return "en";
    case Language::kFrench:
      return "fr";
    case Language::kItalian:
      return "it";
    case Language::kSpanish:
      return "es";
  }
  return "en";
}

// The language of a two-letter code, or nullopt for any other text.
constexpr std::optional<Language> LanguageOfCode(std::string_view code) {
  for (const Language language : kAllLanguages)
    if (LanguageCode(language) == code) return language;
  return std::nullopt;
}

// The language of a locale name ("fr_CH.UTF-8", "es", "de-AT"): its first
// two letters as a language code, or nullopt for a locale of another
// language ("C", "nl_NL").
constexpr std::optional<Language> LanguageOfLocale(std::string_view locale) {
  if (locale.size() < 2 ||
      (locale.size() > 2 && locale[2] != '_' && locale[2] != '-' &&
       locale[2] != '.' && locale[2] != '@'))
    return std::nullopt;
  return LanguageOfCode(locale.substr(0, 2));
}

// The language index of the pair tables: 1 German, 2 English, then 3..5
// French, Italian, Spanish.
constexpr int LanguageIndex(Language language) {
  return static_cast<int>(language) + 1;
}

// The offset of the text table: 0 German, 2000 English (the English text of
// id n is stored at n + 2000), and on in steps of 2000 for French (4000),
// Italian (6000) and Spanish (8000).
inline constexpr int kEnglishTextOffset = 2000;
constexpr int LanguageOffset(Language language) {
  return static_cast<int>(language) * kEnglishTextOffset;
}

// The language of a text-table offset: 2000 is English, 4000, 6000 and
// 8000 French, Italian and Spanish, anything else German (German is the
// default at start).
constexpr Language LanguageFromOffset(int offset) {
  for (const Language language : kAllLanguages)
    if (LanguageOffset(language) == offset) return language;
  return Language::kGerman;
}

}  // namespace lumtar::texts
