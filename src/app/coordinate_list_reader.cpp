#include "app/coordinate_list_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "output/input_file.h"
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

// Calls `take(line, number)` for each line of `text` (number 1 = the first
// line) until it returns false; CR LF, LF and CR each end a line. Holds no
// copy of the lines.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  std::size_t start = 0;
  int number = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    if (!take(text.substr(start, i - start), number++)) return;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) take(text.substr(start), number);
}

std::string_view TrimView(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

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

bool LooksLikePoint(std::string_view trimmed) {
  const char c = trimmed[0];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// The number of lines of the header: the header ends with the line that
// states origin and axes of the coordinates, within the first
// kMaxHeaderLines lines. Each family words it for its own face, and every
// such line begins as the planar dials' heading does ("Coordinates" /
// "Koordinaten"). A list without it starts with its first block (0).
constexpr int kMaxHeaderLines = 1000;
int HeaderLines(std::string_view text) {
  const auto first_word = [](texts::Language language) {
    const std::string heading =
        Trim(texts::RawText(texts::kCoordinateListHeading, language));
    return heading.substr(0, heading.find(' '));
  };
  // The first words in every language, and the list's title, which may
  // begin with one of them ("Coordinate list" and Italian "Coordinate").
  std::vector<std::string> words;
  std::vector<std::string> titles;
  for (const texts::Language language : texts::kAllLanguages) {
    words.push_back(first_word(language) + " ");
    titles.emplace_back(texts::RawText(texts::kCoordinateListWord, language));
  }
  const auto starts_with_any = [](const std::string& t,
                                  const std::vector<std::string>& list) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& w) { return t.starts_with(w); });
  };
  int header = 0;
  ForEachLine(text, [&](std::string_view line, int number) {
    const std::string t = Trim(line.substr(0, 200));
    if (!t.empty() && starts_with_any(t, words) &&
        !starts_with_any(t, titles)) {
      header = number;
      return false;
    }
    return number < kMaxHeaderLines;
  });
  return header;
}

// The words of a line parted by spaces and tabs; at most three, since a
// point has two.
std::vector<std::string_view> WordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size() && words.size() < 3) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The point of a point line, or what is wrong with it.
std::variant<dials::Point, std::string> ReadPoint(std::string_view line) {
  const std::vector<std::string_view> words = WordsOf(line);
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
  std::string converted;
  if (!IsUtf8(bytes)) converted = output::Windows1252ToUtf8(bytes);
  const std::string_view text = IsUtf8(bytes) ? bytes : converted;
  ListReading r;
  const auto fail = [&](int line, std::string message) {
    r.blocks.clear();
    r.header.clear();
    r.error_line = line;
    r.error = std::move(message);
  };
  // A name is quoted in a message as a short piece.
  const auto without_points = [](const ListBlock& b) {
    return "the block \"" + output::PrintablePiece(b.name) + "\" has no points";
  };

  const int header = HeaderLines(text);
  ListBlock* open = nullptr;  // the block whose points follow
  bool failed = false;
  int lines = 0;
  ForEachLine(text, [&](std::string_view line, int number) {
    lines = number;
    if (number < header) {
      r.header.push_back(Trim(line));
      return true;
    }
    if (number == header) return true;
    const std::string_view t = TrimView(line);
    if (t.empty() || !LooksLikePoint(t)) {
      // A blank line or the next block's name ends the open block.
      if (open != nullptr && open->points.empty()) {
        fail(open->line, without_points(*open));
        failed = true;
        return false;
      }
      open = nullptr;
      if (!t.empty()) {
        r.blocks.push_back({std::string(t), number, {}});
        open = &r.blocks.back();
      }
      return true;
    }
    if (open == nullptr) {
      fail(number, "a point before any block name");
      failed = true;
      return false;
    }
    auto point = ReadPoint(t);
    if (auto* error = std::get_if<std::string>(&point)) {
      fail(number, std::move(*error));
      failed = true;
      return false;
    }
    open->points.push_back(std::get<dials::Point>(point));
    return true;
  });
  if (failed) return r;
  if (open != nullptr && open->points.empty()) {
    fail(open->line, without_points(*open));
    return r;
  }
  if (r.blocks.empty()) fail(lines + 1, "no block of coordinates");
  return r;
}

}  // namespace lumtar::app
