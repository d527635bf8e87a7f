#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <span>

namespace lumtar::gui {

// Draws the thin (one-pixel, solid, opaque, not antialiased) polyline through
// `points` straight into `image` (Format_RGB32 or ARGB32_Premultiplied), the
// pixels Qt's raster engine sets for a cosmetic square-capped pen: a dial
// drawn in tens of thousands of short lines costs Qt several times the
// pixels themselves, because it prepares its line stroker per segment.
// A polyline leaving the image is drawn as if the image were endless: only
// its stretch across the image is walked. (Qt cuts such a line at the
// edge in floating point first, which may move a pixel by one near the
// edge.) False, drawing nothing, when a point lies more than 2^24 pixels
// out or the polyline closes on its start (Qt draws those). `color` is
// written as it stands (0xffrrggbb).
bool DrawThinPolyline(QImage& image, std::span<const QPoint> points,
                      QRgb color);

// Whether DrawThinPolyline may stand in for `painter`'s own drawing of a
// polyline with its current pen: the painter paints on an unshared RGB32
// image, unscaled and unclipped, without antialiasing, opaque, with a
// solid one-pixel pen of an opaque colour in the plain composition mode.
bool CanDrawThinLinesItself(const QPainter& painter);

}  // namespace lumtar::gui
