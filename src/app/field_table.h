#pragma once

// The fields of the model in one table: per field its name, record, kind,
// accepted range, decimals, where the settings file keeps it and the label
// of its parameter-page field; its default is the member initialiser of
// its record, read through the row. The settings reader and writer, the
// command-line tool's "--set", the range checks (model_fields.h) and the
// parameter pages (parameter_fields.h) read this table, so a new field is
// one row here plus its member and its use. Plain C++: a front end builds
// its forms from FieldTable() alone.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/value_ranges.h"
#include "model/model.h"
#include "texts/text_id.h"

namespace lumtar::app {

enum class FieldKind {
  kReal,       // a number; decimal point "."
  kInteger,    // a whole number
  kDigit,      // a one-character digit option ("0".."9" stored as a char)
  kFlag,       // true/false (also 1/0)
  kKind,       // the dial kind letter
  kLanguage,   // de or en
  kColour,     // 0x00BBGGRR, as a decimal or "0x" hex number
  kDateLines,  // the date-line list, entries separated by "|"
};

enum class FieldStorage {
  kStored,     // kept in the settings file
  kNotStored,  // kept only while the program runs
  kDerived,    // computed from other fields; cannot be set
};

// Where the settings file keeps a field. Lines count from 0: the
// positional lines from the top of the file, a section's lines from the
// line after its heading.
enum class SettingsSection : std::uint8_t {
  kNone,        // not kept
  kNumber,      // a number field of positional line `line`: field `field`
                // of its runs of "-", "." and digits (line 15: of its
                // ";"-separated parts)
  kLineOption,  // the character at position `field` of positional line 9
  kCoded,       // part of a positional line with a rule of its own (the
                // dial kind of line 10, the language and switches of line
                // 13, the window size of line 14): character `field`
  kColours,     // "[Farben]": line `line`
  kTimes,       // "[Zeiten]": line `line`
  kTimeDigit,   // "[Zeiten]": the digit at position `field` of line `line`
  kDateLines,   // "[Datumslinien]": one entry per line
};

// How the reader's message names the place of a bad value.
enum class LinePlace : std::uint8_t {
  kInLine,     // "In Line " index ":" text
  kLine,       // "Line " index ":" text
  kLineField,  // "Line " 1-based number "/" field number
};

// Read: the field's default instead of a fallback of its own.
inline constexpr double kDefaultFallback =
    std::numeric_limits<double>::quiet_NaN();
// Read: a missing value leaves the field as it is.
inline constexpr double kKeepValue = std::numeric_limits<double>::infinity();

// How a stored character reads besides a digit in the field's range.
enum class Reading : std::uint8_t {
  kPlain,
  kHourInterval,  // an hour-line interval: the older 5 and 6 read as 4
  kFlagOrDigit,   // "j" and "n" (older files) read as 1 and 0
};

struct SettingsKey {
  SettingsSection section = SettingsSection::kNone;
  int line = 0;
  int field = 0;
  // kNumber: written right-aligned in `width` characters (0: as long as
  // the number), after `before` (the separator from the previous field).
  int width = 0;
  std::string_view before = "";
  // Read: what an unreadable or out-of-range value becomes; the default
  // when this lies outside the range too (or is kDefaultFallback).
  double fallback = kDefaultFallback;
  // When set, the fallback follows fields read before it instead.
  double (*fallback_of)(const model::Model&) = nullptr;
  LinePlace place = LinePlace::kInLine;
  // kLineOption and kTimeDigit: what a value missing from a short line
  // becomes (a line option's flag: the default up to the line's required
  // length, else kept), and how its character reads.
  double missing = kDefaultFallback;
  Reading reading = Reading::kPlain;
};

// A field's value as a number: reals and whole numbers as they are,
// digits as their digit value, flags 0 or 1, colours as 0x00BBGGRR.
// Empty for the dial kind, the language and the date lines.
struct FieldAccess {
  double (*get)(const model::Model&) = nullptr;
  void (*set)(model::Model&, double) = nullptr;
};

inline constexpr texts::TextId kNoLabel{-1};

struct FieldRow {
  std::string_view name;    // as in the code, e.g. "Latitude", "Colors[0]"
  std::string_view record;  // "DialParameters", "LineOptions", "Model", ...
  FieldKind kind;
  ValueRange range;  // numbers, digits and colours; flags {0, 1}
  int decimals;      // reals: the decimals the settings file keeps; else -1
  FieldStorage storage;
  FieldAccess access;
  SettingsKey key;
  // The label of the field on its parameter page (kNoLabel: none).
  texts::TextId label = kNoLabel;
  // A magnitude below 1e-6 becomes 1e-6 (the constructions divide by a
  // latitude).
  bool latitude = false;
  // Derived fields: the field they follow.
  std::string_view follows = "";
};

// Every field, grouped by record in declaration order.
std::span<const FieldRow> FieldTable();

// The row of field `name`, or nullptr.
const FieldRow* FindFieldRow(std::string_view name);

// The rows kept in `section` (on line `line` unless -1), in the order of
// their lines and fields.
std::vector<const FieldRow*> FieldsKeptIn(SettingsSection section,
                                          int line = -1);

// The field's built-in default (the member initialiser of its record), as
// FieldAccess gives it; 0 for the fields without one.
double FieldDefault(const FieldRow& row);

}  // namespace lumtar::app
