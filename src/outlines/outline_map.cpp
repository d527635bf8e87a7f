#include "outlines/outline_map.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "outlines/outline_draw.h"
#include "output/markers.h"
#include "output/page_model.h"

namespace lumtar::outlines {

namespace {

GeoPoint Site(const model::Model& m) {
  // The model's longitudes are west positive, the outline's east positive.
  return {-m.parameters.Longitude, m.parameters.Latitude};
}

double UnitsPerDegree(const PageRect& page) {
  return std::min((page.right - page.left) / 360,
                  (page.bottom - page.top) / 180);
}

PagePoint PageCentre(const PageRect& page) {
  return {(page.left + page.right) / 2, (page.top + page.bottom) / 2};
}

}  // namespace

EquirectangularProjection MapProjection(const model::Model& model,
                                        const PageRect& page) {
  const GeoPoint site = Site(model);
  // The centre of the projection is the site's meridian on the equator.
  return EquirectangularProjection({site.lon, 0}, PageCentre(page),
                                   UnitsPerDegree(page));
}

PagePoint MapSite(const model::Model& model, const PageRect& page) {
  const PagePoint c = PageCentre(page);
  return {c.x, c.y - UnitsPerDegree(page) * model.parameters.Latitude};
}

bool DrawOutlineMap(platform::Canvas& canvas, const model::Model& model,
                    const MapTarget& target, const OutlineOverlay& overlay) {
  if (target.width < 1 || target.height < 1) return false;
  const double margin = target.screen ? 0 : output::kPrinterMargin;
  const PageRect page{margin, margin, target.width - margin,
                      target.height - margin};
  if (!(page.right > page.left && page.bottom > page.top)) return false;
  const EquirectangularProjection projection = MapProjection(model, page);
  const double s = UnitsPerDegree(page);
  const PagePoint c = PageCentre(page);
  // The map's own extent: 360 by 180 degrees about the centre.
  const PageRect map{c.x - 180 * s, c.y - 90 * s, c.x + 180 * s, c.y + 90 * s};

  const platform::Pen pen = canvas.pen();
  const platform::Brush brush = canvas.brush();
  const int width = std::clamp(model.LineWidth, 1, 3);
  const auto line = [&](double x1, double y1, double x2, double y2) {
    canvas.MoveTo(static_cast<int>(std::lround(x1)),
                  static_cast<int>(std::lround(y1)));
    canvas.LineTo(static_cast<int>(std::lround(x2)),
                  static_cast<int>(std::lround(y2)));
  };
  canvas.SetPen({model.Colors[8], 1, platform::PenMode::kCopy,
                 platform::PenStyle::kSolid});
  line(map.left, c.y, map.right, c.y);
  line(c.x, map.top, c.x, map.bottom);
  DrawOutlineOverlay(canvas, overlay, model.Colors, projection, map, width);
  canvas.SetPen({platform::kBlack, 1, platform::PenMode::kCopy,
                 platform::PenStyle::kSolid});
  canvas.SetBrush({platform::BrushStyle::kClear, platform::kWhite});
  canvas.Rectangle(static_cast<int>(std::lround(map.left)),
                   static_cast<int>(std::lround(map.top)),
                   static_cast<int>(std::lround(map.right)),
                   static_cast<int>(std::lround(map.bottom)));
  const PagePoint site = MapSite(model, page);
  canvas.SetPen({platform::kRed, width, platform::PenMode::kCopy,
                 platform::PenStyle::kSolid});
  const int arm = target.screen ? 8 : 20;
  output::CrossMarker(canvas, static_cast<int>(std::lround(site.x)),
                      static_cast<int>(std::lround(site.y)), arm);
  canvas.SetBrush(brush);
  canvas.SetPen(pen);
  return true;
}

void WriteOutlineMapPlot(output::PlotFile& plot, const model::Model& model,
                         const OutlineOverlay& overlay) {
  const PageRect page{0, 0,
                      static_cast<double>(output::kStandardPlotFrame.width),
                      static_cast<double>(output::kStandardPlotFrame.height)};
  const EquirectangularProjection projection = MapProjection(model, page);
  std::vector<OutlinePlotPart> parts;
  if (overlay.coast != nullptr) parts.push_back({overlay.coast, 11});
  if (overlay.borders != nullptr) parts.push_back({overlay.borders, 12});
  WriteOutlinePlot(plot, parts, projection, MapSite(model, page));
}

}  // namespace lumtar::outlines
