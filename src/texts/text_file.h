#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "texts/text_data.h"

namespace lumtar::texts {

// The file format of the text tables under resources/texts/ (README.md
// there): one entry per line, "id<TAB>"German"<TAB>"English"", optionally
// followed by "<TAB>name", texts in double quotes with the escapes
// \r \n \t \" \\; lines that are empty or begin with "#" are comments. The
// build turns the files into the compiled tables and the header of named
// entries; these routines read and check them.

struct TextFileEntry {
  int id;
  std::string german;
  std::string english;
  int line;          // 1-based line of the file, for messages
  std::string name;  // the constant code uses for it ("kPrint"), or empty
};

struct TextFile {
  std::vector<TextFileEntry> entries;  // in file order
  std::vector<std::string> errors;     // "name:line: what", empty when good
};

// Reads the text of a table file. Every malformed line, bad escape, empty
// text, invalid UTF-8 and repeated id is an error; good lines are kept.
TextFile ParseTextFile(std::string_view content, std::string_view file_name);

// Whether `name` may name an entry: "k", a capital letter, then letters
// and digits ("kWallDeclinationOutOfRange").
bool IsEntryName(std::string_view name);

// Checks the ids of `entries` against the ids that `table` may hold, and
// that the tables with a fixed set of ids (captions, months) hold all of
// them. Returns one message per fault.
std::vector<std::string> CheckTableIds(
    TableId table, const std::vector<TextFileEntry>& entries,
    std::string_view file_name);

// One table file as read: its table, its file name (for messages) and its
// entries.
struct ParsedTable {
  TableId table;
  std::string file_name;
  std::vector<TextFileEntry> entries;
};

// Checks that no name is given to two entries, in one file or across the
// files (the names share one namespace). Returns one message per fault,
// "file:line: what".
std::vector<std::string> CheckNames(const std::vector<ParsedTable>& tables);

// The C++ header of the named entries: one typed constant per name
// (TextId for the text table, MessageId for the message table, ...), in
// the order of `tables` and of the ids. It holds no text, so that editing a
// text leaves it unchanged.
std::string NamesHeader(const std::vector<ParsedTable>& tables);

// The languages whose texts come from translation tables of their own
// (resources/texts/fr, it, es): one file per table, with the table's file
// name, "id<TAB>"text"" per line (the same quoting, escapes and comments).
struct TranslationEntry {
  int id;
  std::string text;
  int line;  // 1-based line of the file, for messages
};

struct TranslationFile {
  std::vector<TranslationEntry> entries;  // in file order
  std::vector<std::string> errors;        // "name:line: what"
};

// Reads a translation table file. Malformed lines, bad escapes, empty
// texts, invalid UTF-8 and repeated ids are errors; good lines are kept.
TranslationFile ParseTranslationFile(std::string_view content,
                                     std::string_view file_name);

// The fault of `translation` as the text of `table` entry `id` whose
// German and English texts are `german` and `english`, or an empty string
// when it may stand:
// - it keeps the English text's shape that code and layout rely on: the
//   same leading blanks, the same line breaks, tabs and accelerator "&"
//   (count), the same printf directives, and in a file filter the same
//   "|" fields with the same patterns; where the German text differs from
//   the English one in its blanks or its "&", either shape may stand;
// - a text padded to a column (ending in two or more blanks, German and
//   English of one width) and the column headings of the tables keep the
//   English width, so the values
//   after them still line up; other texts keep the trailing blanks;
// - a month name of the graphs is at most four characters wide; no text is
//   longer than a plot label may be (250 characters) unless its English
//   text is.
// Widths count characters (code points), not bytes.
std::string TranslationFault(TableId table, int id, std::string_view german,
                             std::string_view english,
                             std::string_view translation);

// Checks a translation table against its table's `entries`: every id of
// the table is present (a missing id is a fault, not only a fallback), no
// other id is, and every text passes TranslationFault. One message per
// fault, "file:line: what" or "file: what".
std::vector<std::string> CheckTranslation(
    TableId table, const std::vector<TextFileEntry>& entries,
    const std::vector<TranslationEntry>& translation,
    std::string_view file_name);

// `text` written as the body of a C++ string literal: printable ASCII as it
// stands, quotes, backslashes and control characters escaped, every other
// byte as a three-digit octal escape (so the literal is independent of the
// compiler's source character set).
std::string CppLiteralBody(std::string_view text);

}  // namespace lumtar::texts
