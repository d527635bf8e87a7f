#include "output/fonts.h"

#include <array>

namespace lumtar::output {
namespace {

constexpr std::array<FontMapping, 5> kFonts = {{
    {"Arial", "Liberation Sans", "sans-serif", false},
    {"Times New Roman", "Liberation Serif", "serif", false},
    {"Courier New", "Liberation Mono", "monospace", false},
    {"MS Serif", "Liberation Mono", "monospace", false},
    {"Wingdings", "DejaVu Sans", "sans-serif", true},
}};

// Only ASCII A to Z are folded, so bytes of 0x80 and above must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool SameFace(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

const FontMapping& MapFont(std::string_view face) {
  for (const auto& f : kFonts)
    if (SameFace(f.requested, face)) return f;
  // Any face not in the table gets the first entry, Arial's, so the caller always receives a
  // mapping.
  return kFonts[0];
}

std::string WingdingsToUnicode(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The range holds exactly twelve characters, so k runs 0..11 and the last byte stays between
    // 0x88 and 0x93. For example, 'a' gives k = 3 and the bytes E2 99 8B.
    if (c >= '^' && c <= 'i') {
      // U+2648 + k in UTF-8: E2 99 88+k.
      const int k = c - '^';
      out += '\xE2';
      out += '\x99';
      out += static_cast<char>(0x88 + k);
    } else {
      out += c;
    }
  }
  return out;
}

std::string WingdingsToSignNames(std::string_view text) {
  static constexpr std::string_view kNames[] = {"Ari", "Tau", "Gem", "Cnc",
                                                "Leo", "Vir", "Lib", "Sco",
                                                "Sgr", "Cap", "Aqr", "Psc"};
  std::string out;
  bool after_sign = false;
  for (char c : text) {
    if (c >= '^' && c <= 'i') {
      // A blank goes only between two signs that are next to each other, so "^_x" becomes "Ari Tau
      // x" and "^x_" becomes "Arix Tau".
      if (after_sign) out += ' ';
      out += kNames[c - '^'];
      after_sign = true;
    } else {
      out += c;
      after_sign = false;
    }
  }
  return out;
}

}  // namespace lumtar::output
