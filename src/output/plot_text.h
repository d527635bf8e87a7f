#pragma once

#include <string>
#include <string_view>

namespace lumtar::output {

// The texts of a plot on their way out. Plot routines write their labels
// in UTF-8, as the program holds its texts, and the zodiac signs as the
// letters of the symbol face between SA and SS. An HPGL file carries them
// in the plotter's character set, a DXF drawing in ASCII with DXF's own
// codes, so that every plotter, CAD and CNC program reads them.

// Marks around the outlines to cut (a board's edge, a disc, a strip's
// frame) in the plot: the DXF drawing puts what lies between them on the
// layer CUT, a closed polyline where it returns to its start; the HPGL file
// leaves the marks out (PlotterBytes).
inline constexpr std::string_view kCutStart = ";CU 1;";
inline constexpr std::string_view kCutEnd = ";CU 0;";

// How the label bytes of an HPGL text are to be read: the plot as written
// in memory, or an HPGL file (HP Roman-8).
enum class LabelCharset { kUtf8, kRoman8 };

// The plot `plot` (labels in UTF-8) as the bytes of an HPGL file: every
// label with its umlauts spelled out and in HP Roman-8 (a character the
// set lacks becomes "?"), the labels between SA and SS as the signs'
// three-letter names in the standard set; SA and SS themselves and the
// marks of the outlines to cut are left out. Everything else passes
// unchanged.
std::string PlotterBytes(std::string_view plot);

// A label as the value of a DXF TEXT: pure ASCII, with "%%d" for the
// degree sign, "%%p" for the plus-minus sign, "%%c" for the diameter sign,
// "%%%" for a percent sign that another one follows and "\U+XXXX" for
// every other character beyond ASCII; control characters become blanks,
// and a byte that is no character "?". `symbols`: the label was written in
// the symbol face, its letters are zodiac signs and become their names.
std::string DxfLabelText(std::string_view label, LabelCharset charset,
                         bool symbols);

}  // namespace lumtar::output
