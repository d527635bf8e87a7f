#include "dials/planar/planar_outline.h"

#include <algorithm>
#include <cmath>

#include "outlines/outline_draw.h"

namespace lumtar::dials {

namespace {

outlines::PageRect Window(const PlanarSetup& s) {
  return {s.clip.left, s.clip.top, s.clip.right, s.clip.bottom};
}

}  // namespace

outlines::DialPlane PlanarOutlinePlane(const PlanarSetup& s) {
  outlines::DialPlane plane;
  plane.latitude = s.latitude;
  plane.longitude_east = -s.longitude;  // the setup's is west positive
  switch (s.kind) {
    case 'v':
      plane.normal_azimuth = s.wall_declination;
      plane.normal_altitude = 0;
      break;
    case 'i':
      plane.normal_azimuth = s.wall_declination;
      plane.normal_altitude = 90 - s.inclination;
      plane.plumb_rod = s.umbrella;
      break;
    default:
      plane.normal_azimuth = 0;
      plane.normal_altitude = 90;
      break;
  }
  plane.gnomon_units = s.G;
  plane.origin = {s.origin.x, s.origin.y};
  return plane;
}

void DrawPlanarOutlines(platform::Canvas& canvas, const model::Model& model,
                        const PlanarSetup& setup,
                        const outlines::OutlineOverlay& overlay) {
  if (overlay.empty()) return;
  const outlines::GnomonicProjection projection(PlanarOutlinePlane(setup));
  // The map's centre, the foot of the nodus, marked by a red cross of
  // 8 units' arms: where the site itself lies on the map.
  const platform::Pen saved = canvas.pen();
  canvas.SetPen({platform::kRed, 1, platform::PenMode::kCopy,
                 platform::PenStyle::kSolid});
  const int x = static_cast<int>(std::lround(setup.origin.x));
  const int y = static_cast<int>(std::lround(setup.origin.y));
  canvas.MoveTo(x - 8, y);
  canvas.LineTo(x + 8, y);
  canvas.MoveTo(x, y - 8);
  canvas.LineTo(x, y + 8);
  canvas.SetPen(saved);
  outlines::DrawOutlineOverlay(canvas, overlay, model.Colors, projection,
                               Window(setup),
                               std::clamp(model.LineWidth, 1, 3));
}

void WritePlanarOutlines(output::PlotFile& plot, const PlanarSetup& setup,
                         const outlines::OutlineOverlay& overlay,
                         double frame_height) {
  if (overlay.empty()) return;
  const outlines::GnomonicProjection projection(PlanarOutlinePlane(setup));
  outlines::WriteOutlineOverlay(plot, overlay, projection, Window(setup),
                                frame_height);
}

}  // namespace lumtar::dials
