#include "app/outline_map_page.h"

#include "app/program_directory.h"
#include "output/plot_save.h"

namespace lumtar::app {

bool DrawMapPage(platform::Canvas& canvas, const model::Model& model,
                 const outlines::MapTarget& target, platform::Ui& ui) {
  if (target.width < 1 || target.height < 1) return false;
  const outlines::OutlineSource source(ProgramDirectory(), true, true, ui,
                                       model.Language);
  return outlines::DrawOutlineMap(canvas, model, target, source.overlay());
}

MapSaveResult SaveMapPage(const model::Model& model,
                          const std::filesystem::path& target,
                          output::HpglMode mode, platform::Ui& ui) {
  const outlines::OutlineSource source(ProgramDirectory(), true, true, ui,
                                       model.Language);
  output::PlotSaveRequest save;
  save.target = target;
  save.mode = mode;
  save.line_width = model.LineWidth;
  save.divisor = output::DxfDivisor(1);
  save.pen_colours.assign(model.Colors.begin(), model.Colors.end());
  const output::PlotSaveResult saved = output::SavePlot(
      save,
      [&](output::PlotFile& plot) {
        outlines::WriteOutlineMapPlot(plot, model, source.overlay());
        return true;
      },
      ui, model.Language);
  return {saved.saved, saved.messages};
}

}  // namespace lumtar::app
