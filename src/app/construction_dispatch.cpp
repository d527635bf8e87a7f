/*
 * Routes the construction window's draw, print, plot and save actions to the routines in the
 * family row of the model's dial kind, and turns their true/false answers into a
 * ConstructionStatus. Each entry point looks the family up again through FindConstruction, checks
 * that the routine it needs exists and that the target has at least one pixel each way, then calls
 * that routine. Off-screen drawing wraps the canvas and the UI, so a refusal the drawer only wrote
 * on the sheet is still said once as a message. Saving hands SavePlot a callback that runs the
 * family's plot writer, then adds the second plot and the coordinate list beside the first file.
 */
#include "app/construction_dispatch.h"

#include <system_error>

#include "app/construction_view.h"
#include "app/outline_overlay.h"
#include "app/refusal_said.h"
#include "output/output_texts.h"
#include "output/plot_save.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {

namespace fs = std::filesystem;
using platform::Caption;

namespace {

class RemoveOnExit {
 public:
  explicit RemoveOnExit(fs::path path) : path_(std::move(path)) {}
  ~RemoveOnExit() {
    std::error_code ec;
    fs::remove(path_, ec);
  }

 private:
  fs::path path_;
};

// Copies the save panel's settings into a plot request. Outlines are not set here, so
// SaveConstruction adds the overlay afterwards. A null `coordinates` means no lines are recorded.
dials::PlotRequest PlotRequestOf(const SaveRequest& r, output::HpglMode mode,
                                 dials::CoordinateRecorder* coordinates) {
  dials::PlotRequest p;
  p.mode = mode;
  p.line_width = r.line_width;
  p.grid = r.grid;
  p.grid_mm = r.grid_mm;
  p.origin_mm = r.origin_mm;
  p.coordinates = coordinates;
  p.skyline = r.skyline;
  return p;
}

// The family's second plot beside the first, under the derived name:
// the message naming it, the question before replacing a file of that
// name, then the same save. True when it is in place or the user kept
// the old file.
bool SaveSecondPlot(const DialFamily& e, model::Model& model,
                    const SaveRequest& request, platform::Ui& ui) {
  const texts::Language lang = model.Language;
  // The second file's name is derived from the user's target, so the two plots always lie side by
  // side.
  const fs::path target = output::ConeFileName(request.target);
  ui.Message(Caption::kWarning,
             "\r\n" + texts::TextById(texts::kConeFileNote, lang) + " \"" +
                 target.filename().string() + "\" !!!");
  // Declining the overwrite counts as success: the old file stays, and SaveConstruction does not
  // turn the status into kFailed.
  if (!output::MayOverwrite(target, ui, lang)) return true;
  const output::HpglMode mode = request.output == SaveOutput::kHpgl
                                    ? output::HpglMode::kHpgl
                                    : output::HpglMode::kForDxf;
  output::PlotSaveRequest save;
  save.target = target;
  save.mode = mode;
  save.line_width = request.line_width;
  // Uses the same family resolution for this mode as the first plot, so both files share one scale
  // divisor.
  save.divisor = output::DxfDivisor(ResolutionOf(e, mode));
  save.pen_colours.assign(model.Colors.begin(), model.Colors.end());
  return output::SavePlot(
             save,
             [&](output::PlotFile& plot) {
               // No coordinate recorder is passed, so a coordinate list written beside the files
               // holds only the first plot's lines.
               return e.second_plot(plot, model, ui,
                                    PlotRequestOf(request, mode, nullptr));
             },
             ui, lang)
      .saved;
}

}  // namespace

// Puts CR LF only between texts, never before or after them. An empty list gives an empty string,
// and DrawConstruction then says nothing.
std::string RefusalText(const std::vector<std::string>& texts) {
  std::string text;
  for (const std::string& t : texts) {
    if (!text.empty()) text += "\r\n";
    text += t;
  }
  return text;
}

