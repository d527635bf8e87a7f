// The palette in lum.ini: the colour panel's save and load.
//
// The file is handled as raw Windows-1252 lines: the palette lines are
// ASCII, so the other lines are written back byte for byte.

#include "app/palette_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ansi_text_file.h"
#include "app/field_table.h"
#include "app/settings_lines.h"
#include "app/value_ranges.h"
#include "astro/field_readers.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {
namespace {

using platform::Caption;
using settings_lines::kColourLines;
using settings_lines::kColoursSection;
using settings_lines::kDateLinesSection;
using settings_lines::kTimesSection;
using settings_lines::TrimBlanks;

// Index 9 of the read line vector.
constexpr int kOptionsLine = 9;
// Byte index within that line; it holds one digit.
constexpr std::size_t kLineWidthPosition = 29;

// The colour lines of a file: [first, end) after the last "[Farben]", at
// most twelve, ending at the next section line or the end of the file.
struct ColourLines {
  // When several "[Farben]" lines exist, this is the last one.
  int section = -1;  // index of "[Farben]", -1 when there is none
  // First colour line, the index just after the section.
  int first = 0;
  // One past the last colour line, so end - first is 0..12.
  int end = 0;
};

bool IsSectionLine(std::string_view line) {
  return line == kTimesSection || line == kDateLinesSection ||
         line == kColoursSection;
}

// Every match overwrites c.section, so the last "[Farben]" wins. For example, a section at index
// 20 with no later section line in a 40-line file gives [21, 33); a known section line at 25 gives
// [21, 25).
ColourLines FindColourLines(const std::vector<std::string>& lines) {
  ColourLines c;
  const int n = static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i)
    if (lines[i] == kColoursSection) c.section = i;
  if (c.section < 0) return c;
  c.first = c.section + 1;
  c.end = c.first;
  while (c.end < n && c.end - c.first < kColourLines &&
         !IsSectionLine(lines[c.end]))
    ++c.end;
  return c;
}

// Line 9 holds the line width when it comes before the colours and reaches
// its position.
bool HasLineWidth(const std::vector<std::string>& lines, const ColourLines& c) {
  // Requiring the section after index 9 also guarantees that lines[9] exists, because a section
  // index is always below the line count.
  return c.section > kOptionsLine &&
         lines[kOptionsLine].size() > kLineWidthPosition;
}

// The error_code overload counts a failed query as a missing file instead of throwing.
bool Exists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

}  // namespace

// Steps run in order: existence, read, section search, line-width digit, colour lines, atomic
// write. Each refusal returns before anything is written.
PaletteFileStatus SavePalette(const model::Model& model,
                              const std::filesystem::path& settings_file,
                              platform::Ui& ui) {
  const texts::Language l = model.Language;
  if (!Exists(settings_file)) {
    ui.Message(Caption::kWarning,
               texts::MessageText(texts::kColourFileMissing, l));
    return PaletteFileStatus::kMissing;
  }
  std::string cause;
  const auto read = ReadFileLines(settings_file, &cause);
  // Captures `cause` by reference, so the message carries the reason from whichever of the read or
  // the write failed.
  const auto failed = [&] {
    ui.Message(Caption::kError,
               settings_file.string() + " :\r\n" +
                   std::string(texts::MessageText(texts::kIniFileNotSaved, l)) +
                   (cause.empty() ? "" : "\r\n" + cause));
    return PaletteFileStatus::kFailed;
  };
  if (!read) return failed();
  // The lines are edited on a copy; the file is touched only by the single write below.
  std::vector<std::string> lines = *read;
  const ColourLines c = FindColourLines(lines);
  if (c.section < 0) {
    ui.Message(Caption::kError,
               settings_file.string() +
                   std::string(texts::RawText(texts::kIniFileFaulty, l)));
    return PaletteFileStatus::kNoColourSection;
  }
  // A width outside the LineWidth field's range leaves the digit as it was, since one character
  // can hold only one digit.
  if (HasLineWidth(lines, c) &&
      FindFieldRow("LineWidth")->range.Contains(model.LineWidth))
    lines[kOptionsLine][kLineWidthPosition] =
        static_cast<char>('0' + model.LineWidth);
  std::vector<std::string> colours;
  // One decimal line per entry of Colors, masked to 24 bits.
  for (std::uint32_t colour : model.Colors)
    colours.push_back(std::to_string(colour & 0xFFFFFF));
  // The old colour range is replaced by the new lines. A short section, for example four lines
  // before the next section, makes the file longer, and the next section moves down.
  lines.erase(lines.begin() + c.first, lines.begin() + c.end);
  lines.insert(lines.begin() + c.first, colours.begin(), colours.end());
  if (!WriteFileAtomically(settings_file, JoinCrLf(lines), &cause))
    return failed();
  ui.Message(Caption::kInformation,
             texts::MessageText(texts::kColoursSavedInIni, l));
  return PaletteFileStatus::kSaved;
}

// Unlike saving, a missing file is not left alone: the colours go back to the defaults.
PaletteFileStatus LoadPalette(model::Model& model,
                              const std::filesystem::path& settings_file,
                              platform::Ui& ui) {
  const texts::Language l = model.Language;
  if (!Exists(settings_file)) {
    ui.Message(Caption::kWarning,
               settings_file.string() +
                   std::string(texts::MessageText(texts::kIsDeactivated, l)));
    model.Colors = model::kDefaultColors;
    return PaletteFileStatus::kMissing;
  }
  std::string cause;
  const auto read = ReadFileLines(settings_file, &cause);
  if (!read) {
    ui.Message(Caption::kError, settings_file.string() + " :\r\n" +
                                    std::string(texts::MessageText(
                                        texts::kCannotFindSolution, l)) +
                                    "3 (" + cause + ")");
    return PaletteFileStatus::kFailed;
  }
  const std::vector<std::string>& lines = *read;
  const ColourLines c = FindColourLines(lines);
  if (c.section < 0) {
    ui.Message(Caption::kWarning,
               texts::MessageText(texts::kNoColourSetSaved, l));
    return PaletteFileStatus::kNoColourSection;
  }
  // Built once, because every bad colour line shows the same text.
  const std::string bad_value =
      std::string(kColoursSection) + " : " +
      std::string(texts::MessageText(texts::kInputError, l));
  // k counts from 0, so the first line after the section is colour 1 and a short section leaves
  // later colours unchanged.
  for (int i = c.first; i < c.end; ++i) {
    const int k = i - c.first;
    // Leading and trailing blanks are trimmed before parsing. The value must also lie in
    // ranges::kColour, or the line is reported and skipped.
    const auto v = astro::ParseInteger(TrimBlanks(lines[i]));
    if (v && ranges::kColour.Contains(*v)) {
      model.Colors[k] = static_cast<std::uint32_t>(*v);
    } else {
      ui.Message(Caption::kError, bad_value);  // the colour stays as it is
    }
  }
  if (HasLineWidth(lines, c)) {
    const char digit = lines[kOptionsLine][kLineWidthPosition];
    const int width = digit - '0';
    // The digit test comes first so that a non-digit character never reaches the range check as a
    // number.
    if (digit >= '0' && digit <= '9' &&
        FindFieldRow("LineWidth")->range.Contains(width)) {
      model.LineWidth = width;
    } else {
      // The raw line is decoded from Windows-1252 so it shows correctly in the message.
      ui.Message(Caption::kError,
                 DecodeWindows1252(lines[kOptionsLine]) + " : " +
                     std::string(texts::MessageText(texts::kInputError, l)));
    }
  }
  return PaletteFileStatus::kLoaded;
}

}  // namespace lumtar::app
