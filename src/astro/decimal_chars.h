#pragma once

#include <charconv>

namespace lumtar::astro {

// Doubles to and from decimal text, independent of the locale, with the
// contract of std::to_chars and std::from_chars. Where the standard
// library has them for doubles they are called as they stand; a library
// without them (the browser build's) gets the same results from the C
// library's correctly rounded printf and strtod, which there know only
// the "C" locale.

// Fixed notation with exactly `precision` decimals (rounded to nearest).
std::to_chars_result FixedToChars(char* first, char* last, double value,
                                  int precision);
// The shortest fixed notation that reads back as `value`.
std::to_chars_result ShortestFixedToChars(char* first, char* last,
                                          double value);

// Reads a double at [first, last) as std::from_chars does: no leading
// blank or "+", no hexadecimal form; `format` fixed takes no exponent.
std::from_chars_result DoubleFromChars(
    const char* first, const char* last, double& value,
    std::chars_format format = std::chars_format::general);

// The same three through printf and strtod, on every build (the tests
// compare them with the standard library's where it has its own).
namespace c_library {
std::to_chars_result FixedToChars(char* first, char* last, double value,
                                  int precision);
std::to_chars_result ShortestFixedToChars(char* first, char* last,
                                          double value);
std::from_chars_result DoubleFromChars(
    const char* first, const char* last, double& value,
    std::chars_format format = std::chars_format::general);
}  // namespace c_library

}  // namespace lumtar::astro
