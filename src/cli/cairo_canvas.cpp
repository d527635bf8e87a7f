/*
 * Draws the program's pictures through cairo into PDF or PNG bytes held in memory. CairoCanvas
 * carries out the canvas calls: consecutive LineTo segments collect in one open path that is
 * stroked when the pen changes, another figure or text starts, or the canvas is destroyed, while
 * closed figures are filled and then stroked at once. RenderPages makes a surface scaled from
 * device units to points or pixels, hands a canvas to each page drawer in turn, then finishes the
 * stream through AppendBytes. For PNG, a pHYs chunk is added to record the resolution.
 */
#include "cli/cairo_canvas.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "output/fonts.h"

namespace lumtar::cli {

using platform::Point;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Millimetres per inch and points per inch turn device units, via millimetres, into PDF points or
// PNG pixels.
constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

void SetColor(cairo_t* cr, platform::Color color) {
  // A colour holds red in its low byte, then green, then blue: 0x0000FF is pure red, 0xFF0000 pure
  // blue.
  cairo_set_source_rgb(cr, (color & 0xFF) / 255.0,
                       ((color >> 8) & 0xFF) / 255.0,
                       ((color >> 16) & 0xFF) / 255.0);
}

// Length of a well-formed UTF-8 sequence at `i`, 0 when there is none.
std::size_t SequenceAt(std::string_view s, std::size_t i) {
  // b(k) reads byte i + k; continuation bytes are read only after the length check below, so no
  // read passes the end.
  const auto b = [&](std::size_t k) {
    return static_cast<unsigned char>(s[i + k]);
  };
  const unsigned char lead = b(0);
  // C0 and C1 can only start overlong two-byte forms and F5 to FF start nothing valid, so those
  // leads give 0, as a stray continuation byte 80 to BF does.
  std::size_t n = lead < 0x80                    ? 1
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((b(k) & 0xC0) != 0x80) return 0;
  if (n == 3 && lead == 0xE0 && b(1) < 0xA0) return 0;   // overlong
  if (n == 3 && lead == 0xED && b(1) >= 0xA0) return 0;  // surrogate
  if (n == 4 && lead == 0xF0 && b(1) < 0x90) return 0;   // overlong
  if (n == 4 && lead == 0xF4 && b(1) >= 0x90) return 0;  // past U+10FFFF
  return n;
}

// `text` with every malformed UTF-8 byte replaced by U+FFFD: cairo refuses
// a malformed string by putting the whole context into an error state.
std::string WellFormed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = SequenceAt(text, i);
    // Only the one bad byte is replaced and scanning resumes at the next, so a three-byte sequence
    // cut to "\xE2\x82" at the end becomes two U+FFFD: the lead fails the length check, then the
    // lone 0x82 fails as a lead.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

// CRC-32 of PNG chunks (ISO 3309 polynomial, reflected).
std::uint32_t PngCrc(std::string_view bytes) {
  // The table is built once, on the first call, and shared by later calls.
  static const auto kTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // The register starts at all ones and is inverted at the end, as the PNG chunk CRC requires.
  std::uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes)
    c = kTable[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void AppendBigEndian(std::string& s, std::uint32_t v) {
  // Most significant byte first, the order in which PNG stores its integers.
  for (int shift = 24; shift >= 0; shift -= 8)
    s += static_cast<char>((v >> shift) & 0xFF);
}

// Write callback for cairo's PDF and PNG streams: `closure` is the std::string being filled, and
// each block is appended to it.
cairo_status_t AppendBytes(void* closure, const unsigned char* data,
                           unsigned int length) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Inserts a pHYs chunk right after IHDR. Returns false and leaves `png` unchanged when it is
// shorter than signature plus IHDR, when its first chunk type, at bytes 12 to 15 after the
// signature and length, isn't IHDR, or when dpi isn't positive.
bool AddPngResolution(std::string& png, int dpi) {
  // The signature (8 bytes) and the IHDR chunk (4 + 4 + 13 + 4 bytes)
  // come first; pHYs must come before the image data.
  constexpr std::size_t kAfterHeader = 8 + 25;
  if (png.size() < kAfterHeader || png.compare(12, 4, "IHDR") != 0 || dpi <= 0)
    return false;
  // dpi divided by 0.0254 metres per inch: 300 dpi gives 11811.02, rounded to 11811, used for both
  // x and y.
  const auto per_metre =
      static_cast<std::uint32_t>(std::lround(dpi / (kMmPerInch / 1000)));
  std::string body = "pHYs";
  AppendBigEndian(body, per_metre);
  AppendBigEndian(body, per_metre);
  body += '\x01';  // the unit is the metre
  std::string chunk;
  // The length 9 counts only the data (two 4-byte values and the unit byte); the CRC covers type
  // and data, both in `body`.
  AppendBigEndian(chunk, 9);
  chunk += body;
  AppendBigEndian(chunk, PngCrc(body));
  png.insert(kAfterHeader, chunk);
  return true;
}

// A minimum below one device unit is raised to one.
CairoCanvas::CairoCanvas(cairo_t* cr, double min_line_width)
    : cr_(cr), min_line_width_(std::max(min_line_width, 1.0)) {}

// A polyline still open when the canvas is destroyed is stroked, not lost.
CairoCanvas::~CairoCanvas() { StrokeOpenLine(); }

void CairoCanvas::SetPen(const platform::Pen& pen) {
  // A different pen first strokes the open polyline with the old one, so segments drawn before the
  // change keep their pen.
  if (!(pen == pen_)) StrokeOpenLine();
  pen_ = pen;
}

// The pen as the SVG drawing strokes it: at least one device unit wide
// (and at least the surface's thinnest line), dots as long as the line is
// wide; polylines with round ends and joins, figures with square ones.
void CairoCanvas::ApplyStroke(bool round) {
  const double width =
      std::max({static_cast<double>(pen_.width), 1.0, min_line_width_});
  SetColor(cr_, pen_.color);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_,
                      round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  if (pen_.style == platform::PenStyle::kDot) {
    // Dash and gap are both one line width long.
    const double dash[] = {width, width};
    cairo_set_dash(cr_, dash, 2, 0);
  } else {
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
}

// Strokes and ends the pending polyline; with a kNone pen the path is discarded so it can't join
// the next figure.
void CairoCanvas::StrokeOpenLine() {
  if (!line_open_) return;
  line_open_ = false;
  if (pen_.style == platform::PenStyle::kNone) {
    cairo_new_path(cr_);
    return;
  }
  ApplyStroke(true);
  cairo_stroke(cr_);
}

void CairoCanvas::FillAndStroke() {
  if (brush_.style == platform::BrushStyle::kSolid) {
    SetColor(cr_, brush_.color);
    // fill_preserve keeps the path so the outline is stroked over the fill; a brush other than
    // solid leaves the interior unfilled.
    cairo_fill_preserve(cr_);
  }
  if (pen_.style == platform::PenStyle::kNone) {
    cairo_new_path(cr_);
    return;
  }
  ApplyStroke(false);
  cairo_stroke(cr_);
}

void CairoCanvas::MoveTo(int x, int y) {
  // Only records the point; the cairo path starts at the next LineTo, so a MoveTo with no LineTo
  // draws nothing.
  StrokeOpenLine();
  position_ = {x, y};
}

void CairoCanvas::LineTo(int x, int y) {
  if (!line_open_) {
    cairo_move_to(cr_, position_.x, position_.y);
    line_open_ = true;
  }
  // Consecutive LineTo calls extend one path, stroked as one polyline with round joins when
  // StrokeOpenLine runs.
  cairo_line_to(cr_, x, y);
  position_ = {x, y};
}

void CairoCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  StrokeOpenLine();
  // The corners may come in either order; min and abs give the same box.
  cairo_rectangle(cr_, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1),
                  std::abs(y2 - y1));
  FillAndStroke();
}

void CairoCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  StrokeOpenLine();
  const double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
  // A flat box has no ellipse (and a scale of zero would break the context).
  if (rx == 0 || ry == 0) return;
  // The unit circle traced under translate and scale becomes the ellipse; restoring before
  // FillAndStroke keeps the path but drops the scale.
  cairo_save(cr_);
  cairo_translate(cr_, (x1 + x2) / 2.0, (y1 + y2) / 2.0);
  cairo_scale(cr_, rx, ry);
  cairo_new_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr_);
  cairo_restore(cr_);  // the pen keeps its width in device units
  FillAndStroke();
}

