#include "texts/text_file.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace lumtar::texts {
namespace {

std::string Where(std::string_view file_name, int line) {
  return std::string(file_name) + ":" + std::to_string(line) + ": ";
}

// Whether `text` is well-formed UTF-8 (no overlong forms or surrogates).
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Lead byte: number of continuation bytes, smallest code point of that
    // length, and the payload bits of the lead byte.
    std::size_t follow = 0;
    unsigned min = 0;
    unsigned code = 0;
    if ((c & 0xE0) == 0xC0) {
      follow = 1, min = 0x80, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      follow = 2, min = 0x800, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      follow = 3, min = 0x10000, code = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= follow; ++k) {
      if (i + k >= text.size()) return false;
      const auto f = static_cast<unsigned char>(text[i + k]);
      if ((f & 0xC0) != 0x80) return false;
      code = (code << 6) | (f & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += follow + 1;
  }
  return true;
}

// The text of a quoted field, or an error message in `error`.
std::string Unquote(std::string_view field, std::string& error) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
    error = "a text must stand in double quotes";
    return {};
  }
  const std::string_view body = field.substr(1, field.size() - 2);
  std::string text;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '"') {
      error = "a double quote inside a text must be written \\\"";
      return {};
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (i + 1 == body.size()) {
      error = "a text ends with a lone backslash";
      return {};
    }
    switch (body[++i]) {
      case 'r':
        text += '\r';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case '"':
        text += '"';
        break;
      case '\\':
        text += '\\';
        break;
      default:
        error = std::string("unknown escape \\") + body[i];
        return {};
    }
  }
  if (text.empty()) error = "empty text";
  return text;
}

bool ParseId(std::string_view field, int& id) {
  if (field.empty() || field.size() > 6) return false;
  id = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return false;
    id = id * 10 + (c - '0');
  }
  return true;
}

struct IdRange {
  int first;
  int last;
};

// The ids a table may hold; `complete` tables must hold every one of them.
struct IdRule {
  std::vector<IdRange> ranges;
  bool complete;
};

IdRule RuleOf(TableId table) {
  switch (table) {
    case TableId::kText:
      return {{{0, kEnglishTextOffset - 1}}, false};
    case TableId::kCaption:
      return {{{0, 8}, {101, 146}}, true};
    case TableId::kTitle:
      return {{{1, 48}}, false};
    case TableId::kPhrase:
      return {{{0, 234}}, false};
    case TableId::kMessage:
      return {{{0, 71}}, false};
    case TableId::kMonth:
      return {{{1, 12}, {101, 112}, {201, 202}}, true};
  }
  return {{}, false};
}

// The type of the named constants of `table` (texts/text_id.h).
std::string_view TypeNameOf(TableId table) {
  switch (table) {
    case TableId::kText:
      return "TextId";
    case TableId::kCaption:
      return "CaptionId";
    case TableId::kTitle:
      return "TitleId";
    case TableId::kPhrase:
      return "PhraseId";
    case TableId::kMessage:
      return "MessageId";
    case TableId::kMonth:
      return "MonthId";
  }
  return "int";
}

// The pieces of `line` between the `separator`s (one more than there are
// separators).
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = line.find(separator, start);
    fields.push_back(line.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return fields;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  return Split(line, '\t');
}

// Calls `take(line_number, line)` for every line that is not empty and not
// a comment, without its line end and a leading byte-order mark.
template <typename Take>
void ForEachLine(std::string_view content, Take take) {
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  int line_number = 0;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size()
                                                        : end + 1);
    ++line_number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    take(line_number, line);
  }
}

// Characters (code points) of a UTF-8 text.
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t LeadingBlanks(std::string_view text) {
  const std::size_t n = text.find_first_not_of(' ');
  return n == std::string_view::npos ? text.size() : n;
}

std::size_t TrailingBlanks(std::string_view text) {
  const std::size_t n = text.find_last_not_of(' ');
  return n == std::string_view::npos ? text.size() : text.size() - n - 1;
}

