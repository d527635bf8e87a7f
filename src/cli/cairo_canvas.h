#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace lumtar::cli {

// The drawing interface on a cairo context, for the PDF and PNG files of
// lumtar-cli. The context's transform maps device units to the surface
// (the caller scales it); this canvas draws in device units as given.
// Faces are replaced by their free stand-ins (output/fonts.h) through
// fontconfig; Wingdings text becomes the Unicode zodiac signs. Lines join
// and end round as in the SVG drawing; not-xor is drawn like copy.
// `min_line_width` is the thinnest stroke in device units (a raster image
// keeps its thinnest lines one pixel wide so that they show).
class CairoCanvas : public platform::Canvas {
 public:
  explicit CairoCanvas(cairo_t* cr, double min_line_width = 1.0);
  ~CairoCanvas() override;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const platform::Point> points) override;
  void Text(int x, int y, std::string_view text) override;

  void SetPen(const platform::Pen& pen) override;
  platform::Pen pen() const override { return pen_; }
  void SetBrush(const platform::Brush& brush) override { brush_ = brush; }
  platform::Brush brush() const override { return brush_; }
  void SetFont(const platform::Font& font) override { font_ = font; }
  platform::Font font() const override { return font_; }

  // Strokes the open line; call before the surface is finished.
  void Flush() { StrokeOpenLine(); }

 private:
  void StrokeOpenLine();
  void ApplyStroke(bool round);
  // Fills the current path with the brush and strokes it with the pen.
  void FillAndStroke();

  cairo_t* cr_;
  double min_line_width_;
  platform::Point position_{0, 0};
  bool line_open_ = false;
  platform::Pen pen_;
  platform::Brush brush_;
  platform::Font font_;
};

// Writes the resolution `dpi` into the PNG file `png` as its pHYs chunk
// (pixels per metre), right after the header, so that the image prints at
// true size. False when `png` does not begin like a PNG file.
bool AddPngResolution(std::string& png, int dpi);

enum class PictureFormat { kPdf, kPng };

// A sheet of `width` x `height` device units at `units_per_mm` drawn by
// `draw` as a PDF file (one page of the sheet's true size, the fonts
// embedded) or a PNG image of `dpi` pixels per inch on white paper (pixel
// size = true size x dpi / 25.4, rounded; the resolution in its pHYs
// chunk). Returns the file's bytes. When
// `draw` returns false nothing is returned and `error` stays empty; when
// cairo fails nothing is returned and `error` says why.
std::string RenderPicture(PictureFormat format, int width, int height,
                          int units_per_mm, int dpi,
                          const std::function<bool(platform::Canvas&)>& draw,
                          std::string& error);
// The same with one page per drawing of `pages` in the PDF file (a PNG
// image shows the first); nothing is returned when one of them returns
// false.
std::string RenderPages(
    PictureFormat format, int width, int height, int units_per_mm, int dpi,
    const std::vector<std::function<bool(platform::Canvas&)>>& pages,
    std::string& error);

}  // namespace lumtar::cli