void CairoCanvas::Polygon(std::span<const Point> points) {
  StrokeOpenLine();
  if (points.empty()) return;
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i)
    cairo_line_to(cr_, points[i].x, points[i].y);
  cairo_close_path(cr_);
  FillAndStroke();
}

void CairoCanvas::Text(int x, int y, std::string_view text) {
  StrokeOpenLine();
  // The font height may be negative; its magnitude is the size, and 0 draws nothing.
  const int size = std::abs(font_.height);
  if (text.empty() || size == 0) return;
  const output::FontMapping& face = output::MapFont(font_.name);
  // Text of a symbol font is mapped to Unicode before the UTF-8 check.
  const std::string shown = WellFormed(
      face.symbol ? output::WingdingsToUnicode(text) : std::string(text));
  cairo_save(cr_);
  cairo_select_font_face(
      cr_, std::string(face.family).c_str(),
      font_.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
      font_.weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
  SetColor(cr_, font_.color);
  cairo_translate(cr_, x, y);
  // Escapement turns anticlockwise on the page; cairo's angles turn
  // clockwise with y downwards.
  if (font_.escapement != 0)
    cairo_rotate(cr_, -font_.escapement / 10.0 * kPi / 180.0);
  // (x, y) is the top-left corner: the baseline lies one ascent below.
  cairo_font_extents_t extents;
  cairo_font_extents(cr_, &extents);
  cairo_move_to(cr_, 0, extents.ascent);
  cairo_show_text(cr_, shown.c_str());
  // Clearing the path drops the current point the text left, so later paths don't start there; the
  // restore undoes font, colour and transform.
  cairo_new_path(cr_);
  cairo_restore(cr_);
}

std::string RenderPicture(PictureFormat format, int width, int height,
                          int units_per_mm, int dpi,
                          const std::function<bool(platform::Canvas&)>& draw,
                          std::string& error) {
  // One drawer rendered as a one-page document.
  return RenderPages(format, width, height, units_per_mm, dpi, {draw}, error);
}

// Returns an empty string when cairo fails, with its message in `error`, and also when a drawer
// returns false or `pages` is empty, with `error` left empty then.
std::string RenderPages(
    PictureFormat format, int width, int height, int units_per_mm, int dpi,
    const std::vector<std::function<bool(platform::Canvas&)>>& pages,
    std::string& error) {
  error.clear();
  // `width` and `height` are device units; `units_per_mm` turns them into millimetres.
  const double mm_w = static_cast<double>(width) / units_per_mm;
  const double mm_h = static_cast<double>(height) / units_per_mm;
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  double scale;  // surface units per device unit
  if (format == PictureFormat::kPdf) {
    // At 10 units per mm this is 72 / 25.4 / 10, about 0.2835 points per unit.
    scale = kPointsPerInch / kMmPerInch / units_per_mm;
    surface = cairo_pdf_surface_create_for_stream(
        &AppendBytes, &bytes, mm_w * kPointsPerInch / kMmPerInch,
        mm_h * kPointsPerInch / kMmPerInch);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                   "Lumtar");
  } else {
    // At 300 dpi and 10 units per mm this is about 1.181 pixels per unit; a picture 210 mm wide
    // becomes 210 * 300 / 25.4, about 2480 pixels.
    scale = dpi / kMmPerInch / units_per_mm;
    surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24,
        static_cast<int>(std::lround(mm_w * dpi / kMmPerInch)),
        static_cast<int>(std::lround(mm_h * dpi / kMmPerInch)));
  }
  cairo_t* cr = cairo_create(surface);
  // The same outlines and advances on paper and on screen: no hinting.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  if (format == PictureFormat::kPng) {
    // RGB24 has no alpha; the white paint comes before the scale and covers the whole image.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  cairo_scale(cr, scale, scale);

  // A PNG is one picture: the first page.
  const std::size_t count = format == PictureFormat::kPng
                                ? std::min<std::size_t>(pages.size(), 1)
                                : pages.size();
  // The loop stops at the first cairo error or the first drawer that returns false.
  bool drawn = count > 0;
  for (std::size_t page = 0; drawn && page < count; ++page) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
      drawn = false;
      break;
    }
    // Each page after the first starts a new page of the surface.
    if (page > 0) cairo_show_page(cr);
    // For PNG the thinnest line is 1 / scale device units, one pixel; for PDF it is one device
    // unit.
    CairoCanvas canvas(cr, format == PictureFormat::kPng ? 1.0 / scale : 1.0);
    drawn = pages[page](canvas);
    canvas.Flush();
  }
  // The status is read before the context is destroyed.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status == CAIRO_STATUS_SUCCESS && drawn) {
    if (format == PictureFormat::kPdf) {
      // Finishing writes the rest of the PDF to the stream through AppendBytes.
      cairo_surface_finish(surface);
      status = cairo_surface_status(surface);
    } else {
      cairo_surface_flush(surface);
      status = cairo_surface_write_to_png_stream(surface, &AppendBytes, &bytes);
      // Printed at true size: the resolution goes into the file.
      if (status == CAIRO_STATUS_SUCCESS && !AddPngResolution(bytes, dpi))
        status = CAIRO_STATUS_PNG_ERROR;
    }
  }
  cairo_surface_destroy(surface);
  // `error` is set only from cairo's status; a drawer that returns false leaves it empty.
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  if (status != CAIRO_STATUS_SUCCESS || !drawn) bytes.clear();
  return bytes;
}

}  // namespace lumtar::cli
