#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/dial_families.h"
#include "dials/kit/construction_io.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "platform/ui.h"

namespace lumtar::app {

class OutlineCache;

// The construction window's dispatch: for the current DialKind and its
// variant, the routines of its row in the family table (dial_families.h).

// The family of the model's kind and variant when it has a construction,
// nullptr for a kind without one yet.
const DialFamily* FindConstruction(const model::Model& model);

enum class ConstructionStatus {
  kDone,
  kRefused,       // the construction refused (its message was shown)
  kNotAvailable,  // no construction of this kind yet
  kFailed,        // printing or saving failed (message shown)
};

// One line saying that the kind has no construction yet.
std::string NotAvailableText(const model::Model& model);

// Draw dispatch: runs the kind's drawer on the image or printer canvas.
// An image smaller than 1 x 1 is not drawn (kRefused). With `outlines`
// the world outline comes from that cache instead of its files.
ConstructionStatus DrawConstruction(platform::Canvas& canvas,
                                    model::Model& model,
                                    const dials::DrawTarget& target,
                                    platform::Ui& ui,
                                    OutlineCache* outlines = nullptr);

// The family's second drawing (the mean-time dial's cone development) on
// a sheet of its own; kNotAvailable for a family without one.
ConstructionStatus DrawSecondSheet(platform::Canvas& canvas,
                                   model::Model& model,
                                   const dials::DrawTarget& target,
                                   platform::Ui& ui);
bool HasSecondSheet(const model::Model& model);

// The family's chart of its own (the ring dial's altitude correction) in
// place of the construction; kNotAvailable for a family without one.
ConstructionStatus DrawFamilyChart(platform::Canvas& canvas,
                                   model::Model& model,
                                   const dials::DrawTarget& target,
                                   platform::Ui& ui);

// Print dispatch: asks before printing a gnomon foot picked outside the
// image, then one landscape page drawn true size on the printer canvas (a
// second page for the family's second drawing);
// "Error - Printing cancelled !" when the printer fails.
// `skyline`: the horizon profile for the families that draw it.
ConstructionStatus PrintConstruction(
    platform::Printer& printer, model::Model& model, platform::Ui& ui,
    const std::vector<dials::SkylinePoint>& skyline = {});

// Plot dispatch into an open plot file. A kind without a plot writer
// writes only the frame of its row and answers kNotAvailable.
ConstructionStatus PlotConstruction(output::PlotFile& plot, model::Model& model,
                                    platform::Ui& ui,
                                    const dials::PlotRequest& request);

// The save panel's outputs.
enum class SaveOutput { kHpgl, kDxf, kCoordinates };

struct SaveRequest {
  std::filesystem::path target;  // the file the user chose
  SaveOutput output = SaveOutput::kHpgl;
  int line_width = 1;
  dials::PlotGrid grid = dials::PlotGrid::kAsk;
  double grid_mm = 10;
  std::optional<dials::Point> origin_mm;
  // With an HPGL or DXF file: the coordinate list beside it (the plot
  // name with extension "txt"; asks before replacing an existing one).
  bool coordinates_beside = false;
  // The horizon profile for the families that draw it; empty for none.
  std::vector<dials::SkylinePoint> skyline;
};

struct SaveResult {
  ConstructionStatus status = ConstructionStatus::kFailed;
  std::vector<std::string> messages;  // the converter's information list
};

// Saves the current construction: HPGL straight into the target, DXF
// through the converter at fine resolution, or the coordinate list alone.
// Every file is written atomically; a refused or failed save leaves no
// file behind and the previous one untouched.
SaveResult SaveConstruction(model::Model& model, const SaveRequest& request,
                            platform::Ui& ui);

}  // namespace lumtar::app
