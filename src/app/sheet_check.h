#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/construction_dispatch.h"
#include "app/sheet_layout.h"
#include "model/model.h"

namespace lumtar::app {

// The sheet of the printed drawing that the command-line tool writes as
// SVG, PDF and PNG: 410 x 287 mm in printer units (0.1 mm, y down).
inline constexpr int kPrintedSheetWidth = 4100;
inline constexpr int kPrintedSheetHeight = 2870;
inline constexpr int kPrintedSheetUnitsPerMm = 10;

struct SheetCheckRequest {
  bool drawing = true;  // the printed drawing on its sheet
  bool plot = true;     // the HPGL plot on its frame
  // The gnomon foot in mm from the top-left corner (--origin).
  std::optional<SheetPoint> origin_mm;
};

struct SheetCheck {
  std::vector<SheetFinding> drawing;
  std::vector<SheetFinding> plot;
  // What the construction said while it was drawn and plotted.
  std::vector<std::string> messages;
  ConstructionStatus drawn = ConstructionStatus::kNotAvailable;
  ConstructionStatus plotted = ConstructionStatus::kNotAvailable;
  int figures = 0;  // figures drawn on the sheet
  int labels = 0;   // texts among them

  bool Clean() const { return drawing.empty() && plot.empty(); }
};

// Draws the model's construction on the printed sheet (a recording
// canvas) and writes its HPGL plot in memory, then checks both
// (CheckLayout): everything inside the sheet or the plot frame, no text on
// another, no text on a line of another family. A run that draws no line
// on the sheet, or refuses, without saying why (no message at all) is a
// finding too. The model is not changed.
SheetCheck CheckConstructionSheet(const model::Model& model,
                                  const SheetCheckRequest& request = {});

// The findings, one line each, "drawing: ..." and "plot: ...".
std::vector<std::string> SheetReport(const SheetCheck& check);

}  // namespace lumtar::app
