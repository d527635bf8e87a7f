/*
 * Drives the construction window's save, print and settings actions through the Ui dialogs.
 * RunSavePanel first asks about a gnomon foot outside the image, then picks an HPGL or DXF target
 * and hands a SaveRequest to SaveConstruction. Only after a completed save may it print the
 * coordinate list through PrintCoordinateList, which draws the family's plot into memory just to
 * record its coordinates. The settings actions share ChooseSettingsTarget, which fills in a
 * missing extension, and then go to WriteSettingsFile or ReadSettingsFile; a cancelled dialog ends
 * each of them before any file is touched.
 */
#include "app/construction_save.h"

#include <optional>
#include <system_error>

#include "app/construction_view.h"
#include "app/settings_file.h"
#include "output/output_texts.h"
#include "output/plot_save.h"
#include "texts/captions.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {

namespace fs = std::filesystem;

SavePanelOutcome RunSavePanel(model::Model& model,
                              const SavePanelChoice& choice, platform::Ui& ui,
                              platform::Printer* printer) {
  // Every early return below hands back this default outcome, with status kRefused and an empty
  // target.
  SavePanelOutcome outcome;
  const texts::Language lang = model.Language;
  if (!ContinueWithOriginOutside(model, ui)) return outcome;
  // Any output other than kHpgl (the kDxf choice) writes the HPGL prepared for DXF conversion, and
  // so gets the filter and extension "dxf".
  const output::HpglMode mode = choice.output == SaveOutput::kHpgl
                                    ? output::HpglMode::kHpgl
                                    : output::HpglMode::kForDxf;
  const fs::path proposed = output::ProposedPlotName(choice.typed_name, mode);
  const auto chosen = ui.ChooseSaveFile(
      texts::CaptionPairText(texts::CaptionPair::kSaveGraphicsFile, lang),
      mode == output::HpglMode::kHpgl ? "HPGL (*.plt)" : "DXF (*.dxf)",
      proposed.string());
  if (!chosen) return outcome;
  CoordinateOutput coordinates = choice.coordinates;
  // With no family for the model, or a family without a coordinate list, the choice falls back to
  // kNone, so neither the file beside the plot nor the printer is used.
  const DialFamily* entry = FindConstruction(model);
  if (entry == nullptr || !entry->coordinate_list)
    coordinates = CoordinateOutput::kNone;

  SaveRequest request;
  request.output = choice.output;
  // outcome.target reports this extended name, not the dialog's raw answer.
  request.target = output::WithExtension(
      *chosen, mode == output::HpglMode::kHpgl ? "plt" : "dxf");
  request.line_width = choice.line_width;
  // The grid question is left to SaveConstruction (kAsk), unlike the in-memory plot of the
  // coordinate list, which draws no grid.
  request.grid = dials::PlotGrid::kAsk;
  request.coordinates_beside = coordinates == CoordinateOutput::kFile;
  request.skyline = choice.skyline;
  const SaveResult saved = SaveConstruction(model, request, ui);
  outcome.status = saved.status;
  outcome.target = request.target;
  outcome.messages = saved.messages;
  // The printer is used only after a kDone save and only when one was passed. A failing print
  // turns the status into kFailed but keeps the target and messages of the file already written.
  if (saved.status == ConstructionStatus::kDone &&
      coordinates == CoordinateOutput::kPrinter && printer != nullptr &&
      !PrintCoordinateList(model, *printer, ui, choice.skyline))
    outcome.status = ConstructionStatus::kFailed;
  return outcome;
}

bool PrintCoordinateList(model::Model& model, platform::Printer& printer,
                         platform::Ui& ui,
                         const std::vector<dials::SkylinePoint>& skyline) {
  const texts::Language lang = model.Language;
  const DialFamily* e = FindConstruction(model);
  // All three are needed: a family row, a plot function and the coordinate-list flag; otherwise
  // the user gets an information message and false.
  if (e == nullptr || e->plot == nullptr || !e->coordinate_list) {
    ui.Message(platform::Caption::kInformation, NotAvailableText(model));
    return false;
  }
  // The plot is written at fine resolution, in memory, only to record its
  // lines.
  const EnteredSizes entered(model);
  dials::CoordinateRecorder recorder;
  output::PlotFile plot;
  plot.OpenInMemory();
  dials::PlotRequest r;
  r.mode = output::HpglMode::kForDxf;
  r.grid = dials::PlotGrid::kNone;
  r.coordinates = &recorder;
  r.skyline = skyline;
  const bool drawn = e->plot(plot, model, ui, r);
  // The in-memory plot is closed before `drawn` is checked, so it is closed on failure too; a
  // failed plot returns false with no message from here.
  plot.Close();
  if (!drawn) return false;
  printer.SetOrientation(platform::Orientation::kPortrait);
  // The checks short-circuit: a failed BeginDocument skips the write and EndDocument, and any of
  // the three failing shows the same cancellation message.
  if (!printer.BeginDocument(e->name) ||
      !printer.WriteText(recorder.Text(lang)) || !printer.EndDocument()) {
    ui.Message(platform::Caption::kError,
               texts::MessageText(texts::kPrintingCancelled, lang));
    return false;
  }
  return true;
}

namespace {

// The save dialog of the settings format (title "Save Construction Data",
// the filter of start configurations and construction data), proposing
// `suggested`; a name chosen without extension takes the suggested one.
std::optional<fs::path> ChooseSettingsTarget(const model::Model& model,
                                             platform::Ui& ui,
                                             const fs::path& suggested) {
  const texts::Language lang = model.Language;
  const auto chosen = ui.ChooseSaveFile(
      texts::CaptionPairText(texts::CaptionPair::kSaveConstruction, lang),
      texts::TitleText(texts::kOpenSettingsFilter, lang), suggested.string());
  if (!chosen) return std::nullopt;
  fs::path target = *chosen;
  // A chosen extension is kept; a bare name takes the suggested one's, so "sun" with "myDial.lum"
  // proposed becomes "sun.lum".
  if (!target.has_extension()) target += suggested.extension();
  return target;
}

}  // namespace

bool SaveConstructionData(model::Model& model, platform::Ui& ui) {
  const auto target = ChooseSettingsTarget(model, ui, kConstructionDataName);
  if (!target) return false;
  return WriteSettingsFile(*target, model, ui);
}

bool SaveStartConfiguration(model::Model& model, platform::Ui& ui,
                            const fs::path& settings_path) {
  const auto target = ChooseSettingsTarget(model, ui, settings_path);
  if (!target) return false;
  // The colours stored in lum.ini stay; the colour panel saves colours.
  std::error_code ec;
  // The error_code form does not throw: a failed existence check counts as no stored file, and
  // then no colour lines are kept.
  const bool stored = fs::exists(settings_path, ec);
  return WriteSettingsFile(*target, model, ui,
                           stored ? &settings_path : nullptr);
}

bool LoadConstructionData(model::Model& model, platform::Ui& ui) {
  const texts::Language lang = model.Language;
  const auto chosen = ui.ChooseOpenFile(
      texts::CaptionPairText(texts::CaptionPair::kLoadConstruction, lang),
      texts::TitleText(texts::kStartConfigurationFilter, lang));
  if (!chosen) return false;
  const SettingsReadReport report =
      ReadSettingsFile(*chosen, SettingsSourceOf(*chosen), model, ui);
  return report.status == SettingsReadStatus::kRead;
}

}  // namespace lumtar::app
