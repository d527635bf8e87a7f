/*
 * Looks up the stored strings of the text table by one combined number, whose block of
 * kEnglishTextOffset selects the language and whose remainder selects the entry. FindString splits
 * the number and asks FindEntry for the entry. RawText adds the language offset and turns an
 * absent string into MissingText, so its callers always get a view. TextById and TextList build on
 * RawText.
 */
#include "texts/text_table.h"

#include "texts/text_data.h"

namespace lumtar::texts {

std::optional<std::string_view> FindString(int string_id) {
  if (string_id < 0 || string_id >= kLanguageCount * kEnglishTextOffset)
    return std::nullopt;
  // Integer division rounds down to the start of the block: with blocks of 2000, string 4123 gives
  // offset 4000 and entry 123.
  const int offset = string_id / kEnglishTextOffset * kEnglishTextOffset;
  const std::optional<TextEntry> entry =
      FindEntry(TableId::kText, string_id - offset);
  if (!entry) return std::nullopt;
  return Select(*entry, LanguageFromOffset(offset));
}

std::string_view RawText(TextId id, int offset) {
  const std::optional<std::string_view> text = FindString(id.value + offset);
  if (!text) return MissingText(TableId::kText, id.value + offset);
  return *text;
}

std::string_view RawText(TextId id, Language language) {
  return RawText(id, LanguageOffset(language));
}

std::string TextById(TextId id, Language language) {
  std::string text;
  // Every '&' is dropped, not only the one before the accelerator letter, so a literal ampersand
  // in a text is lost as well.
  for (const char c : RawText(id, language)) {
    if (c != '&') text += c;
  }
  return text;
}

std::string_view RawText(int id, Language language) {
  return RawText(TextId{id}, language);
}

std::string TextById(int id, Language language) {
  return TextById(TextId{id}, language);
}

std::vector<std::string_view> TextList(int base, int offset, int count) {
  std::vector<std::string_view> list;
  // The run starts after `base`, so `base` itself is never included; a count of zero or less gives
  // an empty list.
  for (int i = 1; i <= count; ++i)
    list.push_back(RawText(TextId{base + i}, offset));
  return list;
}

}  // namespace lumtar::texts
