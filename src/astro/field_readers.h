#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui.h"
#include "texts/language.h"

namespace lumtar::astro {

// Contract of this header. Units: those of the field. Valid range: the
// range the caller passes, both ends included. Accuracy: exact; the
// accepted texts, the refusals and the messages are checked in
// tests/astro/field_readers_test.cpp. Method: derived here.

// Validated input fields, independent of any widget: the caller passes the
// field's text and the stored value and applies the result to its field.

// The accepted values of a field, both ends included. The readers take
// one range so that no call can swap its ends.
struct RealRange {
  double min;
  double max;
};
struct IntRange {
  int min;
  int max;
};

struct RealFieldResult {
  double value;                        // the stored value after reading
  bool failed;                         // the input was refused
  std::optional<std::string> rewrite;  // text to write back into the field
  bool take_focus;                     // the field should get the focus
};

// Reads a real number: "," or "." as the decimal mark, blanks around it
// and a degree sign after it ignored, so "47,5°" reads 47.5. Any other
// text ("1e3", "S 33.9", "4 7") is unreadable: it shows "This is not a real
// number !" and is never read as another number. A syntax error or a value
// outside [min, max] shows a message and keeps `stored`; a refused value
// is never returned.
RealFieldResult ReadRealField(std::string_view text, double stored,
                              std::string_view field_name, RealRange range,
                              platform::Ui& ui, texts::Language language);

struct IntFieldResult {
  int value;
  bool failed;
  std::optional<std::string> rewrite;
  bool take_focus;
};

// Reads an integer in [min, max]. An empty field shows the stored value
// again and is accepted; anything else that is not a valid integer in range
// shows a message (OK/Cancel) and keeps `stored`.
IntFieldResult ReadIntField(std::string_view text, IntRange range,
                            std::string_view field_name, int stored,
                            platform::Ui& ui, texts::Language language);

// As ReadIntField, but the message asks "Nochmals eingeben?" (Yes/No): Yes
// refuses the input and returns to the field, No accepts the stored value.
IntFieldResult ReadIntFieldRetry(std::string_view text, IntRange range,
                                 std::string_view field_name, int stored,
                                 platform::Ui& ui, texts::Language language);

// Parses a decimal number "[+-]digits[.digits]" (at least one digit; "." is
// the only separator). Locale-independent; nullopt on any other text.
std::optional<double> ParseDecimal(std::string_view text);

// A typed decimal number: as ParseDecimal, with blanks around it ignored
// and "," taken as the decimal point ("12,5" reads 12.5).
std::optional<double> ParseDecimalInput(std::string_view text);

// Parses "[+-]digits" into an int; nullopt on other text or overflow.
std::optional<int> ParseInteger(std::string_view text);

}  // namespace lumtar::astro
