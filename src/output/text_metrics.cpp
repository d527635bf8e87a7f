#include "output/text_metrics.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "output/fonts.h"

namespace lumtar::output {
namespace {

// One character of a face, in thousandths of an em with y up from the
// baseline: its advance and the lowest and highest point of its outline.
struct GlyphMetrics {
  char32_t code;
  short advance;
  short ink_bottom;
  short ink_top;
};

struct FaceMetrics {
  short ascent;   // baseline below the top of the text's box
  short descent;  // room below the baseline
  std::span<const GlyphMetrics> glyphs;  // sorted by code
};

#include "output/font_metrics_table.inc"

const GlyphMetrics* Find(const FaceMetrics& face, char32_t code) {
  const auto it = std::lower_bound(
      face.glyphs.begin(), face.glyphs.end(), code,
      [](const GlyphMetrics& g, char32_t c) { return g.code < c; });
  return it != face.glyphs.end() && it->code == code ? &*it : nullptr;
}

const FaceMetrics& FaceOf(const platform::Font& font, bool symbol) {
  if (symbol) return kSymbol;
  const FontMapping& m = MapFont(font.name);
  const bool bold = font.weight >= 600;
  if (m.family == "Liberation Serif") return bold ? kSerifBold : kSerifRegular;
  if (m.family == "Liberation Mono") return kMono;
  return bold ? kSansBold : kSansRegular;
}

// The next code point of `s` from `i`, which moves past it; a byte that
// starts no valid sequence stands for itself (Windows-1252 is not
// expected here).
char32_t NextCode(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) {
    return static_cast<unsigned char>(s[k]);
  };
  const unsigned char lead = b(i);
  int n = lead < 0x80    ? 1
          : lead >= 0xF0 ? 4
          : lead >= 0xE0 ? 3
          : lead >= 0xC2 ? 2
                         : 1;
  if (i + n > s.size()) n = 1;
  char32_t c = n == 1   ? lead
               : n == 2 ? lead & 0x1F
               : n == 3 ? lead & 0x0F
                        : lead & 0x07;
  for (int k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      n = 1;
      c = lead;
      break;
    }
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  i += n;
  return c;
}

}  // namespace

TextExtent MeasureText(const platform::Font& font, std::string_view text) {
  const FontMapping& mapping = MapFont(font.name);
  const FaceMetrics& face = FaceOf(font, mapping.symbol);
  const double em = std::abs(font.height) / 1000.0;
  const std::string shown =
      mapping.symbol ? WingdingsToUnicode(text) : std::string();
  const std::string_view s = mapping.symbol ? std::string_view(shown) : text;
  double advance = 0;
  int ink_top = 0, ink_bottom = 0;
  bool inked = false;
  for (std::size_t i = 0; i < s.size();) {
    const char32_t code = NextCode(s, i);
    const GlyphMetrics* g = Find(face, code);
    if (g == nullptr) g = Find(kSymbol, code);
    const GlyphMetrics fallback{code, 600, 0, 700};
    if (g == nullptr) g = &fallback;
    advance += g->advance;
    if (g->ink_top == g->ink_bottom) continue;  // a space
    ink_top = inked ? std::max<int>(ink_top, g->ink_top) : g->ink_top;
    ink_bottom =
        inked ? std::min<int>(ink_bottom, g->ink_bottom) : g->ink_bottom;
    inked = true;
  }
  TextExtent e;
  e.width = advance * em;
  if (inked) {
    e.top = (face.ascent - ink_top) * em;
    e.bottom = (face.ascent - ink_bottom) * em;
  }
  return e;
}

}  // namespace lumtar::output
