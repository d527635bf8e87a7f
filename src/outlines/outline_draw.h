#pragma once

#include <filesystem>
#include <span>

#include "model/palette.h"
#include "outlines/outline_text.h"
#include "outlines/outline_trace.h"
#include "outlines/overlay.h"
#include "outlines/projection.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"
#include "texts/language.h"

namespace lumtar::outlines {

// One outline drawing on a screen image or printer page: the part (the
// coastlines in ColorTable[10], the borders in ColorTable[11]), the
// projection of the dial or map, and the window it is cut at (device
// units, y down).
struct OutlineRequest {
  const OutlinePart* part = nullptr;
  platform::Color colour = platform::kBlack;
  const Projection* projection = nullptr;
  PageRect window{};
  int line_width = 1;
};

// Draws the part as solid strokes in its colour (TraceOutline's pen
// lifts); the canvas's pen is restored afterwards. Nothing without a part
// or a projection.
void DrawOutline(platform::Canvas& canvas, const OutlineRequest& request);

// Reads the outline file `path` (the file's break rule: a line shorter than
// 8 characters or starting with "#") and draws it as DrawOutline does. A
// file that cannot be read gives the file name followed by " is
// deactivated!" (caption Error) and nothing is drawn; each bad line its
// message (ReportBadLines). False when the file could not be read.
bool DrawOutlineFile(platform::Canvas& canvas, platform::Color colour,
                     const std::filesystem::path& path,
                     const Projection& projection, const PageRect& window,
                     platform::Ui& ui, texts::Language language,
                     int line_width = 1);

// Writes the part into an open plot as ";SP pen;" and its strokes as pen-up
// and pen-down runs ("PU x y;PD ..."), cut at `window`. Page points are
// plot units from the top of the plot frame, y down, as a planar plot
// traces them; `frame_height` mirrors them into the plot's upward axis.
// Writes nothing but the pen when no stroke is drawn.
void WriteOutlineLines(output::PlotFile& plot, const OutlinePart& part, int pen,
                       const Projection& projection, const PageRect& window,
                       double frame_height);

// The overlay of a dial in any projection (the dial supplies it): the
// borders in colours[11], then the coastlines in colours[10], cut at
// `window`, in the line width `line_width`.
void DrawOutlineOverlay(platform::Canvas& canvas, const OutlineOverlay& overlay,
                        const model::ColorTable& colours,
                        const Projection& projection, const PageRect& window,
                        int line_width);

// The overlay in a dial's own plot: the coastlines in pen 11, then the
// borders in pen 12 (WriteOutlineLines), and pen 4 selected again, as a
// framed plot's header leaves it. Nothing for an empty overlay.
void WriteOutlineOverlay(output::PlotFile& plot, const OutlineOverlay& overlay,
                         const Projection& projection, const PageRect& window,
                         double frame_height);

// One part of an outline plot and its pen (11 coastlines, 12 borders).
struct OutlinePlotPart {
  const OutlinePart* part = nullptr;
  int pen = 11;
};

// An outline plot of its own: "IN;VS 1;PA;IW 0 0 W H;SP pen;PU 0 0;EA W
// H;" with the frame above and the first part's pen, ";PU 0 0;SI
// 0.20,0.30;", a cross of 2 mm arms in pen 4 at `centre` (the projection's
// centre on the page), then each part in its pen, cut at the frame, and
// the end of the plot. Page points as for WriteOutlineLines, in plot units
// from the top of the frame.
void WriteOutlinePlot(output::PlotFile& plot,
                      std::span<const OutlinePlotPart> parts,
                      const Projection& projection, PagePoint centre);

}  // namespace lumtar::outlines
