/*
 * Runs a model's construction twice, each time on a copy of the model: once onto a recording
 * canvas and once into an in-memory HPGL plot. Each output is turned into a SheetLayout and passed
 * to CheckLayout. Each pass gets its own ScriptedUi. After the layout findings, CheckSaid adds a
 * kSaysNothing finding when a pass showed no message but refused or left no line end on the sheet.
 * The texts each pass showed are appended to the messages. SheetReport then flattens both finding
 * lists into prefixed lines.
 */
#include "app/sheet_check.h"

#include "output/recording_canvas.h"
#include "platform/scripted_ui.h"

namespace lumtar::app {
namespace {

// Bounds are inclusive and in mm, with no tolerance, unlike the 0.1 mm allowance CheckLayout uses;
// a point exactly on the edge counts as on the sheet.
bool OnSheet(const SheetLayout& layout, const SheetPoint& p) {
  return p.x >= 0 && p.y >= 0 && p.x <= layout.width_mm &&
         p.y <= layout.height_mm;
}

// Whether some line reaches the sheet.
bool DrawsALine(const SheetLayout& layout) {
  // Only the two ends of each segment are tested, and labels never count as drawing a line.
  for (const SheetSegment& s : layout.segments)
    if (OnSheet(layout, s.a) || OnSheet(layout, s.b)) return true;
  return false;
}

void CheckSaid(const SheetLayout& layout, ConstructionStatus status,
               std::size_t messages, std::vector<SheetFinding>& findings) {
  // Any shown message excuses both cases below, whatever it says.
  if (messages > 0) return;
  // A refusal is reported whatever the layout holds; otherwise the finding needs a layout with no
  // segment end on the sheet. For a plot, pen-0 segments are already removed, so a plot drawn only
  // with pen 0 counts as drawing nothing.
  if (status == ConstructionStatus::kRefused)
    findings.push_back({SheetFault::kSaysNothing,
                        "the construction is refused without a message"});
  else if (!DrawsALine(layout))
    findings.push_back({SheetFault::kSaysNothing,
                        "no line is drawn on the sheet, and no message says "
                        "why"});
}

void Collect(const platform::ScriptedUi& ui, std::vector<std::string>& out) {
  // Appends rather than replaces, so the drawing pass's messages come before the plot pass's in
  // check.messages.
  for (const auto& shown : ui.shown) out.push_back(shown.text);
}

}  // namespace

SheetCheck CheckConstructionSheet(const model::Model& model,
                                  const SheetCheckRequest& request) {
  SheetCheck check;
  const DialFamily* family = FindConstruction(model);
  // With no construction the check stays empty: both statuses stay kNotAvailable and Clean() is
  // true.
  if (family == nullptr) return check;
  if (request.drawing) {
    // The pass runs on a copy, so whatever DrawConstruction does to its model argument leaves the
    // caller's model untouched.
    model::Model m = model;
    platform::ScriptedUi ui;
    output::RecordingCanvas canvas;
    // The target uses the printer sheet in 0.1 mm units, and the same constants go to
    // LayoutOfDrawing below so that layout millimetres match the target.
    dials::DrawTarget target{false, kPrintedSheetWidth, kPrintedSheetHeight};
    if (request.origin_mm)
      target.origin_mm =
          dials::Point{request.origin_mm->x, request.origin_mm->y};
    check.drawn = DrawConstruction(canvas, m, target, ui);
    const SheetLayout layout =
        LayoutOfDrawing(canvas.figures(), kPrintedSheetWidth,
                        kPrintedSheetHeight, kPrintedSheetUnitsPerMm);
    check.figures = static_cast<int>(canvas.figures().size());
    check.labels = static_cast<int>(layout.labels.size());
    // The layout findings fill the list first, so CheckSaid's finding lands after them.
    check.drawing = CheckLayout(layout);
    CheckSaid(layout, check.drawn, ui.shown.size(), check.drawing);
    Collect(ui, check.messages);
  }
  // Families without a plot entry skip this pass: check.plot stays empty and plotted stays
  // kNotAvailable.
  if (request.plot && family->plot != nullptr) {
    model::Model m = model;
    platform::ScriptedUi ui;
    output::PlotFile plot;
    plot.OpenInMemory();
    dials::PlotRequest r;
    r.mode = output::HpglMode::kHpgl;
    r.grid = dials::PlotGrid::kNone;
    if (request.origin_mm)
      r.origin_mm = dials::Point{request.origin_mm->x, request.origin_mm->y};
    check.plotted = PlotConstruction(plot, m, ui, r);
    plot.Close();
    // A family without its own plot frame is checked against the standard plot page.
    const output::PlotFrame frame = family->plot_frame.value_or(
        output::PlotFrame{output::kPlotPageWidth, output::kPlotPageHeight});
    // The units per mm come from the family's resolution for the HPGL mode, through DxfDivisor, so
    // coordinates and character sizes are scaled alike.
    const SheetLayout layout = LayoutOfPlot(
        plot.text(), frame, output::DxfDivisor(ResolutionOf(*family, r.mode)));
    check.plot = CheckLayout(layout);
    CheckSaid(layout, check.plotted, ui.shown.size(), check.plot);
    Collect(ui, check.messages);
  }
  return check;
}

// Drawing findings always come before plot findings, and kSaysNothing findings are listed like the
// rest.
std::vector<std::string> SheetReport(const SheetCheck& check) {
  std::vector<std::string> lines;
  for (const SheetFinding& f : check.drawing)
    lines.push_back("drawing: " + f.text);
  for (const SheetFinding& f : check.plot) lines.push_back("plot: " + f.text);
  return lines;
}

}  // namespace lumtar::app
