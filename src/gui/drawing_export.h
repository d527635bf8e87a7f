#pragma once

#include <QString>
#include <vector>

#include "dials/kit/construction_io.h"
#include "model/model.h"
#include "platform/ui.h"

namespace lumtar::gui {

// The printed drawing saved as a file, as `lumtar-cli draw` writes it: the
// construction drawn once at true size on the 410 x 287 mm sheet (the
// screen's zoom aside). SVG and PDF keep it in millimetres; PNG is a
// picture of the sheet at `png_dpi`.
enum class DrawingFormat { kSvg, kPdf, kPng };

// The format's extension and its file filter ("SVG (*.svg)").
QString DrawingExtension(DrawingFormat format);
QString DrawingFilter(DrawingFormat format);

// Draws the construction into `path`, atomically (a failed save leaves the
// previous file as it was). False when the construction was refused or
// the file could not be written (the error shown on `ui`).
bool SaveDrawing(model::Model& model, platform::Ui& ui, DrawingFormat format,
                 const QString& path,
                 const std::vector<dials::SkylinePoint>& skyline,
                 int png_dpi = 150);

}  // namespace lumtar::gui
