/*
 * Converts doubles to and from locale-free decimal text behind one interface. When the standard
 * library defines __cpp_lib_to_chars, the public functions forward to std::to_chars and
 * std::from_chars; otherwise they forward to the c_library versions. Those versions build the text
 * with snprintf and read it back with strtod, then copy it into the caller's buffer under the
 * to_chars result contract. The reader first measures how much of the input std::from_chars would
 * consume, so strtod only ever sees that prefix.
 */
#include "astro/decimal_chars.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace lumtar::astro {

// libstdc++ announces its floating-point conversions with this macro.
#if defined(__cpp_lib_to_chars)

std::to_chars_result FixedToChars(char* first, char* last, double value,
                                  int precision) {
  return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}

std::to_chars_result ShortestFixedToChars(char* first, char* last,
                                          double value) {
  return std::to_chars(first, last, value, std::chars_format::fixed);
}

std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value,
                                       std::chars_format format) {
  return std::from_chars(first, last, value, format);
}

#else

std::to_chars_result FixedToChars(char* first, char* last, double value,
                                  int precision) {
  return c_library::FixedToChars(first, last, value, precision);
}

std::to_chars_result ShortestFixedToChars(char* first, char* last,
                                          double value) {
  return c_library::ShortestFixedToChars(first, last, value);
}

std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value,
                                       std::chars_format format) {
  return c_library::DoubleFromChars(first, last, value, format);
}

#endif

namespace c_library {
namespace {

// Writes nothing when the text does not fit and reports value_too_large with ptr set to last, as
// std::to_chars does. The copied text is not NUL-terminated.
std::to_chars_result Copy(char* first, char* last, const std::string& s) {
  if (static_cast<std::ptrdiff_t>(s.size()) > last - first)
    return {last, std::errc::value_too_large};
  std::memcpy(first, s.data(), s.size());
  return {first + s.size(), std::errc()};
}

// Two snprintf passes: the first, with a null buffer, measures the length n; the second fills a
// buffer of n + 1 for the terminator, which pop_back then drops. The precision is passed through
// "*" in the format.
std::string Printed(const char* format, int precision, double value) {
  const int n = std::snprintf(nullptr, 0, format, precision, value);
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(s.data(), s.size(), format, precision, value);
  s.pop_back();
  return s;
}

// The length of the number std::from_chars would take at `s` (0: none).
std::size_t NumberLength(const char* s, std::chars_format format) {
  std::size_t i = 0;
  // A leading minus is taken and a plus is not, matching std::from_chars.
  if (s[i] == '-') ++i;
  const char* word = s + i;
  // "infinity" is tried before "inf" so that the longer word wins; matching ignores case.
  for (const char* w : {"infinity", "inf", "nan"}) {
    const std::size_t n = std::strlen(w);
    if (strncasecmp(word, w, n) == 0) {
      // Only nan may carry a parenthesised tail: "nan(abc)" gives length 8, while "nan(" with no
      // closing parenthesis takes just the three letters.
      if (w[0] != 'n' || word[n] != '(') return i + n;
      std::size_t k = n + 1;
      while (std::isalnum(static_cast<unsigned char>(word[k])) ||
             word[k] == '_')
        ++k;
      return i + (word[k] == ')' ? k + 1 : n);
    }
  }
  std::size_t digits = 0;
  while (s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (s[i] == '.') {
    ++i;
    while (s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  // A lone "." or "-" has no digits and is not a number.
  if (digits == 0) return 0;
  // An exponent counts only when a digit follows it: "1e+" stops before the "e" and yields length
  // 1.
  if (format != std::chars_format::fixed && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t k = i + 1;
    if (s[k] == '+' || s[k] == '-') ++k;
    if (s[k] >= '0' && s[k] <= '9') {
      while (s[k] >= '0' && s[k] <= '9') ++k;
      i = k;
    }
  }
  return i;
}

}  // namespace

std::to_chars_result FixedToChars(char* first, char* last, double value,
                                  int precision) {
  return Copy(first, last, Printed("%.*f", precision, value));
}

// The fewest significant digits that read back as `value` (printf rounds
// correctly, so the first precision that reads back gives the nearest
// shortest digits), written out without an exponent.
std::to_chars_result ShortestFixedToChars(char* first, char* last,
                                          double value) {
  // From 2^53 on every double is a whole number, written with all its
  // digits as the standard library writes it.
  if (!std::isfinite(value) || std::fabs(value) >= 0x1p53)
    return Copy(first, last, Printed("%.*f", 0, value));
  // Tries shorter texts first. At p = 16 the text has 17 significant digits, which always read
  // back as the same double, so e holds a round-tripping text when the loop ends.
  std::string e;
  for (int p = 0; p <= 17; ++p) {
    e = Printed("%.*e", p, value);
    if (std::strtod(e.c_str(), nullptr) == value) break;
  }
  const std::size_t mark = e.find('e');
  const int exponent = std::atoi(e.c_str() + mark + 1);
  std::string sign, digits;
  for (std::size_t i = 0; i < mark; ++i) {
    // Only the mantissa is scanned, so the exponent's sign never reaches the result's sign.
    if (e[i] == '-') sign = "-";
    if (e[i] >= '0' && e[i] <= '9') digits += e[i];
  }
  // Example: 0.00125 first reads back as "1.25e-03", so exponent -3, digits "125" and point -2,
  // giving "0." plus two zeros plus the digits, "0.00125". 1500 gives "1.5e+03", point 4, so "15"
  // is padded to "1500".
  const int point = exponent + 1;  // digits before the decimal point
  std::string s;
  if (point <= 0) {
    s = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    s = digits + std::string(point - digits.size(), '0');
  } else {
    s = digits.substr(0, point) + "." + digits.substr(point);
  }
  return Copy(first, last, sign + s);
}

std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value,
                                       std::chars_format format) {
  // Copied into a std::string so that strncasecmp and strtod find a terminator instead of reading
  // past last.
  const std::string text(first, last);
  const std::size_t n = NumberLength(text.c_str(), format);
  if (n == 0) return {first, std::errc::invalid_argument};
  const std::string number = text.substr(0, n);
  errno = 0;
  const double v = std::strtod(number.c_str(), nullptr);
  // An ERANGE with a finite nonzero result is kept as a value. Only a result that became zero or
  // infinite is reported, and value is then left untouched.
  if (errno == ERANGE && (v == 0 || std::isinf(v)))
    return {first + n, std::errc::result_out_of_range};
  value = v;
  return {first + n, std::errc()};
}

}  // namespace c_library
}  // namespace lumtar::astro
