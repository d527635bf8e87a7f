#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/construction_dispatch.h"
#include "model/model.h"
#include "platform/printer.h"
#include "platform/ui.h"

namespace lumtar::app {

// The save panel of the construction window: HPGL or DXF, the plot line
// width and what happens with the coordinate list.

enum class CoordinateOutput { kNone = 0, kPrinter = 1, kFile = 2 };

struct SavePanelChoice {
  SaveOutput output = SaveOutput::kHpgl;  // kHpgl or kDxf
  std::string typed_name;                 // the panel's file name field
  int line_width = 1;                     // 1 thin, 2 medium, 3 thick
  CoordinateOutput coordinates = CoordinateOutput::kNone;
  // The horizon profile for the families that draw it; empty for none.
  std::vector<dials::SkylinePoint> skyline;
};

struct SavePanelOutcome {
  ConstructionStatus status = ConstructionStatus::kRefused;
  std::filesystem::path target;       // the plot file written
  std::vector<std::string> messages;  // the converter's information list
};

// "C&ontinue >>": the question for a picked foot outside the image (Yes
// cancels), the save dialog proposing the typed name with the output's
// extension, then the save: the plot file, the coordinate list beside it
// (asks before replacing one) or on `printer`. A cancelled dialog changes
// no file. Without coordinate output for the kind the choice counts as
// none.
SavePanelOutcome RunSavePanel(model::Model& model,
                              const SavePanelChoice& choice, platform::Ui& ui,
                              platform::Printer* printer);

// The coordinate list of the current construction sent to the printer's
// text channel. False (with a message) when the kind has none or the
// printer fails. `skyline`: the horizon profile for the families that draw
// it.
bool PrintCoordinateList(model::Model& model, platform::Printer& printer,
                         platform::Ui& ui,
                         const std::vector<dials::SkylinePoint>& skyline = {});

// The name proposed for a construction data file; its extension is the
// one a name chosen without extension gets.
inline constexpr char kConstructionDataName[] = "myDial.lum";

// "Save Sundial Data as ..." and "Load Sundial Data from ...": the file
// dialogs with their titles and filters, then the settings writer or
// reader. Saving proposes kConstructionDataName and writes the current
// colours. Loading never rewrites the file; true when the model changed.
bool SaveConstructionData(model::Model& model, platform::Ui& ui);
// "Save INI-File": the same dialog proposing `settings_path` (lum.ini in
// the program directory; a name without extension gets ".ini"), then the
// settings writer keeping the colour lines of `settings_path` when it
// exists. True when saved.
bool SaveStartConfiguration(model::Model& model, platform::Ui& ui,
                            const std::filesystem::path& settings_path);
bool LoadConstructionData(model::Model& model, platform::Ui& ui);

}  // namespace lumtar::app
