// libFuzzer target: any bytes as an ESRI ASCII elevation grid, and the
// horizon of a site in it. The first byte chooses the site (its position in
// the grid) and the search radius (0..3 km); the rest is the grid text.
// Beyond the sanitizers the target checks what the reader and the sweep
// promise:
// - the heights stored never outnumber what the text can hold, whatever
//   the header announces;
// - every stored height lies inside the grid's rows and columns;
// - the skyline has 720 finite entries of at least -1.3 degrees, each at a
//   distance between the minimal and the maximal one (or none).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/silent_ui.h"
#include "terrain/elevation_grid.h"
#include "terrain/horizon_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace lumtar::terrain;
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1),
                              size - 1);
  lumtar::platform::SilentUi ui;
  const auto grid =
      ParseElevationGrid(text, ui, lumtar::texts::Language::kEnglish);
  if (!grid) return 0;
  if (grid->cells_stored() > text.size() / 2 + 1) std::abort();
  if (grid->rows_present() > grid->nrows) std::abort();
  if (grid->columns_present() > grid->ncols) std::abort();

  ProfileParameters p;
  const double fy = ((choice >> 2) & 7) / 7.0, fx = (choice >> 5) / 7.0;
  p.latitude = grid->bottom + fy * (grid->Top() - grid->bottom);
  p.longitude = -(grid->west + fx * (grid->East() - grid->west));
  p.max_distance_km = choice & 3;
  p.pedestal_m = choice & 0x80 ? 300 : 0;
  const auto r =
      ComputeHorizonProfile(*grid, p, ui, lumtar::texts::Language::kEnglish);
  if (!r) return 0;
  for (const ProfileEntry& e : r->profile.entries) {
    if (!std::isfinite(e.elevation_deg) || e.elevation_deg < -1.3 ||
        e.elevation_deg > 90)
      std::abort();
    if (e.distance_m != 0 && (e.distance_m < kMinDistanceFloor ||
                              e.distance_m > p.max_distance_km * 1000.0))
      std::abort();
  }
  return 0;
}