// The printf directives of a text ("%d", "%-8.2f"), in order: flags,
// width, precision and length come right before the conversion letter, so
// "%1 heights" is the numbered place "%1" followed by a word, not a
// directive with a space flag.
std::vector<std::string> Directives(std::string_view text) {
  std::vector<std::string> found;
  const auto is_letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  const auto skip = [&](std::size_t k, std::string_view set) {
    while (k < text.size() && set.find(text[k]) != std::string_view::npos) ++k;
    return k;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::size_t k = skip(i + 1, "-+ #0");
    k = skip(k, "0123456789");
    if (k < text.size() && text[k] == '.') k = skip(k + 1, "0123456789");
    if (k < text.size() && (is_letter(text[k]) || text[k] == '%')) {
      found.emplace_back(text.substr(i, k - i + 1));
      i = k;
    }
  }
  return found;
}

// The numbered places of a text ("%1", "%2"), sorted: a translation may
// put them in another order, but holds each one.
std::vector<std::string> NumberedPlaces(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%' || text[i + 1] < '1' || text[i + 1] > '9') continue;
    std::size_t k = i + 1;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    found.emplace_back(text.substr(i, k - i));
    i = k - 1;
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The column headings whose width the columns below them fix.
bool IsFixedWidth(TableId table, int id) {
  switch (table) {
    case TableId::kMonth:
      return id == 201 || id == 202;
    case TableId::kPhrase:
      return id == 72 || id == 73;
    case TableId::kText:
      return id == 1816;
    default:
      return false;
  }
}

// The longest text a plot label may hold.
constexpr std::size_t kLongestLabel = 250;
// The widest month name of the graphs.
constexpr std::size_t kWidestGraphMonth = 4;

}  // namespace

TextFile ParseTextFile(std::string_view content, std::string_view file_name) {
  TextFile file;
  std::set<int> ids;
  ForEachLine(content, [&](int line_number, std::string_view line) {
    const std::string where = Where(file_name, line_number);
    const std::vector<std::string_view> fields = SplitTabs(line);
    if (fields.size() != 3 && fields.size() != 4) {
      file.errors.push_back(where + "expected id, German and English text " +
                            "and an optional name separated by tabs, found " +
                            std::to_string(fields.size()) + " field(s)");
      return;
    }
    TextFileEntry entry{0, {}, {}, line_number, {}};
    if (!ParseId(fields[0], entry.id)) {
      file.errors.push_back(where + "the id \"" + std::string(fields[0]) +
                            "\" is not a whole number");
      return;
    }
    std::string error;
    entry.german = Unquote(fields[1], error);
    if (!error.empty()) {
      file.errors.push_back(where + "German text: " + error);
      return;
    }
    entry.english = Unquote(fields[2], error);
    if (!error.empty()) {
      file.errors.push_back(where + "English text: " + error);
      return;
    }
    if (!IsUtf8(entry.german) || !IsUtf8(entry.english)) {
      file.errors.push_back(where + "a text is not valid UTF-8");
      return;
    }
    if (fields.size() == 4) {
      if (!IsEntryName(fields[3])) {
        file.errors.push_back(where + "the name \"" + std::string(fields[3]) +
                              "\" is not \"k\", a capital letter, then " +
                              "letters and digits");
        return;
      }
      entry.name = fields[3];
    }
    if (!ids.insert(entry.id).second) {
      file.errors.push_back(where + "id " + std::to_string(entry.id) +
                            " occurs twice");
      return;
    }
    file.entries.push_back(std::move(entry));
  });
  return file;
}

