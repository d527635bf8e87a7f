#include "output/plot_text.h"

#include "astro/format.h"
#include "output/fonts.h"
#include "output/windows1252.h"

namespace lumtar::output {
namespace {

constexpr char kLabelEnd = '\x03';

// A character that does not start a command in the reading of a plot.
bool Between(char c) {
  return static_cast<unsigned char>(c) < 65 || c == '{' || c == '}';
}

// The code points of well-formed UTF-8 `text`; a byte that starts no
// well-formed sequence gives U+FFFD.
std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = [&](std::size_t k) {
      return static_cast<unsigned char>(text[i + k]);
    };
    const unsigned char lead = b(0);
    const std::size_t n = lead < 0x80                    ? 1
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    bool ok = n > 0 && i + n <= text.size();
    for (std::size_t k = 1; ok && k < n; ++k) ok = (b(k) & 0xC0) == 0x80;
    if (!ok) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (b(k) & 0x3F);
    // Overlong forms and surrogates are no characters.
    const bool overlong =
        (n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF));
    out += overlong || (c >= 0xD800 && c <= 0xDFFF) ? U'\uFFFD' : c;
    i += n;
  }
  return out;
}

std::string Hex4(char32_t c) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s;
  for (int shift = 12; shift >= 0; shift -= 4) s += kHex[(c >> shift) & 0xF];
  return s;
}

}  // namespace

std::string PlotterBytes(std::string_view plot) {
  std::string out;
  out.reserve(plot.size());
  bool symbols = false;
  std::size_t i = 0;
  const std::size_t n = plot.size();
  while (i < n) {
    if (Between(plot[i])) {
      out += plot[i++];
      continue;
    }
    const std::string_view mnemonic = plot.substr(i, 2);
    i += mnemonic.size();
    if (mnemonic == "LB") {
      std::size_t e = plot.find(kLabelEnd, i);
      if (e == std::string_view::npos) e = n;
      std::string text(plot.substr(i, e - i));
      if (symbols) text = WingdingsToSignNames(text);
      out += "LB";
      out += Utf8ToRoman8(astro::TransliterateUmlauts(text));
      i = e;
      continue;
    }
    // The parameters run to the next terminator, as the converter reads
    // them.
    std::size_t e = i;
    while (e < n && plot[e] != kLabelEnd && plot[e] != '\r' && plot[e] != ';')
      ++e;
    if (mnemonic == "SA" || mnemonic == "SS") {
      // The signs are written as names in the standard set.
      symbols = mnemonic == "SA";
    } else if (mnemonic == "CU") {
      // The outlines to cut are marked for the DXF drawing only.
    } else {
      out += mnemonic;
      out += plot.substr(i, e - i);
    }
    i = e;
  }
  return out;
}

std::string DxfLabelText(std::string_view label, LabelCharset charset,
                         bool symbols) {
  std::string utf8 = charset == LabelCharset::kRoman8 ? Roman8ToUtf8(label)
                                                      : std::string(label);
  if (symbols) utf8 = WingdingsToSignNames(utf8);
  const std::u32string text = CodePoints(utf8);
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    if (c == U'%') {
      out += k + 1 < text.size() && text[k + 1] == U'%' ? "%%%" : "%";
    } else if (c < 0x20 || c == 0x7F) {
      // A line break inside a value would end the DXF line early.
      out += ' ';
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == U'\u00B0') {
      out += "%%d";
    } else if (c == U'\u00B1') {
      out += "%%p";
    } else if (c == U'\u2300') {
      out += "%%c";
    } else if (c == U'\uFFFD' || c > 0xFFFF) {
      out += '?';
    } else {
      out += "\\U+" + Hex4(c);
    }
  }
  return out;
}

}  // namespace lumtar::output
