/*
 * Compares the fixed-notation formatting and double parsing in c_library with std::to_chars and
 * std::from_chars. On each input, both must give the same text, value, end position and error
 * code. SampleValues gives edge values (signed zeros, exact halves, the smallest subnormal, the
 * largest double, infinities) and then 3000 uniform values. It adds up to 3000 more finite values
 * built from random bit patterns. A fixed seed makes every run see the same sample. The comparison
 * tests are compiled only when the library defines __cpp_lib_to_chars.
 */
#include "astro/decimal_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace lumtar::astro {
namespace {

// The printf/strtod conversions (the browser build's) give what the
// standard library's own give: same text, same value, same end, same error.

std::string Text(std::to_chars_result r, char* buffer) {
  // Any error result becomes "error", so the buffer contents are ignored after a failed
  // conversion, and an error on both sides counts as equal.
  return r.ec == std::errc() ? std::string(buffer, r.ptr) : "error";
}

std::vector<double> SampleValues() {
  std::vector<double> v = {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           0.125,
                           0.1,
                           1.0 / 3,
                           47.25,
                           -9.59,
                           23.44,
                           1e15,
                           1.5e22,
                           123456789012345678.0,
                           5e-324,
                           2.2250738585072014e-308,
                           1.7976931348623157e308,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  // The fixed seed keeps a failure reproducible: the same 6000 draws come back on every run.
  std::mt19937_64 random(38);
  std::uniform_real_distribution<double> small(-1000, 1000);
  // The default range spans every 64-bit pattern; copied into a double, these patterns reach
  // subnormals and extreme exponents that uniform sampling never gives.
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 3000; ++i) v.push_back(small(random));
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t b = bits(random);
    double x;
    std::memcpy(&x, &b, sizeof x);
    // Patterns that encode NaN or infinity are dropped; the fixed infinities come from the list
    // above.
    if (std::isfinite(x)) v.push_back(x);
  }
  return v;
}

#if defined(__cpp_lib_to_chars)

TEST(DecimalChars, FixedTextsEqualTheStandardLibrarys) {
  // The buffers have room for the 309 integer digits of the largest double, or the leading zeros
  // of the smallest, plus 36 decimals. They are static, so these 4000 bytes stay off the stack.
  static char ours[2000], theirs[2000];
  for (double x : SampleValues()) {
    // At precision 0, the sample values 0.5, 1.5 and 2.5 are exact ties, so the two libraries must
    // round halves the same way.
    for (int precision : {0, 1, 2, 6, 17, 36}) {
      const auto a =
          c_library::FixedToChars(ours, ours + sizeof ours, x, precision);
      const auto b = std::to_chars(theirs, theirs + sizeof theirs, x,
                                   std::chars_format::fixed, precision);
      ASSERT_EQ(Text(a, ours), Text(b, theirs)) << x << " " << precision;
    }
    // Without a precision, both sides write the shortest fixed text that reads back to the same
    // double.
    const auto a = c_library::ShortestFixedToChars(ours, ours + sizeof ours, x);
    const auto b = std::to_chars(theirs, theirs + sizeof theirs, x,
                                 std::chars_format::fixed);
    ASSERT_EQ(Text(a, ours), Text(b, theirs)) << x;
  }
}

TEST(DecimalChars, ShortTargetIsRefused) {
  char buffer[3];
  // "47.25" needs five characters and the target holds three, so the conversion must fail, not
  // truncate.
  EXPECT_EQ(c_library::FixedToChars(buffer, buffer + 3, 47.25, 2).ec,
            std::errc::value_too_large);
}

struct ReadCase {
  const char* text;
  std::chars_format format;
};
// Each text is read by both libraries; the rejected forms (hexadecimal, plus sign, leading blank,
// empty) must fail at the same position. Out-of-range exponents must fail with the same error
// code.
const ReadCase kReadCases[] = {
    {"47.25", std::chars_format::fixed},
    {"-9.59", std::chars_format::fixed},
    {".5", std::chars_format::general},
    {"5.", std::chars_format::general},
    {"1e3", std::chars_format::general},
    {"1e3", std::chars_format::fixed},  // stops before the exponent
    {"1e+", std::chars_format::general},
    {"2.5E-3x", std::chars_format::general},
    {"0x1p3", std::chars_format::general},  // no hexadecimal form
    {"+1", std::chars_format::general},     // no plus sign
    {" 1", std::chars_format::general},     // no leading blank
    {"-", std::chars_format::general},
    {"", std::chars_format::general},
    {"inf", std::chars_format::general},
    {"-Infinity", std::chars_format::general},
    {"nan", std::chars_format::general},
    {"nan(123)", std::chars_format::general},
    {"1e400", std::chars_format::general},   // out of range
    {"1e-400", std::chars_format::general},  // out of range
    {"0.1000000000000000055511151231257827", std::chars_format::fixed},
    {"179769313486231580793728971405303415079934132710037826936173778980444"
     "968292764750946649017977587207096330286416692887910946555547851940402"
     "630657488671505820681908902000708383676273854845817711531764475730270"
     "069855571366959622842914819860834936475292719074168444365510704342711"
     "559699508093042880177904174497791.9",
     std::chars_format::fixed},  // just above the largest double
};

TEST(DecimalChars, ReadingEqualsTheStandardLibrarys) {
  for (const ReadCase& c : kReadCases) {
    const char* end = c.text + std::strlen(c.text);
    // Both outputs start at 7, so where a library leaves its output unwritten after an error, the
    // values still compare equal.
    double ours = 7, theirs = 7;
    const auto a = c_library::DoubleFromChars(c.text, end, ours, c.format);
    const auto b = std::from_chars(c.text, end, theirs, c.format);
    EXPECT_EQ(a.ec, b.ec) << c.text;
    // The end pointers are compared as offsets from the start, that is, as the number of
    // characters consumed.
    EXPECT_EQ(a.ptr - c.text, b.ptr - c.text) << c.text;
    // NaN never equals NaN, so only NaN-ness is required there; payloads are not compared.
    if (std::isnan(theirs))
      EXPECT_TRUE(std::isnan(ours)) << c.text;
    else
      EXPECT_EQ(ours, theirs) << c.text;
  }
}

TEST(DecimalChars, ShortestTextsReadBackExactly) {
  static char buffer[2000];
  for (double x : SampleValues()) {
    // Only finite values are read back.
    if (!std::isfinite(x)) continue;
    const auto r = c_library::ShortestFixedToChars(buffer, buffer + 2000, x);
    double back = 0;
    const auto b =
        std::from_chars(buffer, r.ptr, back, std::chars_format::fixed);
    ASSERT_EQ(b.ec, std::errc()) << x;
    // Exact equality: the shortest text must give back the very same double, not a neighbour.
    ASSERT_EQ(back, x);
  }
}

#endif

}  // namespace
}  // namespace lumtar::astro
