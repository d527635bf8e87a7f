/*
 * Turns the text of an input field into a checked number, plus instructions for the caller: the
 * value to keep, whether the input failed, an optional text to write back, and whether the field
 * should take the focus. The strict parsers ParseDecimal and ParseInteger accept only a sign,
 * digits and, for decimals, one point. The field readers trim blanks, take "," as the point and
 * drop a trailing degree sign before calling them. On refusal they show a problem message through
 * the Ui and return the stored value, so a rejected entry never replaces it.
 */
#include "astro/field_readers.h"

#include <charconv>
#include <cmath>

#include "astro/decimal_chars.h"
#include "astro/format.h"
#include "texts/pair_texts.h"

namespace lumtar::astro {

std::optional<double> ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  // The sign is handled here because DoubleFromChars accepts no "+". The magnitude is read
  // unsigned and negated at the end.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::string_view body = text.substr(i);
  int digits = 0;
  int points = 0;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // Refuses texts such as ".", "+" or "1.2.3"; "5." and ".5" pass this check and are left to
  // DoubleFromChars.
  if (digits == 0 || points > 1) return std::nullopt;
  double v = 0;
  auto r = DoubleFromChars(body.data(), body.data() + body.size(), v,
                           std::chars_format::fixed);
  // Requiring r.ptr at the end rejects a partial read, and the finiteness test rejects digit
  // strings too large for a finite double.
  if (r.ec != std::errc() || r.ptr != body.data() + body.size() ||
      !std::isfinite(v))
    return std::nullopt;
  return negative ? -v : v;
}

std::optional<double> ParseDecimalInput(std::string_view text) {
  // An empty or all-blank text is no number.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // find_last_not_of cannot return npos here, because a non-blank character was found above.
  std::string s(text.substr(first, text.find_last_not_of(' ') - first + 1));
  for (char& c : s)
    if (c == ',') c = '.';
  return ParseDecimal(s);
}

std::optional<int> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::string_view body = text.substr(i);
  if (body.empty()) return std::nullopt;
  long long v = 0;
  for (char c : body) {
    if (c < '0' || c > '9') return std::nullopt;
    // The check after each digit stops v right after it passes 2147483648, so the long long cannot
    // overflow. 2147483648 itself is let through so that "-2147483648" can be read.
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  // Example: "2147483648" survives the loop but is refused here, while "-2147483648" becomes the
  // smallest int.
  if (v > 2147483647LL || v < -2147483648LL) return std::nullopt;
  return static_cast<int>(v);
}

RealFieldResult ReadRealField(std::string_view text, double stored,
                              std::string_view field_name, RealRange range,
                              platform::Ui& ui, texts::Language language) {
  // Blanks around the number and a degree sign after it say nothing about
  // its value; any other character makes the text unreadable (never read
  // as another number).
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // Only one trailing degree sign is removed. In "47,5 °" the blank before the sign remains, so
  // the text becomes unreadable.
  if (t.ends_with("\xC2\xB0")) t.remove_suffix(2);
  std::string filtered(t);
  for (char& c : filtered)
    if (c == ',') c = '.';
  const auto parsed = ParseDecimal(filtered);
  if (!parsed) {
    ui.Message(platform::Caption::kProblem,
               texts::MessageText(texts::kNotARealNumber, language));
    // On a syntax error the stored value is written back with width 8 and two decimals: 47.5
    // becomes "   47.50".
    return {stored, true, FormatFixed(8, 2, stored), true};
  }
  // The value is compared with its sign, so a range [-90, 90] refuses "-91".
  if (*parsed < range.min || *parsed > range.max) {
    std::string msg(field_name);
    msg += "=";
    msg += filtered;
    msg += "\r\n";
    msg += texts::MessageText(texts::kValueOutsideInterval, language);
    msg += " [";
    msg += FormatFixed(8, 2, range.min);
    msg += ", ...,";
    msg += FormatFixed(7, 1, range.max);
    msg += "] !";
    ui.Message(platform::Caption::kProblem, msg);
    // Out of range, the typed text stays in the field (no rewrite) so the user can correct it.
    return {stored, true, std::nullopt, true};
  }
  return {*parsed, false, std::nullopt, false};
}

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string IntRangeMessage(std::string_view text, int min, int max,
                            std::string_view field_name,
                            texts::Language language) {
  std::string msg(field_name);
  msg += "=";
  msg += text;
  // Field name, typed text and message text run together with no line break between them.
  msg += texts::MessageText(texts::kValueOutsideInterval, language);
  msg += " [";
  msg += std::to_string(min);
  msg += "..";
  msg += std::to_string(max);
  msg += "] !";
  return msg;
}

// Shared by both integer readers: the accepted value, or nullopt when the
// message must be shown. An empty field is accepted with a rewrite.
std::optional<IntFieldResult> AcceptInt(std::string_view text, int min, int max,
                                        int stored) {
  const std::string_view t = TrimBlanks(text);
  // An empty field is accepted with the stored value written back: stored 12 gives the rewrite
  // "12".
  if (t.empty())
    return IntFieldResult{stored, false, std::to_string(stored), false};
  const auto v = ParseInteger(t);
  if (v && *v >= min && *v <= max)
    return IntFieldResult{*v, false, std::nullopt, false};
  return std::nullopt;
}

}  // namespace

IntFieldResult ReadIntField(std::string_view text, IntRange range,
                            std::string_view field_name, int stored,
                            platform::Ui& ui, texts::Language language) {
  if (auto ok = AcceptInt(text, range.min, range.max, stored)) return *ok;
  // The OK/Cancel answer is not read; either way the input is refused and the field takes the
  // focus.
  ui.Message(platform::Caption::kProblem,
             IntRangeMessage(text, range.min, range.max, field_name, language),
             platform::Buttons::kOkCancel);
  return {stored, true, std::nullopt, true};
}

IntFieldResult ReadIntFieldRetry(std::string_view text, IntRange range,
                                 std::string_view field_name, int stored,
                                 platform::Ui& ui, texts::Language language) {
  if (auto ok = AcceptInt(text, range.min, range.max, stored)) return *ok;
  std::string msg =
      IntRangeMessage(text, range.min, range.max, field_name, language);
  // This question is appended in German whatever the language argument is.
  msg += "\r\n     Nochmals eingeben?";
  const auto answer =
      ui.Message(platform::Caption::kProblem, msg, platform::Buttons::kYesNo);
  // Yes refuses the input and returns to the field. Any other answer keeps the stored value with
  // failed false, so the caller goes on.
  if (answer == platform::Answer::kYes)
    return {stored, true, std::nullopt, true};
  return {stored, false, std::nullopt, false};
}

}  // namespace lumtar::astro
