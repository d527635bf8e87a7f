#include "terrain/terrain_texts.h"

#include <vector>

#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::terrain {

std::string ConversionFailedMessage(int step, texts::Language language) {
  return std::string(texts::MessageText(texts::kCannotFindSolution, language)) +
         std::to_string(step);
}

std::string FileFaultMessage(int step, std::string_view file, long long line,
                             std::string_view cause, texts::Language language) {
  std::string text = ConversionFailedMessage(step, language) + ":\n";
  // The name as given, with nothing in it that moves the cursor.
  std::string name;
  for (const char c : file)
    name += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  if (line > 0) {
    text += FillIn(texts::RawText(texts::kFileFaultPlace, language),
                   {name, std::to_string(line)});
  } else {
    text += name + ": ";
  }
  text += cause;
  return text;
}

std::string FillIn(std::string_view pattern,
                   std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> v(values);
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (k < v.size()) out += v[k];
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::string QuotedPiece(std::string_view text) {
  constexpr std::size_t kShown = 24;
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  out += text.size() > kShown ? "...'" : "'";
  return out;
}

}  // namespace lumtar::terrain