// A family without a draw routine counts as having no construction, so every dispatcher below
// treats it as unavailable.
const DialFamily* FindConstruction(const model::Model& model) {
  const DialFamily* family = FindFamily(model);
  return family != nullptr && family->draw != nullptr ? family : nullptr;
}

std::string NotAvailableText(const model::Model& model) {
  return std::string(
             texts::RawText(texts::kNoConstructionForKind, model.Language)) +
         model.DialKind +
         std::string(texts::RawText(texts::kNotAvailableYet, model.Language));
}

ConstructionStatus DrawConstruction(platform::Canvas& canvas,
                                    model::Model& model,
                                    const dials::DrawTarget& target,
                                    platform::Ui& ui, OutlineCache* outlines) {
  const DialFamily* e = FindConstruction(model);
  // The missing family is checked before the size, so an unknown kind reports kNotAvailable even
  // for a zero-size image.
  if (e == nullptr) return ConstructionStatus::kNotAvailable;
  if (target.width < 1 || target.height < 1)
    return ConstructionStatus::kRefused;
  // A printed sheet (the command-line drawing) is made at the entered
  // sizes; only the screen image is zoomed.
  std::optional<EnteredSizes> entered;
  // Held until the function returns, so the off-screen drawer runs at the entered sizes while the
  // screen keeps its zoom.
  if (!target.screen) entered.emplace(model);
  std::optional<outlines::OutlineSource> outline;
  dials::DrawTarget with_outline = target;
  // Takes the overlay from the cache when one is given. Otherwise it is loaded from files into the
  // local `outline`, which lives until the drawer has finished.
  with_outline.outlines = outlines != nullptr
                              ? outlines->Overlay(*e, model, ui)
                              : LoadOutlineOverlay(*e, model, ui, outline);
  // On screen the drawer's answer is passed on as it is, and only the drawer's own message, if
  // any, is shown.
  if (target.screen)
    return e->draw(canvas, model, with_outline, ui)
               ? ConstructionStatus::kDone
               : ConstructionStatus::kRefused;
  // Off the screen (a sheet saved to a file) a refusal that the drawer
  // only wrote in the dial's place is also said: its texts as one message.
  TextKeepingCanvas keeping(canvas);
  // Counting the drawer's messages keeps a refusal from being said twice: the written texts become
  // a message only when the drawer showed none and wrote at least one text.
  MessageCountingUi counting(ui);
  if (e->draw(keeping, model, with_outline, counting))
    return ConstructionStatus::kDone;
  const std::string reason = RefusalText(keeping.texts());
  if (counting.messages() == 0 && !reason.empty())
    ui.Message(Caption::kProblem, reason);
  return ConstructionStatus::kRefused;
}

// Unlike DrawConstruction, this passes the target through unchanged, with no outline overlay and
// no entered sizes.
ConstructionStatus DrawSecondSheet(platform::Canvas& canvas,
                                   model::Model& model,
                                   const dials::DrawTarget& target,
                                   platform::Ui& ui) {
  const DialFamily* e = FindConstruction(model);
  if (e == nullptr || e->second_draw == nullptr)
    return ConstructionStatus::kNotAvailable;
  if (target.width < 1 || target.height < 1)
    return ConstructionStatus::kRefused;
  return e->second_draw(canvas, model, target, ui)
             ? ConstructionStatus::kDone
             : ConstructionStatus::kRefused;
}

// Uses the same test as DrawSecondSheet's kNotAvailable check, so a caller can offer the sheet
// exactly when drawing it could succeed.
bool HasSecondSheet(const model::Model& model) {
  const DialFamily* e = FindConstruction(model);
  return e != nullptr && e->second_draw != nullptr;
}

ConstructionStatus DrawFamilyChart(platform::Canvas& canvas,
                                   model::Model& model,
                                   const dials::DrawTarget& target,
                                   platform::Ui& ui) {
  const DialFamily* e = FindConstruction(model);
  if (e == nullptr || e->chart == nullptr)
    return ConstructionStatus::kNotAvailable;
  if (target.width < 1 || target.height < 1)
    return ConstructionStatus::kRefused;
  return e->chart(canvas, model, target, ui) ? ConstructionStatus::kDone
                                             : ConstructionStatus::kRefused;
}

