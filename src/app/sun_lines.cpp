#include "app/sun_lines.h"

#include "app/construction_dispatch.h"
#include "app/coordinate_list_reader.h"
#include "app/verify.h"
#include "dials/kit/coordinate_list.h"
#include "platform/scripted_ui.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::app {

std::optional<std::string> NoSunLinesReason(const model::Model& given) {
  model::Model model = given;
  model.window.Zoom = 1;
  const DialFamily* e = FindConstruction(model);
  if (e == nullptr || e->plot == nullptr || !e->coordinate_list)
    return std::nullopt;
  // The plot is written at fine resolution, in memory, only to record its
  // lines; a refusal has said why already.
  dials::CoordinateRecorder recorder;
  output::PlotFile plot;
  plot.OpenInMemory();
  dials::PlotRequest request;
  request.mode = output::HpglMode::kForDxf;
  request.grid = dials::PlotGrid::kNone;
  request.coordinates = &recorder;
  platform::ScriptedUi quiet;
  const bool drawn = e->plot(plot, model, quiet, request);
  plot.Close();
  if (!drawn) return std::nullopt;
  for (const ListBlock& b :
       ReadCoordinateList(recorder.Text(model.Language)).blocks)
    if (ParseLineName(b.name)) return std::nullopt;
  return texts::TextById(texts::kSunNeverOnFace, model.Language);
}

}  // namespace lumtar::app
