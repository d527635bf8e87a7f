/*
 * Turns page-drawing callbacks into SVG, PDF or PNG files. An SVG is drawn here on an SvgCanvas at
 * 10 units per millimetre; PDF and PNG bytes come from RenderPages. The bytes are written through
 * an AtomicFile, which replaces the target only once Commit succeeds. WriteSheet is WriteSheets
 * with a single page and no namer for further files.
 */
#include "cli/sheet_file.h"

#include "astro/field_readers.h"
#include "cli/cairo_canvas.h"
#include "output/atomic_file.h"
#include "output/output_texts.h"
#include "output/svg_canvas.h"

namespace lumtar::cli {
namespace {

// Printer units per millimetre.
constexpr int kUnitsPerMm = 10;

}  // namespace

std::optional<SheetFormat> SheetFormatNamed(const std::string& name) {
  if (name == "svg") return SheetFormat::kSvg;
  if (name == "pdf") return SheetFormat::kPdf;
  if (name == "png") return SheetFormat::kPng;
  return std::nullopt;
}

// --dpi is examined only when given: without it the default is returned for any format. With it,
// the format must be PNG (an absent format counts as not PNG) and the value must be a whole number
// in [10, 600], so "150" gives 150 and "700" gives an ArgumentError.
int DpiFromOptions(const Options& options, std::optional<SheetFormat> format) {
  const auto text = options.Get("dpi");
  if (!text) return kDefaultDpi;
  if (format != SheetFormat::kPng)
    throw ArgumentError("--dpi belongs to --format png");
  const auto dpi = astro::ParseInteger(*text);
  if (!dpi || *dpi < kMinDpi || *dpi > kMaxDpi)
    throw ArgumentError("--dpi '" + *text + "': expected a whole number in [" +
                        std::to_string(kMinDpi) + ", " +
                        std::to_string(kMaxDpi) + "]");
  return *dpi;
}

int WriteSheet(SheetFormat format, int dpi, int width, int height,
               const std::function<bool(platform::Canvas&)>& draw,
               const std::string& path, const Console& console,
               std::ostream& err) {
  return WriteSheets(format, dpi, width, height, {draw}, path, nullptr, console,
                     err);
}

namespace {

// Writes the pages `pages` as the one file `path`.
int WritePages(SheetFormat format, int dpi, int width, int height,
               const std::vector<std::function<bool(platform::Canvas&)>>& pages,
               const std::string& path, const Console& console,
               std::ostream& err) {
  std::string bytes, error;
  if (format == SheetFormat::kSvg) {
    output::SvgCanvas svg(width, height, kUnitsPerMm);
    // An SVG file holds one page, pages[0]. With no page, or with a callback that gives up, the
    // result is 1 without a further message, since the callback has said why.
    if (pages.empty() || !pages[0](svg)) return 1;
    bytes = svg.Document();
  } else {
    bytes = RenderPages(
        format == SheetFormat::kPdf ? PictureFormat::kPdf : PictureFormat::kPng,
        width, height, kUnitsPerMm, dpi, pages, error);
    // No bytes and no error text means a page callback gave up and has already reported it; an
    // error text goes on to the error line below.
    if (bytes.empty() && error.empty()) return 1;
  }
  // A failure to open, write or commit falls through to file.error(). The error line is
  // MessageEntry53 in the console language followed by that text.
  if (error.empty()) {
    output::AtomicFile file(path);
    if (file.Open()) {
      file.Write(bytes);
      if (file.Commit()) {
        WriteConsoleMessage(err, console, platform::Caption::kInformation,
                            output::PlotSavedText(path, console.language));
        return 0;
      }
    }
    error = file.error();
  }
  WriteConsoleMessage(
      err, console, platform::Caption::kError,
      std::string(output::MessageEntry53(console.language)) + " " + error);
  return 1;
}

}  // namespace

int WriteSheets(
    SheetFormat format, int dpi, int width, int height,
    const std::vector<std::function<bool(platform::Canvas&)>>& pages,
    const std::string& path,
    const std::function<std::string(std::size_t)>& further_path,
    const Console& console, std::ostream& err) {
  // Writes a single file when the format is PDF (every page in one document), when there is at
  // most one page, or when no further_path is given. Otherwise page k goes to `path` for k = 0 and
  // to further_path(k) after that, so three PNG pages give path, further_path(1) and
  // further_path(2).
  if (format == SheetFormat::kPdf || pages.size() <= 1 || !further_path)
    return WritePages(format, dpi, width, height, pages, path, console, err);
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const int status =
        WritePages(format, dpi, width, height, {pages[k]},
                   k == 0 ? path : further_path(k), console, err);
    // The first failing page stops the loop; the files already written stay.
    if (status != 0) return status;
  }
  return 0;
}

}  // namespace lumtar::cli
