/*
 * Shows the world map page in a widget and lets the user print it or save it as an HPGL or DXF
 * plot. The map is rendered into image_ through a QtCanvas whenever the image view is resized, and
 * the view is then asked to repaint. Print draws the same page onto a landscape printer canvas.
 * The save buttons hand the chosen file to app::SaveMapPage. Title and captions come from the text
 * tables in the model's language, so Retranslate must run again after a language change.
 */
#include "gui/map_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/outline_map_page.h"
#include "gui/image_view.h"
#include "gui/qt_canvas.h"
#include "gui/qt_printer.h"
#include "gui/qt_text.h"
#include "output/plot_save.h"
#include "texts/captions.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::gui {

namespace {

// The caption of the main-menu item that opens the map.
constexpr int kMapMenuItem = 46;

}  // namespace

MapWindow::MapWindow(model::Model& model, platform::Ui& ui, QWidget* parent)
    : QWidget(parent), model_(model), ui_(ui) {
  setObjectName("MapWindow");
  auto* layout = new QHBoxLayout(this);
  image_view_ = new ImageView(image_, "MapImage", {360, 180}, this);
  // The filter turns the view's Resize events into Redraw, so the map is always drawn at the size
  // the layout gives the view.
  image_view_->installEventFilter(this);
  layout->addWidget(image_view_, 1);
  auto* column = new QVBoxLayout;
  layout->addLayout(column);
  // Retranslate finds these buttons again by object name, so the names used here and there must
  // match exactly.
  const auto add = [&](const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    column->addWidget(b);
    return b;
  };
  connect(add("BtnHpgl"), &QPushButton::clicked, this, &MapWindow::SaveHpgl);
  connect(add("BtnDxf"), &QPushButton::clicked, this, &MapWindow::SaveDxf);
  connect(add("BtnDrucken"), &QPushButton::clicked, this, &MapWindow::Print);
  column->addStretch();
  connect(add("BtnSchliessen"), &QPushButton::clicked, this, &QWidget::close);
  Retranslate();
}

void MapWindow::Retranslate() {
  const texts::Language lang = model_.Language;
  QString title = Q(texts::MenuCaption(kMapMenuItem, lang)).trimmed();
  title.remove('&');
  setWindowTitle(title);
  const auto text = [&](const char* name, int id) {
    findChild<QPushButton*>(name)->setText(
        Q(texts::RawText(id, lang)).trimmed());
  };
  text("BtnHpgl", 1835);
  text("BtnDxf", 1836);
  text("BtnDrucken", 1512);
  text("BtnSchliessen", 1610);
}

// The map shares the help page of the planar dials, whose part on
// coastlines and borders describes it.
int MapWindow::HelpContext() const { return 11; }

void MapWindow::Redraw() {
  // expandedTo keeps the image at least 1x1, since a view that is not yet laid out can report a
  // zero size.
  const QSize size = image_view_->size().expandedTo(QSize(1, 1));
  image_ = QImage(size, QImage::Format_RGB32);
  image_.fill(Qt::white);
  {
    // The painter lives in its own block so that it finishes painting on image_ before the view is
    // told to update.
    QPainter painter(&image_);
    QtCanvas canvas(painter);
    // The first field is true here and false in Print; the other two give the drawing size, here
    // the image's pixels.
    app::DrawMapPage(canvas, model_, {true, size.width(), size.height()}, ui_);
  }
  image_view_->update();
}

bool MapWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == image_view_ && event->type() == QEvent::Resize) Redraw();
  return QWidget::eventFilter(watched, event);
}

void MapWindow::Print() {
  // A source set through SetPrinterSource takes the place of the printer dialog; a null result
  // from either means nothing is printed and no message is shown.
  std::unique_ptr<platform::Printer> printer =
      printer_source_ ? printer_source_()
                      : ChoosePrinter(ProgramQPrinter(),
                                      platform::Orientation::kLandscape, this);
  if (!printer) return;
  const texts::Language lang = model_.Language;
  printer->SetOrientation(platform::Orientation::kLandscape);
  // The && chain stops at the first step that fails, so a refused BeginDocument skips the drawing
  // and EndDocument; any failure shows the printing-cancelled message.
  const bool printed =
      printer->BeginDocument(windowTitle().toStdString()) &&
      app::DrawMapPage(printer->canvas(), model_,
                       {false, printer->page_width(), printer->page_height()},
                       ui_) &&
      printer->EndDocument();
  if (!printed)
    ui_.Message(platform::Caption::kError,
                texts::MessageText(texts::kPrintingCancelled, lang));
}

void MapWindow::Save(output::HpglMode mode) {
  const bool hpgl = mode == output::HpglMode::kHpgl;
  const auto chosen = ui_.ChooseSaveFile(
      texts::CaptionPairText(texts::CaptionPair::kSaveGraphicsFile,
                             model_.Language),
      hpgl ? "HPGL (*.plt)" : "DXF (*.dxf)", hpgl ? "*.plt" : "*.dxf");
  if (!chosen) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The name gets the plt or dxf extension that matches the mode.
  app::SaveMapPage(model_, output::WithExtension(*chosen, hpgl ? "plt" : "dxf"),
                   mode, ui_);
  QGuiApplication::restoreOverrideCursor();
}

void MapWindow::SaveHpgl() { Save(output::HpglMode::kHpgl); }
void MapWindow::SaveDxf() { Save(output::HpglMode::kForDxf); }

}  // namespace lumtar::gui
