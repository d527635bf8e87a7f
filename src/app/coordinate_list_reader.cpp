#include "app/coordinate_list_reader.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "output/windows1252.h"
#include "texts/text_table.h"

namespace lumtar::app {

namespace {

constexpr double kLargestMm = 1e6;

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int follow = c < 0x80             ? 0
                       : (c & 0xE0) == 0xC0 ? 1
                       : (c & 0xF0) == 0xE0 ? 2
                       : (c & 0xF8) == 0xF0 ? 3
                                            : -1;
    if (follow < 0 || i + follow >= s.size() + (follow == 0 ? 1 : 0))
      return false;
    for (int k = 1; k <= follow; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += follow + 1;
  }
  return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

std::string Trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::optional<double> ParseListNumber(std::string_view word) {
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '-' || word[i] == '+'))
    negative = word[i++] == '-';
  long double value = 0, scale = 1;
  bool digits = false, point = false;
  for (; i < word.size(); ++i) {
    const char c = word[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (point) {
        scale /= 10;
        value += (c - '0') * scale;
      } else {
        value = value * 10 + (c - '0');
      }
      if (value > 1e300L) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return static_cast<double>(negative ? -value : value);
}

namespace {

bool LooksLikePoint(const std::string& trimmed) {
  const char c = trimmed[0];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// The index of the first line after the header. The header ends with the
// line that states origin and axes of the coordinates: each family words it
// for its own face, and every such line begins as the planar dials' heading
// does ("Coordinates" / "Koordinaten"). A list without it starts with its
// first block (0).
std::size_t FirstLineAfterHeader(const std::vector<std::string>& lines) {
  const auto first_word = [](texts::Language language) {
    const std::string heading =
        Trim(texts::RawText(texts::kCoordinateListHeading, language));
    return heading.substr(0, heading.find(' '));
  };
  const std::string words[] = {first_word(texts::Language::kGerman),
                               first_word(texts::Language::kEnglish)};
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string t = Trim(lines[n]);
    if (!t.empty() &&
        (t.starts_with(words[0] + " ") || t.starts_with(words[1] + " ")))
      return n + 1;
  }
  return 0;
}

// The words of a line parted by spaces and tabs.
std::vector<std::string> WordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : line + " ") {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// The point of a point line, or what is wrong with it.
std::variant<dials::Point, std::string> ReadPoint(const std::string& line) {
  const std::vector<std::string> words = WordsOf(line);
  if (words.size() != 2)
    return std::string("a point needs two numbers, x and y in mm");
  const auto x = ParseListNumber(words[0]), y = ParseListNumber(words[1]);
  if (!x || !y) return std::string("a point needs two numbers, x and y in mm");
  if (std::fabs(*x) > kLargestMm || std::fabs(*y) > kLargestMm)
    return std::string("a coordinate beyond 1000000 mm");
  return dials::Point{*x, *y};
}

}  // namespace

ListReading ReadCoordinateList(std::string_view bytes) {
  const std::string text =
      IsUtf8(bytes) ? std::string(bytes) : output::Windows1252ToUtf8(bytes);
  const std::vector<std::string> lines = SplitLines(text);
  ListReading r;
  const auto fail = [&](int line, std::string message) {
    r.blocks.clear();
    r.header.clear();
    r.error_line = line;
    r.error = std::move(message);
    return r;
  };
  const auto without_points = [](const ListBlock& b) {
    return "the block \"" + b.name + "\" has no points";
  };

  const std::size_t start = FirstLineAfterHeader(lines);
  for (std::size_t n = 0; n + 1 < start; ++n)
    r.header.push_back(Trim(lines[n]));

  ListBlock* open = nullptr;  // the block whose points follow
  for (std::size_t n = start; n < lines.size(); ++n) {
    const int number = static_cast<int>(n) + 1;
    const std::string t = Trim(lines[n]);
    if (t.empty() || !LooksLikePoint(t)) {
      // A blank line or the next block's name ends the open block.
      if (open != nullptr && open->points.empty())
        return fail(open->line, without_points(*open));
      open = nullptr;
      if (!t.empty()) {
        r.blocks.push_back({t, number, {}});
        open = &r.blocks.back();
      }
      continue;
    }
    if (open == nullptr) return fail(number, "a point before any block name");
    auto point = ReadPoint(t);
    if (auto* error = std::get_if<std::string>(&point))
      return fail(number, std::move(*error));
    open->points.push_back(std::get<dials::Point>(point));
  }
  if (open != nullptr && open->points.empty())
    return fail(open->line, without_points(*open));
  if (r.blocks.empty())
    return fail(static_cast<int>(lines.size()) + 1, "no block of coordinates");
  return r;
}

}  // namespace lumtar::app
