// The actions of the construction window: zoom, display scale, printing,
// the save panel, construction data and the panels of the planar dials.
#include <QGuiApplication>

#include "app/construction_lists.h"
#include "app/construction_view.h"
#include "gui/construction_window.h"
#include "gui/qt_printer.h"
#include "gui/qt_text.h"
#include "output/output_texts.h"
#include "output/plot_save.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::gui {

// Returns to a plain view: the view is reset in the model, and leaving chart mode calls
// UpdateControls so the save buttons come back before the image page is shown and redrawn. The
// sun-line check runs last, after the redraw.
void ConstructionWindow::Display() {
  app::ResetView(model_);
  if (chart_shown_) {
    chart_shown_ = false;
    UpdateControls();
  }
  ShowPage(image_);
  Redraw();
  CheckSunLines();
}

// Unlike Display, the view is not reset, so the current zoom is kept; only the grid flag is set,
// and it stays set in the model.
void ConstructionWindow::DisplayWithGrid() {
  model_.window.DrawGrid = true;
  ShowPage(image_);
  Redraw();
}

// One step up through app::StepZoom; ZoomOut below is the same with -1.
void ConstructionWindow::ZoomIn() {
  app::StepZoom(model_, +1);
  Redraw();
}

void ConstructionWindow::ZoomOut() {
  app::StepZoom(model_, -1);
  Redraw();
}

// Keeps the two display scale items exclusive: the screen item takes `on` and the A3 item its
// opposite. Listeners hear of the change before the redraw.
void ConstructionWindow::SetPrintLikeScreen(bool on) {
  model_.window.PrintLikeScreen = on;
  print_like_action_->setChecked(on);
  a3_action_->setChecked(!on);
  emit PrintLikeScreenChanged(on);
  Redraw();
}

// A source set with SetPrinterSource wins over the dialog. A null result means the dialog was
// cancelled, and every caller then prints nothing.
std::unique_ptr<platform::Printer> ConstructionWindow::MakePrinter(
    bool landscape) {
  if (printer_source_) return printer_source_();
  return ChoosePrinter(ProgramQPrinter(),
                       landscape ? platform::Orientation::kLandscape
                                 : platform::Orientation::kPortrait,
                       this);
}

// While the angle table shows, it prints the table instead of the drawing. The table is recomputed
// with the panel's current longitude box, on a portrait page.
void ConstructionWindow::Print() {
  if (angle_table_shown_) {
    const dials::HourLineAngleTable table = dials::ComputeHourLineAngles(
        model_, angle_panel_->longitude_check()->isChecked());
    if (auto printer = MakePrinter(false))
      app::PrintAngleList(table, *printer, ui_, model_.Language);
    return;
  }
  // The temporal-hours check can refuse the print before any printer is asked for; the drawing
  // itself goes on a landscape page.
  if (!app::TemporalHoursPrintable(model_, ui_)) return;
  auto printer = MakePrinter(true);
  if (!printer) return;
  app::PrintConstruction(*printer, model_, ui_, skyline_);
  // The printer pass computes the construction on the page; the image
  // keeps its own.
  Redraw();
}

void ConstructionWindow::OpenSavePanel(app::SaveOutput output,
                                       app::CoordinateOutput preselect) {
  // The coordinate choices are offered only to kinds whose controls allow coordinates.
  save_panel_->Open(output, preselect, app::ControlsFor(model_).coordinates);
}

void ConstructionWindow::OnSave(const app::SavePanelChoice& choice) {
  // A printer is asked for only when the coordinates go to the printer; otherwise RunSavePanel
  // gets a null pointer.
  std::unique_ptr<platform::Printer> printer;
  if (choice.coordinates == app::CoordinateOutput::kPrinter)
    printer = MakePrinter(false);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The panel's choice does not carry the horizon profile, so a copy gets the window's skyline.
  app::SavePanelChoice with_skyline = choice;
  with_skyline.skyline = skyline_;
  const app::SavePanelOutcome outcome =
      app::RunSavePanel(model_, with_skyline, ui_, printer.get());
  QGuiApplication::restoreOverrideCursor();
  // The converter's remarks go into the information panel.
  if (!outcome.messages.empty()) {
    style_panel_->Show(outcome.messages);
    ShowPage(style_panel_);
  }
}