ConstructionStatus PrintConstruction(
    platform::Printer& printer, model::Model& model, platform::Ui& ui,
    const std::vector<dials::SkylinePoint>& skyline) {
  const DialFamily* e = FindConstruction(model);
  if (e == nullptr) return ConstructionStatus::kNotAvailable;
  const texts::Language lang = model.Language;
  const model::ConstructionWindow& w = model.window;
  // The check runs only for a picked origin on an image of at least 1 x 1. The foot lies outside
  // when it is below 0 or at or past the width or height. Answering yes cancels with kRefused
  // before anything is printed or the orientation is changed.
  if (w.OriginPicked && w.ImageWidth >= 1 && w.ImageHeight >= 1 &&
      (w.OriginPoint.x < 0 || w.OriginPoint.y < 0 ||
       w.OriginPoint.x >= w.ImageWidth || w.OriginPoint.y >= w.ImageHeight)) {
    const std::string q =
        std::string(texts::RawText(texts::kGnomonFootOutside, lang)) + "\r\n" +
        std::string(texts::RawText(texts::kCancelQuestion, lang));
    if (ui.Message(Caption::kQuestion, q, platform::Buttons::kYesNo) ==
        platform::Answer::kYes)
      return ConstructionStatus::kRefused;
  }
  // Every failure after the switch to landscape goes through here, so the printer is always put
  // back to portrait.
  const auto failed = [&] {
    ui.Message(Caption::kError,
               texts::MessageText(texts::kPrintingCancelled, lang));
    printer.SetOrientation(platform::Orientation::kPortrait);
    return ConstructionStatus::kFailed;
  };
  const EnteredSizes entered(model);
  printer.SetOrientation(platform::Orientation::kLandscape);
  if (!printer.BeginDocument(e->name)) return failed();
  std::optional<outlines::OutlineSource> outline;
  dials::DrawTarget target{false, printer.page_width(), printer.page_height()};
  target.outlines = LoadOutlineOverlay(*e, model, ui, outline);
  target.skyline = skyline;
  // EndDocument runs whatever the drawers answer. A refused drawing still closes the job and gives
  // kRefused, and the second page is added only after a successful first drawing.
  bool drawn = e->draw(printer.canvas(), model, target, ui);
  // The second drawing (the cone development) on a page of its own.
  if (drawn && e->second_draw != nullptr) {
    printer.NewPage();
    drawn = e->second_draw(printer.canvas(), model, target, ui);
  }
  if (!printer.EndDocument()) return failed();
  printer.SetOrientation(platform::Orientation::kPortrait);
  return drawn ? ConstructionStatus::kDone : ConstructionStatus::kRefused;
}

ConstructionStatus PlotConstruction(output::PlotFile& plot, model::Model& model,
                                    platform::Ui& ui,
                                    const dials::PlotRequest& request) {
  const DialFamily* e = FindConstruction(model);
  const EnteredSizes entered(model);
  // Without a writer, the file still gets a start and an end. The start is the family's frame at
  // the resolution of this mode when the family row has one, otherwise the unframed start.
  // FindFamily is asked again because FindConstruction answers null for a family without a drawer.
  if (e == nullptr || e->plot == nullptr) {
    const DialFamily* family = FindFamily(model);
    if (family != nullptr && family->plot_frame) {
      output::WritePlot(
          plot, output::FrameStart(*family->plot_frame,
                                   ResolutionOf(*family, request.mode)));
    } else {
      output::WritePlot(plot, output::kUnframedStart);
    }
    output::WritePlot(plot, output::kPlotEnd);
    return ConstructionStatus::kNotAvailable;
  }
  return e->plot(plot, model, ui, request) ? ConstructionStatus::kDone
                                           : ConstructionStatus::kRefused;
}

