// The user's own date lines: the check of an entry and the date-line file.

#include "app/ansi_text_file.h"
#include "app/program_directory.h"
#include "app/settings_file.h"
#include "app/settings_lines.h"
#include "output/input_file.h"
#include "platform/ui.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {
namespace {

// Gives the value 0 to 99 of exactly two ASCII digits, or -1 for anything else, so that a bad day
// or month fails the range checks in IsDateLine.
int TwoDigits(std::string_view s) {
  if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9')
    return -1;
  return (s[0] - '0') * 10 + (s[1] - '0');
}

}  // namespace

// Checks only the first five characters as "DD/MM" and allows any text after them. The day is held
// to the longest that month can have, so "29/02" passes in any year. For example, "31/04" gives
// month 4, kLongest[3] = 30, and so false. The month range is tested before kLongest is indexed,
// so the && short-circuit keeps a month of -1 or 13 from reading outside the table.
bool IsDateLine(std::string_view entry) {
  if (entry.size() < 5 || entry[2] != '/') return false;
  const int day = TwoDigits(entry.substr(0, 2));
  const int month = TwoDigits(entry.substr(3, 2));
  static constexpr int kLongest[] = {31, 29, 31, 30, 31, 30,
                                     31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= 1 && day <= kLongest[month - 1];
}

std::filesystem::path DateLinesPath() {
  return ProgramDirectory() / kDateLinesFileName;
}

// Writes only the entries that pass IsDateLine and turns control characters into blanks, so that
// each entry stays on one line of the file. The result of the write is both reported through `ui`
// and returned.
bool SaveDateLinesFile(const std::filesystem::path& file,
                       const model::Model& model, platform::Ui& ui) {
  std::vector<std::string> lines;
  for (const std::string& entry : model.DateLineList) {
    if (!IsDateLine(entry)) continue;
    std::string line = entry;
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    lines.push_back(line);
  }
  std::string error;
  if (WriteWindows1252Lines(file, lines, &error)) {
    ui.Message(
        platform::Caption::kInformation,
        file.string() + "  " +
            std::string(texts::MessageText(texts::kSaved, model.Language)));
    return true;
  }
  ui.Message(platform::Caption::kError,
             file.string() + " :\r\n" +
                 std::string(texts::MessageText(texts::kIniFileNotSaved,
                                                model.Language)) +
                 "\r\n" + error);
  return false;
}

// Blank lines are skipped, but the other lines are tested untrimmed, so a leading blank makes the
// line fail the '/' check at index 2. The model's list is replaced outright, so a file with no
// good line leaves it empty. Bad lines are still counted past kMaxMessages; only the messages
// stop.
void ReadDateLines(const std::vector<std::string>& lines,
                   std::string_view file_name, model::Model& model,
                   platform::Ui& ui) {
  // A damaged file would flood the user with messages: the first few bad
  // lines are named, each cut to a short piece.
  constexpr int kMaxMessages = 20;
  int bad = 0;
  std::vector<std::string> dates;
  for (const std::string& line : lines) {
    if (settings_lines::TrimBlanks(line).empty()) continue;
    if (IsDateLine(line)) {
      dates.push_back(line);
    } else if (++bad <= kMaxMessages) {
      ui.Message(platform::Caption::kError,
                 std::string(texts::RawText(texts::kBadDate, model.Language)) +
                     output::PrintablePiece(line) + " in " +
                     std::string(file_name));
    }
  }
  model.DateLineList = std::move(dates);
}

// Returns false with no message when the file is absent or cannot be checked. A file that exists
// but cannot be read shows an error and leaves the model's list unchanged.
bool LoadDateLinesFile(const std::filesystem::path& file, model::Model& model,
                       platform::Ui& ui) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  std::string cause;
  const auto lines = ReadWindows1252Lines(file, &cause);
  if (!lines) {
    ui.Message(platform::Caption::kError,
               file.string() + " :\r\n" +
                   std::string(texts::MessageText(texts::kCannotFindSolution,
                                                  model.Language)) +
                   "4 (" + cause + ")");
    return false;
  }
  ReadDateLines(*lines, file.string(), model, ui);
  return true;
}

}  // namespace lumtar::app
