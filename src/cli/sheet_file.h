#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/console_ui.h"
#include "cli/options.h"
#include "platform/canvas.h"

namespace lumtar::cli {

// The printed drawing of a command as a file: the true-size SVG, the PDF
// for a print shop (page = the sheet at true size, fonts embedded) or the
// PNG for the web at a chosen resolution.
enum class SheetFormat { kSvg, kPdf, kPng };

// "svg", "pdf" or "png"; nothing for any other word.
std::optional<SheetFormat> SheetFormatNamed(const std::string& name);

inline constexpr int kDefaultDpi = 150;
inline constexpr int kMinDpi = 10;
inline constexpr int kMaxDpi = 600;

// The resolution of a PNG: --dpi, a whole number in [kMinDpi, kMaxDpi],
// kDefaultDpi without it. --dpi with another format is an ArgumentError
// too, as is a value out of range.
int DpiFromOptions(const Options& options, std::optional<SheetFormat> format);

// Draws the sheet of `width` x `height` printer units (0.1 mm, y down) with
// `draw` and writes it to `path` in `format` (`dpi` for a PNG), replacing
// the file only when the new one is complete. `draw` returns false to give
// up (no file is written; it has said why). "File ... saved!" with
// --verbose, one error line when the file could not be written. Returns 0
// when saved, 1 otherwise.
int WriteSheet(SheetFormat format, int dpi, int width, int height,
               const std::function<bool(platform::Canvas&)>& draw,
               const std::string& path, const Console& console,
               std::ostream& err);
// The same for a drawing of several sheets: the pages of one PDF file, or
// one SVG or PNG file for each, the first named `path`, each further one
// by `further_path` (k = 1, 2, ...).
int WriteSheets(
    SheetFormat format, int dpi, int width, int height,
    const std::vector<std::function<bool(platform::Canvas&)>>& pages,
    const std::string& path,
    const std::function<std::string(std::size_t)>& further_path,
    const Console& console, std::ostream& err);

}  // namespace lumtar::cli