bool IsEntryName(std::string_view name) {
  const auto is_upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto is_alnum = [&](char c) {
    return is_upper(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  };
  return name.size() >= 2 && name[0] == 'k' && is_upper(name[1]) &&
         std::all_of(name.begin() + 2, name.end(), is_alnum);
}

std::vector<std::string> CheckTableIds(
    TableId table, const std::vector<TextFileEntry>& entries,
    std::string_view file_name) {
  const IdRule rule = RuleOf(table);
  std::vector<std::string> errors;
  std::set<int> present;
  for (const TextFileEntry& entry : entries) {
    present.insert(entry.id);
    const bool allowed = std::any_of(
        rule.ranges.begin(), rule.ranges.end(), [&](const IdRange& range) {
          return entry.id >= range.first && entry.id <= range.last;
        });
    if (!allowed) {
      errors.push_back(Where(file_name, entry.line) + "id " +
                       std::to_string(entry.id) + " lies outside the ids of " +
                       std::string(TableName(table)));
    }
  }
  if (rule.complete) {
    for (const IdRange& range : rule.ranges) {
      for (int id = range.first; id <= range.last; ++id) {
        if (!present.contains(id)) {
          errors.push_back(std::string(file_name) + ": " +
                           std::string(TableName(table)) + " lacks id " +
                           std::to_string(id));
        }
      }
    }
  }
  return errors;
}

std::vector<std::string> CheckNames(const std::vector<ParsedTable>& tables) {
  std::vector<std::string> errors;
  std::map<std::string, std::string, std::less<>> first_place;
  for (const ParsedTable& table : tables) {
    for (const TextFileEntry& entry : table.entries) {
      if (entry.name.empty()) continue;
      const std::string place =
          table.file_name + ":" + std::to_string(entry.line);
      const auto [it, inserted] = first_place.emplace(entry.name, place);
      if (!inserted) {
        errors.push_back(place + ": the name " + entry.name +
                         " is given twice (first at " + it->second + ")");
      }
    }
  }
  return errors;
}

std::string NamesHeader(const std::vector<ParsedTable>& tables) {
  std::ostringstream out;
  out << "// Generated by lumtar_generate_texts from the name column of\n"
         "// resources/texts/*.tsv. Do not edit; name entries in the table "
         "files.\n\n"
         "#pragma once\n\n"
         "#include \"texts/text_id.h\"\n\n"
         "namespace lumtar::texts {\n";
  for (const ParsedTable& table : tables) {
    std::vector<const TextFileEntry*> named;
    for (const TextFileEntry& entry : table.entries) {
      if (!entry.name.empty()) named.push_back(&entry);
    }
    if (named.empty()) continue;
    std::sort(named.begin(), named.end(),
              [](const auto* a, const auto* b) { return a->id < b->id; });
    const std::string_view type = TypeNameOf(table.table);
    out << "\n// " << TableName(table.table) << "\n";
    for (const TextFileEntry* entry : named) {
      out << "inline constexpr " << type << " " << entry->name << "{"
          << entry->id << "};\n";
    }
  }
  out << "\n}  // namespace lumtar::texts\n";
  return out.str();
}

TranslationFile ParseTranslationFile(std::string_view content,
                                     std::string_view file_name) {
  TranslationFile file;
  std::set<int> ids;
  ForEachLine(content, [&](int line_number, std::string_view line) {
    const std::string where = Where(file_name, line_number);
    const std::vector<std::string_view> fields = SplitTabs(line);
    if (fields.size() != 2) {
      file.errors.push_back(where + "expected id and text separated by a " +
                            "tab, found " + std::to_string(fields.size()) +
                            " field(s)");
      return;
    }
    TranslationEntry entry{0, {}, line_number};
    if (!ParseId(fields[0], entry.id)) {
      file.errors.push_back(where + "the id \"" + std::string(fields[0]) +
                            "\" is not a whole number");
      return;
    }
    std::string error;
    entry.text = Unquote(fields[1], error);
    if (!error.empty()) {
      file.errors.push_back(where + error);
      return;
    }
    if (!IsUtf8(entry.text)) {
      file.errors.push_back(where + "the text is not valid UTF-8");
      return;
    }
    if (!ids.insert(entry.id).second) {
      file.errors.push_back(where + "id " + std::to_string(entry.id) +
                            " occurs twice");
      return;
    }
    file.entries.push_back(std::move(entry));
  });
  return file;
}

std::string TranslationFault(TableId table, int id, std::string_view german,
                             std::string_view english,
                             std::string_view translation) {
  // Where German and English differ in a blank or an accelerator, the
  // translation may follow either: texts glued to others ("Construction
  // of a" + "n Inclining Sundial") have their own seams in each language.
  if (LeadingBlanks(translation) != LeadingBlanks(english) &&
      LeadingBlanks(translation) != LeadingBlanks(german)) {
    return "begins with " + std::to_string(LeadingBlanks(translation)) +
           " blank(s), the English text with " +
           std::to_string(LeadingBlanks(english));
  }
  // A label padded to a column: two or more blanks at its end, and German
  // and English (two different texts) padded to the same width. The blanks
  // around menu captions are not columns.
  const bool padded = table != TableId::kCaption &&
                      TrailingBlanks(english) >= 2 &&
                      TrailingBlanks(german) >= 1 && german != english &&
                      Width(german) == Width(english);
  if (IsFixedWidth(table, id) || padded) {
    if (Width(translation) != Width(english) ||
        (TrailingBlanks(english) > 0 && TrailingBlanks(translation) == 0)) {
      return "is " + std::to_string(Width(translation)) +
             " characters wide; its column needs " +
             std::to_string(Width(english)) + ", blank-padded as in English";
    }
  } else if (TrailingBlanks(translation) != TrailingBlanks(english) &&
             TrailingBlanks(translation) != TrailingBlanks(german)) {
    return "ends with " + std::to_string(TrailingBlanks(translation)) +
           " blank(s), the English text with " +
           std::to_string(TrailingBlanks(english));
  }
  for (const char c : {'\r', '\n', '\t', '&'}) {
    const auto count = [c](std::string_view text) {
      return std::count(text.begin(), text.end(), c);
    };
    if (count(translation) != count(english) &&
        (c != '&' || count(translation) != count(german))) {
      const std::string name = c == '\r'   ? "\\r"
                               : c == '\n' ? "\\n"
                               : c == '\t' ? "\\t"
                                           : "&";
      return "holds " + std::to_string(count(translation)) + " \"" + name +
             "\", the English text " + std::to_string(count(english));
    }
  }
  if (Directives(translation) != Directives(english))
    return "does not hold the English text's % directives in their order";
  if (NumberedPlaces(translation) != NumberedPlaces(english))
    return "does not hold the English text's numbered places (%1, %2, ...)";
  if (english.find("|*") != std::string_view::npos) {
    const std::vector<std::string_view> a = Split(english, '|');
    const std::vector<std::string_view> b = Split(translation, '|');
    if (a.size() != b.size())
      return "a file filter needs the English text's " +
             std::to_string(a.size()) + " \"|\" fields";
    for (std::size_t k = 1; k < a.size(); k += 2)
      if (a[k] != b[k])
        return "the file pattern \"" + std::string(b[k]) + "\" should be \"" +
               std::string(a[k]) + "\"";
  }
  if (table == TableId::kMonth && id >= 1 && id <= 12 &&
      Width(translation) > kWidestGraphMonth)
    return "a month name of the graphs is at most " +
           std::to_string(kWidestGraphMonth) + " characters wide";
  if (Width(translation) > kLongestLabel && Width(translation) > Width(english))
    return "is longer than " + std::to_string(kLongestLabel) + " characters";
  return {};
}

std::vector<std::string> CheckTranslation(
    TableId table, const std::vector<TextFileEntry>& entries,
    const std::vector<TranslationEntry>& translation,
    std::string_view file_name) {
  std::vector<std::string> errors;
  std::map<int, const TextFileEntry*> base;
  for (const TextFileEntry& entry : entries) base.emplace(entry.id, &entry);
  std::set<int> present;
  for (const TranslationEntry& entry : translation) {
    present.insert(entry.id);
    const auto it = base.find(entry.id);
    const std::string where = Where(file_name, entry.line);
    if (it == base.end()) {
      errors.push_back(where + "id " + std::to_string(entry.id) + " is not " +
                       "an id of " + std::string(TableName(table)));
      continue;
    }
    const std::string fault = TranslationFault(
        table, entry.id, it->second->german, it->second->english, entry.text);
    if (!fault.empty())
      errors.push_back(where + "id " + std::to_string(entry.id) + " " + fault);
  }
  for (const TextFileEntry& entry : entries) {
    if (!present.contains(entry.id)) {
      errors.push_back(std::string(file_name) + ": lacks id " +
                       std::to_string(entry.id) + " (English \"" +
                       entry.english + "\")");
    }
  }
  return errors;
}

std::string CppLiteralBody(std::string_view text) {
  static constexpr char kOctal[] = "01234567";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      out += '\\';
      out += kOctal[(byte >> 6) & 7];
      out += kOctal[(byte >> 3) & 7];
      out += kOctal[byte & 7];
    }
  }
  return out;
}

}  // namespace lumtar::texts
