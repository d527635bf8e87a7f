/*
 * Writes the construction's printed sheet to an SVG, PDF or PNG file, with every format drawn by
 * DrawSheet on a canvas of 4100 x 2870 sheet units. For PDF and PNG, PaintSheet first scales a
 * QPainter from sheet units to device dots. SVG is written with WriteFileAtomically, and the other
 * two through a QSaveFile that is committed only after a successful drawing. Write failures are
 * reported on the Ui through SaveFailed.
 */
#include "gui/drawing_export.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

#include "app/construction_dispatch.h"
#include "gui/qt_canvas.h"
#include "output/atomic_file.h"
#include "output/output_texts.h"
#include "output/svg_canvas.h"

namespace lumtar::gui {
namespace {

// The sheet of the printed drawing in printer units (0.1 mm).
constexpr int kSheetWidth = 4100;
constexpr int kSheetHeight = 2870;
constexpr int kUnitsPerMm = 10;

// Draws the construction on `canvas` as the command-line tool does.
bool DrawSheet(platform::Canvas& canvas, model::Model& model, platform::Ui& ui,
               const std::vector<dials::SkylinePoint>& skyline) {
  // The target always gets the full sheet size, and only the kDone status counts as drawn.
  dials::DrawTarget target{false, kSheetWidth, kSheetHeight};
  target.skyline = skyline;
  return app::DrawConstruction(canvas, model, target, ui) ==
         app::ConstructionStatus::kDone;
}

// Paints the sheet with `painter` at `dots_per_mm`.
bool PaintSheet(QPainter& painter, double dots_per_mm, model::Model& model,
                platform::Ui& ui,
                const std::vector<dials::SkylinePoint>& skyline) {
  // One sheet unit is a tenth of a millimetre, so at 150 dpi (about 5.906 dots per mm) the factor
  // is about 0.59 dots per unit.
  painter.scale(dots_per_mm / kUnitsPerMm, dots_per_mm / kUnitsPerMm);
  QtCanvas canvas(painter);
  const bool drawn = DrawSheet(canvas, model, ui, skyline);
  canvas.Flush();
  return drawn;
}

void SaveFailed(const model::Model& model, platform::Ui& ui,
                const QString& error) {
  ui.Message(platform::Caption::kError,
             std::string(output::MessageEntry53(model.Language)) + " " +
                 error.toStdString());
}

}  // namespace

QString DrawingExtension(DrawingFormat format) {
  switch (format) {
    case DrawingFormat::kSvg:
      return "svg";
    case DrawingFormat::kPdf:
      return "pdf";
    case DrawingFormat::kPng:
      return "png";
  }
  return "svg";
}

QString DrawingFilter(DrawingFormat format) {
  const QString e = DrawingExtension(format);
  return e.toUpper() + " (*." + e + ")";
}

bool SaveDrawing(model::Model& model, platform::Ui& ui, DrawingFormat format,
                 const QString& path,
                 const std::vector<dials::SkylinePoint>& skyline, int png_dpi) {
  if (format == DrawingFormat::kSvg) {
    output::SvgCanvas svg(kSheetWidth, kSheetHeight, kUnitsPerMm);
    // A refused drawing returns before any file is touched and shows no save error.
    if (!DrawSheet(svg, model, ui, skyline)) return false;
    std::string error;
    if (output::WriteFileAtomically(path.toStdString(), svg.Document(), &error))
      return true;
    SaveFailed(model, ui, QString::fromStdString(error));
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    SaveFailed(model, ui, file.errorString());
    return false;
  }
  bool drawn = false;
  if (format == DrawingFormat::kPdf) {
    QPdfWriter pdf(&file);
    pdf.setPageSize(
        QPageSize(QSizeF(kSheetWidth / kUnitsPerMm, kSheetHeight / kUnitsPerMm),
                  QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle("Lumtar");
    QPainter painter(&pdf);
    // The page is 410 x 287 mm with no margins, so the writer's dots per inch divided by 25.4 maps
    // the sheet onto the whole page.
    drawn = PaintSheet(painter, pdf.resolution() / 25.4, model, ui, skyline);
    // The painter is ended before the commit below, so the PDF is complete in the file when it is
    // committed.
    painter.end();
  } else {
    const double dots_per_mm = png_dpi / 25.4;
    // At the default 150 dpi the picture is lround(410 x 5.906) = 2421 by lround(287 x 5.906) =
    // 1695 pixels.
    QImage image(
        static_cast<int>(std::lround(kSheetWidth / kUnitsPerMm * dots_per_mm)),
        static_cast<int>(std::lround(kSheetHeight / kUnitsPerMm * dots_per_mm)),
        QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dots_per_mm * 1000)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dots_per_mm * 1000)));
    {
      // The painter lives in its own block, so it has finished with the image before image.save
      // reads it.
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      drawn = PaintSheet(painter, dots_per_mm, model, ui, skyline);
    }
    if (drawn && !image.save(&file, "PNG")) {
      file.cancelWriting();
      SaveFailed(model, ui, file.errorString());
      return false;
    }
  }
  if (!drawn) {
    // cancelWriting discards the temporary file and leaves any earlier file at path as it was; a
    // refused drawing shows no error here.
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    SaveFailed(model, ui, file.errorString());
    return false;
  }
  return true;
}

}  // namespace lumtar::gui
