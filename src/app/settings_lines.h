#pragma once

// Pieces of the settings-file format shared by its reader and writer.

#include <string>
#include <string_view>
#include <vector>

namespace lumtar::app::settings_lines {

inline constexpr std::string_view kColoursSection = "[Farben]";
inline constexpr std::string_view kTimesSection = "[Zeiten]";
inline constexpr std::string_view kDateLinesSection = "[Datumslinien]";

inline constexpr int kPositionalLines = 18;
inline constexpr int kLineOptionsLength = 39;
inline constexpr int kColourLines = 12;
inline constexpr int kTimeLines = 15;  // 14 numbers and the interval digits
// A file of this many lines or fewer is damaged as a whole.
inline constexpr int kMinimumLines = 25;

// The positional lines that follow rules of their own; the others hold
// numbers (field_table.h). Line 15 separates its fields by ";".
inline constexpr int kLineOptionsLine = 9;
inline constexpr int kDialKindLine = 10;
inline constexpr int kLanguageLine = 13;
inline constexpr int kWindowSizeLine = 14;
inline constexpr int kSemicolonLine = 15;

// Line 9 keeps one flag twice: position 25 repeats the analemma marks of
// position 5, and the later one present wins. Position 17 repeats whether
// the hour lines are of local time, for information only.
inline constexpr int kRepeatedFlagPosition = 25;
inline constexpr std::string_view kRepeatedFlag = "ShowAnalemmaMarks";
inline constexpr int kHourTimeEchoPosition = 17;

// Shorter lines 9 than this are damaged; the positions from here on were
// added later and take their own values when missing.
inline constexpr int kRequiredLineOptions = 32;

inline char FlagChar(bool on) { return on ? 'j' : 'n'; }

// The digit of a small number; a value that one digit cannot hold is
// written as "0", which the reader then refuses or accepts by its rule.
inline char DigitChar(int value) {
  return value >= 0 && value <= 9 ? static_cast<char>('0' + value) : '0';
}

// The runs of "-", "." and digits in `line`, in order: the number fields of
// a positional line whatever separates them.
std::vector<std::string_view> NumberRuns(std::string_view line);

// `text` without leading and trailing blanks and tabs.
std::string_view TrimBlanks(std::string_view text);

}  // namespace lumtar::app::settings_lines
