#pragma once

#include <string_view>

#include "platform/canvas.h"

namespace lumtar::output {

// The box a text takes on a canvas, measured with the advance widths and
// glyph outlines of the face that draws it (output/fonts.h: Liberation
// Sans, Serif and Mono, the zodiac signs in DejaVu Sans), bold from weight
// 600. Device units of the font's height (the em), before rotation,
// relative to the text's reference point (its top-left corner, y down):
// it runs from x = 0 to `width`, and its ink from y = `top` to `bottom`
// below the reference point. Kerning is not applied. A character the face
// lacks counts as the DejaVu Sans one, else 0.6 em wide and as tall as a
// capital. Pure function; allocates nothing.
struct TextExtent {
  double width = 0;
  double top = 0;
  double bottom = 0;
};
TextExtent MeasureText(const platform::Font& font, std::string_view text);

}  // namespace lumtar::output
