#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/plot_file.h"
#include "output/recording_canvas.h"

namespace lumtar::app {

// What a maker sees first is the sheet: everything drawn must lie on it,
// no text may sit on another, and no text may hide a line it does not
// belong to. A SheetLayout is a drawing reduced to what that check looks
// at: straight pieces of line and the boxes of texts, in millimetres of
// the sheet (the printed drawing: from its top-left corner, y down; the
// plot: from the frame's bottom-left corner, y up).

struct SheetPoint {
  double x = 0;
  double y = 0;
};

// A family tells lines and texts that belong together: the colour on the
// printed drawing, the pen in the plot.
using SheetFamily = std::uint32_t;

struct SheetSegment {
  SheetPoint a, b;
  SheetFamily family = 0;
};

// A text's box, turned with the text: it spans `length` along `along`
// from `origin`, and from `near` to `far` along `across` (a unit vector at
// right angles to `along`).
struct SheetLabel {
  std::string text;  // UTF-8
  SheetPoint at;     // where the drawing put it (its reference point)
  SheetPoint origin;
  SheetPoint along{1, 0};
  SheetPoint across{0, 1};
  double length = 0;
  double near = 0;
  double far = 0;
  SheetFamily family = 0;
};

struct SheetLayout {
  bool plot = false;  // names lines by pen (plot) or by colour (drawing)
  double width_mm = 0;
  double height_mm = 0;
  std::vector<SheetSegment> segments;
  std::vector<SheetLabel> labels;
};

// The printed drawing's figures on a sheet of `width` x `height` device
// units at `units_per_mm` (0.1 mm on the printer sheet). Texts are
// measured in their font (output/text_metrics.h) and turned by their
// escapement; rectangles, ellipses and polygons count by their outline.
SheetLayout LayoutOfDrawing(
    const std::vector<output::RecordingCanvas::Figure>& figures, int width,
    int height, double units_per_mm);

// A plot as our plot writers write it (IW, PU, PD, EA, CI, SP, SI, DI,
// LB) on its frame of `frame` plot units at `units_per_mm`. Lines are cut
// at the input window as the plotter and the DXF conversion cut them;
// labels keep their place (neither cuts them). A label's box: its
// characters on cells 1.5 character widths apart, the character height
// above the label's point, turned by DI.
SheetLayout LayoutOfPlot(std::string_view hpgl, output::PlotFrame frame,
                         double units_per_mm);

enum class SheetFault {
  kOffSheet,     // a line or a text reaches past the sheet's edge
  kTextOnText,   // two texts' boxes overlap
  kTextOnLine,   // a text lies on a line of another family
  kSaysNothing,  // nothing drawn (or refused) without a message
};

struct SheetFinding {
  SheetFault fault;
  std::string text;  // one line: what lies where
};

// Tolerances: a point counts as off the sheet 0.1 mm past its edge; two
// boxes overlap when they reach 0.1 mm into each other; a text lies on a
// line when the lines of one other family run under it for more than a
// third of the text's length.
std::vector<SheetFinding> CheckLayout(const SheetLayout& layout);

}  // namespace lumtar::app
