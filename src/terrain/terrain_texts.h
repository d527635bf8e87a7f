#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/language.h"

namespace lumtar::terrain {

// "Cannot find solution!" followed by the digit of the step that failed:
// 0 reading a grid, 1 reading a profile file.
std::string ConversionFailedMessage(int step, texts::Language language);

// The same with where and why: the text above, ":", a line break, then
// `file` ", line " `line` ": " `cause` (without the line when `line` is 0).
std::string FileFaultMessage(int step, std::string_view file, long long line,
                             std::string_view cause, texts::Language language);

// `pattern` with %1, %2, ... replaced by the values in order.
std::string FillIn(std::string_view pattern,
                   std::initializer_list<std::string_view> values);

// At most the first 24 characters of `text` in single quotes, for a
// message: control and other non-ASCII bytes show as "?", a longer text
// ends in "...".
std::string QuotedPiece(std::string_view text);

}  // namespace lumtar::terrain
