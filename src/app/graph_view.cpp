/*
 * Holds the graph window's rules apart from its widgets: the title and help topic of each graph
 * kind, reading and showing the y magnification, the sun-never-sets warning, printing, and saving
 * as HPGL or DXF. Each function takes the model and the graph request and hands drawing, sun-path
 * computation and file writing to the tables module. Messages go through the platform Ui in the
 * model's language.
 */
#include "app/graph_view.h"

#include "astro/field_readers.h"
#include "astro/format.h"
#include "tables/sun_path.h"
#include "texts/captions.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {

// kEot breaks out of the switch so the final return covers it; any kind not listed also gets the
// equation-of-time caption.
texts::CaptionId GraphTitleCaption(tables::GraphKind kind) {
  switch (kind) {
    case tables::GraphKind::kSunPathRect:
      return texts::kMenuRectangularDiagram;
    case tables::GraphKind::kSunPathPolar:
      return texts::kMenuCircularDiagram;
    case tables::GraphKind::kEot:
      break;
  }
  return texts::kMenuEotDiagram;
}

int GraphHelpContext(tables::GraphKind kind) {
  // The equation of time shares the topic of its calculator; the sun path
  // diagrams that of the position of the sun.
  return kind == tables::GraphKind::kEot ? 30 : 29;
}

std::string YFactorText(double factor) {
  return astro::FormatFixed(4, 2, factor);
}

// The message names the field by the magnification label with its accelerator marks stripped; the
// accepted interval is 0.05..20.
bool ReadYFactor(std::string& text, double& factor, platform::Ui& ui,
                 texts::Language language) {
  const astro::RealFieldResult r =
      astro::ReadRealField(text, factor,
                           astro::StripAccelerators(texts::RawText(
                               texts::kMagnificationY, language)),
                           {0.05, 20}, ui, language);
  if (r.failed) {
    // On refusal the stored factor stays unchanged. The field shows the reader's rewrite when it
    // gives one, else the stored factor again.
    text = r.rewrite ? *r.rewrite : YFactorText(factor);
    return false;
  }
  // On success the field is rewritten from the factor, so the user's text is normalised to two
  // decimals.
  factor = r.value;
  text = YFactorText(factor);
  return true;
}

bool WarnWhenTheSunNeverSets(const model::Model& model,
                             const tables::GraphRequest& request,
                             platform::Ui& ui) {
  // The equation-of-time graph has no sun path, so it never warns and nothing is computed.
  if (request.kind == tables::GraphKind::kEot) return false;
  // Computes the whole sun path only to read its sun_never_sets flag.
  if (!tables::ComputeSunPath(model, request.sun_path).sun_never_sets)
    return false;
  ui.Message(platform::Caption::kWarning,
             texts::PhraseText(texts::kNoRiseOrSetOnSomeDays, model.Language));
  return true;
}

bool PrintGraph(const model::Model& model, const tables::GraphRequest& request,
                platform::Printer& printer, platform::Ui& ui) {
  printer.SetOrientation(platform::Orientation::kLandscape);
  // Both failure points, beginning and ending the document, show the same printing-cancelled
  // message and return false.
  const auto fail = [&] {
    ui.Message(platform::Caption::kError,
               texts::MessageText(texts::kPrintingCancelled, model.Language));
    return false;
  };
  if (!printer.BeginDocument(
          texts::MenuCaption(GraphTitleCaption(request.kind), model.Language)))
    return fail();
  // The printer's page width and height become the drawing area.
  tables::DrawGraph(
      printer.canvas(), model, request,
      {.width = printer.page_width(), .height = printer.page_height()}, false);
  if (!printer.EndDocument()) return fail();
  return true;
}

tables::GraphSaveResult SaveGraphAs(const model::Model& model,
                                    const tables::GraphRequest& request,
                                    output::HpglMode mode, platform::Ui& ui) {
  const bool hpgl = mode == output::HpglMode::kHpgl;
  const auto chosen = ui.ChooseSaveFile(
      texts::CaptionPairText(texts::CaptionPair::kSaveGraphicsFile,
                             model.Language),
      hpgl ? "HPGL (*.plt)" : "DXF (*.dxf)", hpgl ? "*.plt" : "*.dxf");
  // A cancelled dialog gives a default GraphSaveResult: no file is written and no message is
  // shown.
  if (!chosen) return {};
  // GraphFileName puts the mode's extension in place of whatever extension the chosen name has
  // before saving.
  return tables::SaveGraph(model, request, tables::GraphFileName(*chosen, mode),
                           mode, ui);
}

}  // namespace lumtar::app
