/*
 * Turns a TableText into the text of a file, either its lines as they are or CSV fields. It writes
 * that text atomically in Windows-1252. ExportTable connects these to the save dialog: the chosen
 * name picks the format and extension, a question picks the CSV separator, and then the file is
 * written.
 */
#include "tables/table_export.h"

#include <cctype>

#include "output/atomic_file.h"
#include "output/plot_save.h"
#include "output/windows1252.h"
#include "texts/captions.h"
#include "texts/text_table.h"

namespace lumtar::tables {
namespace {

constexpr const char* kLineEnd = "\r\n";

// A field as spreadsheets read it (RFC 4180): without the blanks that
// pad it in the fixed-pitch table, quoted when it holds the separator, a
// double quote or a line break (quotes doubled).
std::string CsvField(const std::string& cell, char separator) {
  // Blanks are trimmed from both ends only. A cell that is empty or all blanks gives an empty
  // field.
  const std::size_t first = cell.find_first_not_of(' ');
  const std::string field =
      first == std::string::npos
          ? std::string()
          : cell.substr(first, cell.find_last_not_of(' ') - first + 1);
  // Quoting is needed only for the separator, a double quote, CR or LF. With ';': `a;b` becomes
  // "a;b" in quotes, and `5"` becomes "5""" (the inner quote doubled).
  if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) ==
      std::string::npos)
    return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string TableFileText(const TableText& table, TableFormat format,
                          char separator) {
  std::string text;
  for (std::size_t i = 0; i < table.lines.size(); ++i) {
    const std::string& line = table.lines[i];
    if (format == TableFormat::kText) {
      text += line;
    } else if (static_cast<int>(i) < table.header_line) {
      text += separator;
      text += CsvField(line, separator);
    } else if (i < table.cells.size() && !table.cells[i].empty()) {
      const auto& cells = table.cells[i];
      for (std::size_t j = 0; j < cells.size(); ++j) {
        if (j > 0) text += separator;
        text += CsvField(cells[j], separator);
      }
    } else {
      text += CsvField(line, separator);
    }
    text += kLineEnd;
  }
  return text;
}

bool WriteWindows1252File(const std::filesystem::path& path,
                          const std::string& text, std::string& error) {
  return output::WriteFileAtomically(path, output::Utf8ToWindows1252(text),
                                     &error);
}

TableFormat FormatOfChosenName(const std::filesystem::path& chosen) {
  std::string ext = chosen.extension().string();
  // Lower-casing the extension lets ".CSV" or ".Csv" count as CSV.
  for (char& c : ext) c = static_cast<char>(std::tolower(c));
  return ext == ".csv" ? TableFormat::kCsv : TableFormat::kText;
}

bool ExportTable(const TableText& table, platform::Ui& ui,
                 texts::Language language) {
  const auto chosen = ui.ChooseSaveFile(
      texts::CaptionPairText(texts::CaptionPair::kSaveTable, language),
      texts::RawText(texts::kTableFileFilter, language),
      texts::RawText(texts::kTableFileName, language));
  if (!chosen) return false;
  const TableFormat format = FormatOfChosenName(*chosen);
  // Whatever extension the chosen name had is replaced by the one of its format.
  const std::filesystem::path target = output::WithExtension(
      *chosen, format == TableFormat::kCsv ? "csv" : "txt");
  char separator = ';';
  if (format == TableFormat::kCsv) {
    const platform::Answer a =
        ui.Message(platform::Caption::kQuestion,
                   texts::RawText(texts::kCsvSeparatorQuestion, language),
                   platform::Buttons::kYesNo);
    // Only the No answer selects ','; Yes, or any other answer, keeps ';'.
    separator = a == platform::Answer::kNo ? ',' : ';';
  }
  std::string error;
  if (!WriteWindows1252File(target, TableFileText(table, format, separator),
                            error)) {
    ui.Message(platform::Caption::kError,
               std::string(texts::RawText(texts::kOpenErrorFile, language)) +
                   target.string());
    return false;
  }
  return true;
}

}  // namespace lumtar::tables