void ConstructionWindow::SaveDrawingAs(DrawingFormat format) {
  const QString extension = DrawingExtension(format);
  // For SVG the dialog title ends in "SVG" and the proposed name is "dial.svg".
  const auto chosen = ui_.ChooseSaveFile(
      texts::TextById(texts::kSaveDrawingAs, model_.Language) +
          extension.toUpper().toStdString(),
      DrawingFilter(format).toStdString(), ("dial." + extension).toStdString());
  if (!chosen) return;
  // The chosen path gets the format's extension through WithExtension.
  const std::filesystem::path target =
      output::WithExtension(*chosen, extension.toStdString());
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = SaveDrawing(
      model_, ui_, format, QString::fromStdString(target.string()), skyline_);
  QGuiApplication::restoreOverrideCursor();
  if (saved)
    ui_.Message(platform::Caption::kInformation,
                output::PlotSavedText(target.string(), model_.Language));
}

void ConstructionWindow::SaveConstructionData() {
  ShowPage(image_);
  // ConstructionSaved is emitted only when the save succeeded.
  if (app::SaveConstructionData(model_, ui_)) emit ConstructionSaved();
}

void ConstructionWindow::LoadConstructionData() {
  // A cancelled or failed load changes nothing here.
  if (!app::LoadConstructionData(model_, ui_)) return;
  // A reloaded dial is a new construction: it starts unzoomed.
  app::ResetView(model_);
  emit ConstructionLoaded();
  // The texts are rebuilt after the model has been replaced.
  Retranslate();
  ShowPage(image_);
  Redraw();
  CheckSunLines();
}

void ConstructionWindow::ShowAngleTable() {
  // Ignored for kinds without an angle table.
  if (!app::ControlsFor(model_).angle_table) return;
  const dials::HourLineAngleTable table = dials::ComputeHourLineAngles(
      model_, angle_panel_->longitude_check()->isChecked());
  // The angles and their hour-angle limits are also kept in the model's window state.
  model_.window.HourLineAngles = table.HourLineAngles;
  model_.window.HourAngleLimits = {table.first_limit, table.last_limit};
  angle_panel_->Show(table);
  ShowPage(angle_panel_);
}

void ConstructionWindow::ShowStyleInformation() {
  const app::ConstructionControls c = app::ControlsFor(model_);
  if (!c.style_info) return;
  // Kinds with the mean-time graphic get a graph, the others text lines.
  if (c.mean_time_graphic)
    style_panel_->ShowGraph(app::MeanTimeGraphicRequest(model_));
  else
    style_panel_->Show(app::StyleInformationLines(model_));
  ShowPage(style_panel_);
}

void ConstructionWindow::ToggleChart() {
  // Ignored for kinds without a chart. UpdateControls turns the save buttons off while the chart
  // shows.
  if (!app::ControlsFor(model_).chart) return;
  chart_shown_ = !chart_shown_;
  UpdateControls();
  ShowPage(image_);
  Redraw();
}

void ConstructionWindow::TogglePoleTriangle() {
  // The model option is the state; the menu check only mirrors it. ToggleFootPointLines below
  // works the same way.
  model_.options.ShowPoleTriangle = !model_.options.ShowPoleTriangle;
  pole_action_->setChecked(model_.options.ShowPoleTriangle);
  Redraw();
}

void ConstructionWindow::ToggleFootPointLines() {
  model_.options.HourLinesToFootPoint = !model_.options.HourLinesToFootPoint;
  foot_action_->setChecked(model_.options.HourLinesToFootPoint);
  Redraw();
}

}  // namespace lumtar::gui
