#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "terrain/elevation_grid.h"
#include "terrain/horizon_profile.h"

namespace lumtar::terrain::testing {

// A grid of one-arc-second cells whose heights come from `height(row, col)`.
inline ElevationGrid MakeGrid(int ncols, int nrows, double west, double bottom,
                              const std::function<int(int, int)>& height,
                              double cellsize = 1.0 / 3600) {
  ElevationGrid g;
  g.ncols = ncols;
  g.nrows = nrows;
  g.west = west;
  g.bottom = bottom;
  g.cellsize = cellsize;
  for (int r = 0; r < nrows; ++r) {
    for (int c = 0; c < ncols; ++c)
      g.heights().push_back(static_cast<std::int16_t>(height(r, c)));
    g.CloseRow();
  }
  return g;
}

// The same grid as ESRI ASCII text.
inline std::string GridText(const ElevationGrid& g) {
  std::string t = "ncols " + std::to_string(g.ncols) + "\nnrows " +
                  std::to_string(g.nrows) + "\n";
  char line[200];
  std::snprintf(line, sizeof line,
                "xllcorner %.12f\nyllcorner %.12f\ncellsize %.15f\n"
                "NODATA_value -9999\n",
                g.west, g.bottom, g.cellsize);
  t += line;
  for (int r = 0; r < g.nrows; ++r) {
    for (int c = 0; c < g.ncols; ++c) {
      const std::int16_t h = g.At(r, c);
      t += std::to_string(h == kNoData ? -9999 : h);
      t += c + 1 < g.ncols ? " " : "\n";
    }
  }
  return t;
}

// The parameters for a site at the centre of cell (row, col), on the flat
// earth whose skylines have the simplest closed forms.
inline ProfileParameters SiteAtCell(const ElevationGrid& g, int row, int col) {
  ProfileParameters p;
  p.earth = EarthModel::kFlat;
  p.latitude = g.Top() - (row + 0.5) * g.cellsize;
  p.longitude = -(g.west + (col + 0.5) * g.cellsize);
  return p;
}

// Metres per degree northwards and eastwards at latitude `lat`, on the
// sphere of radius 6372800 m that the profile uses.
inline double MetresPerDegreeNorth() {
  return 6372800.0 * 3.14159265358979323846 / 180;
}
inline double MetresPerDegreeEast(double lat) {
  return MetresPerDegreeNorth() * std::cos(lat * 3.14159265358979323846 / 180);
}

inline double AtanDeg(double y, double x) {
  return std::atan2(y, x) * 180 / 3.14159265358979323846;
}

}  // namespace lumtar::terrain::testing