SaveResult SaveConstruction(model::Model& model, const SaveRequest& request,
                            platform::Ui& ui) {
  SaveResult result;
  const texts::Language lang = model.Language;
  const DialFamily* e = FindConstruction(model);
  const EnteredSizes entered(model);
  // Every output, the coordinate list included, needs the family's plot writer.
  if (e == nullptr || e->plot == nullptr) {
    ui.Message(Caption::kInformation, NotAvailableText(model));
    result.status = ConstructionStatus::kNotAvailable;
    return result;
  }

  // For the coordinate list alone, the plot goes to memory and is thrown away. Only the recorder's
  // text is saved, under the user's own target name.
  if (request.output == SaveOutput::kCoordinates) {
    if (!e->coordinate_list) {
      ui.Message(Caption::kInformation, NotAvailableText(model));
      result.status = ConstructionStatus::kNotAvailable;
      return result;
    }
    // The plot is written at fine resolution, in memory, only to record
    // its lines.
    dials::CoordinateRecorder recorder;
    output::PlotFile plot;
    plot.OpenInMemory();
    const bool drawn =
        e->plot(plot, model, ui,
                PlotRequestOf(request, output::HpglMode::kForDxf, &recorder));
    plot.Close();
    if (!drawn) {
      result.status = ConstructionStatus::kRefused;
      return result;
    }
    // A failed list save leaves the status at its default of kFailed.
    if (dials::SaveCoordinateList(request.target, recorder.Text(lang), ui,
                                  lang))
      result.status = ConstructionStatus::kDone;
    return result;
  }

  const output::HpglMode mode = request.output == SaveOutput::kHpgl
                                    ? output::HpglMode::kHpgl
                                    : output::HpglMode::kForDxf;
  const int f = ResolutionOf(*e, mode);
  dials::CoordinateRecorder recorder;
  // The list beside the file is written only when it was asked for and the family can make one.
  const bool with_list = request.coordinates_beside && e->coordinate_list;
  // Set inside the callback, so a refusal by the writer (kRefused) can be told apart from a failed
  // write (kFailed) once SavePlot returns.
  bool refused = false;
  output::PlotSaveRequest save;
  save.target = request.target;
  save.mode = mode;
  save.line_width = request.line_width;
  save.divisor = output::DxfDivisor(f);
  save.pen_colours.assign(model.Colors.begin(), model.Colors.end());
  std::optional<outlines::OutlineSource> outline;
  // Loaded once, before SavePlot, so the callback only copies the overlay into its request.
  const outlines::OutlineOverlay overlay =
      LoadOutlineOverlay(*e, model, ui, outline);
  const output::PlotSaveResult saved = output::SavePlot(
      save,
      [&](output::PlotFile& plot) {
        dials::PlotRequest plot_request =
            PlotRequestOf(request, mode, with_list ? &recorder : nullptr);
        plot_request.outlines = overlay;
        refused = !e->plot(plot, model, ui, plot_request);
        return !refused;
      },
      ui, lang);
  // The converter's messages are handed back even when the save fails.
  result.messages = saved.messages;
  if (!saved.saved) {
    result.status =
        refused ? ConstructionStatus::kRefused : ConstructionStatus::kFailed;
    return result;
  }
  result.status = ConstructionStatus::kDone;
  // A failed second plot marks the result kFailed, but the first file has already been saved and
  // stays.
  if (e->second_plot != nullptr && !SaveSecondPlot(*e, model, request, ui))
    result.status = ConstructionStatus::kFailed;
  if (with_list) {
    const fs::path list = output::CoordinateFileName(request.target);
    // Declining to replace an existing list skips it and leaves the status as it is. Only a failed
    // write marks the result kFailed.
    if (output::MayOverwrite(list, ui, lang) &&
        !dials::SaveCoordinateList(list, recorder.Text(lang), ui, lang))
      result.status = ConstructionStatus::kFailed;
  }
  return result;
}

}  // namespace lumtar::app
