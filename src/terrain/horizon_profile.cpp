#include "terrain/horizon_profile.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <numbers>
#include <thread>

#include "terrain/terrain_texts.h"
#include "texts/text_table.h"

namespace lumtar::terrain {

HorizonProfile::HorizonProfile() {
  for (int k = 0; k < kProfilePoints; ++k) entries[k].azimuth_deg = Azimuth(k);
}

double HorizonProfile::ElevationAt(double azimuth_deg) const {
  if (!std::isfinite(azimuth_deg)) return kNoTerrainElevation;
  double steps = std::fmod(azimuth_deg + 180.0, 360.0);
  if (steps < 0) steps += 360.0;
  steps *= 2;  // half-degree steps from north
  const int k = std::min(static_cast<int>(steps), kProfilePoints - 1);
  const double x = steps - k;
  const double e0 = entries[k].elevation_deg;
  const double e1 = entries[(k + 1) % kProfilePoints].elevation_deg;
  return e0 + x * (e1 - e0);
}

namespace {
constexpr double kEarthRadius = 6372800.0;  // m
}  // namespace

double CurvatureDrop(EarthModel model, double d) {
  switch (model) {
    case EarthModel::kFlat:
      return 0;
    case EarthModel::kCurved:
      return d * d / (2 * kEarthRadius);
    case EarthModel::kRefracted:
      return d * d * (1 - kRefractionCoefficient) / (2 * kEarthRadius);
  }
  return 0;
}

std::string_view EarthModelName(EarthModel model) {
  switch (model) {
    case EarthModel::kFlat:
      return "flat";
    case EarthModel::kCurved:
      return "curved";
    case EarthModel::kRefracted:
      return "refracted";
  }
  return "flat";
}

std::optional<EarthModel> EarthModelNamed(std::string_view name) {
  for (const EarthModel m :
       {EarthModel::kFlat, EarthModel::kCurved, EarthModel::kRefracted})
    if (EarthModelName(m) == name) return m;
  return std::nullopt;
}

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kKmPerDegree = 111.11;  // of the search area

// The site in the grid's terms.
struct Site {
  double lat, lon;  // degrees, east positive
  double cos_lat;
};

Site SiteOf(const ProfileParameters& p) {
  Site s;
  s.lat = std::abs(p.latitude) < 0.0001 ? 1e-6 : p.latitude;
  s.lon = -p.longitude;
  s.cos_lat = std::cos(s.lat * kDeg);
  return s;
}

// The highest height (m) a crossing can have anywhere in rows row0..row1
// of `grid`: the cubic through four heights overshoots their range by at
// most an eighth of it (its outer weights add up to -1/8 at the middle),
// the straight line not at all; a metre more covers rounding. -inf where no
// cell has data.
double HighestCrossing(const ElevationGrid& grid, int row0, int row1) {
  int highest = INT16_MIN, lowest = INT16_MAX;
  for (int r = std::max(row0, 0); r <= std::min(row1, grid.rows_present() - 1);
       ++r) {
    highest = std::max<int>(highest, grid.RowHighest(r));
    lowest = std::min<int>(lowest, grid.RowLowest(r));
  }
  if (lowest > highest) return -HUGE_VAL;
  return highest + (highest - lowest) / 8.0 + 1.0;
}

// One ray's intersections with the grid lines, both passes, from the
// nearest crossing outwards. Once no height left in the search area could
// lie above the steepest slope found so far, the rest of the ray is passed
// over: the result is the one of visiting every crossing.
class RaySweep {
 public:
  RaySweep(const ElevationGrid& grid, const Site& site, double observer,
           double d_min, double d_max, double highest, EarthModel earth)
      : g_(grid),
        site_(site),
        observer_(observer),
        d_min_(d_min),
        d_max_(d_max),
        rise_(highest - observer),
        drop_(CurvatureDrop(earth, 1.0)) {
    m_lat_ = kDeg * kEarthRadius;
    m_lon_ = m_lat_ * site.cos_lat;
    // Offsets (m) of column 0 eastwards and row 0 northwards; one cell is
    // step_x_ metres east, step_y_ metres south.
    step_x_ = grid.cellsize * m_lon_;
    step_y_ = grid.cellsize * m_lat_;
    x0_ = (grid.west + 0.5 * grid.cellsize - site.lon) * m_lon_;
    y0_ = (grid.Top() - 0.5 * grid.cellsize - site.lat) * m_lat_;
  }

  void Sweep(int k, ProfileEntry& entry) const {
    const double a = HorizonProfile::Azimuth(k) * kDeg;
    // Direction of the ray: azimuth 0 south, west positive.
    double east = -std::sin(a), north = -std::cos(a);
    if (k % 360 == 0) east = 0;     // north and south exactly
    if (k % 360 == 180) north = 0;  // east and west exactly
    // The highest point is the one of the steepest slope (h - observer) / d;
    // the angle follows once, from the slope of the winner.
    Best best{std::tan(entry.elevation_deg * kDeg), 0, 0, false};
    if (east != 0) ColumnPass(east, north, best);
    if (north != 0) RowPass(east, north, best);
    if (best.found) {
      entry.elevation_deg = std::atan(best.slope) / kDeg;
      entry.distance_m = best.distance;
      entry.height_m = best.height;
    }
  }

 private:
  struct Best {
    double slope, distance, height;
    bool found;
  };

  void Take(double h, double d, Best& best) const {
    if (d < d_min_ || d > d_max_) return;
    // The curvature lowers the point by drop_ * d^2: the slope by drop_ * d.
    const double slope = (h - observer_) / d - drop_ * d;
    if (slope > best.slope) best = {slope, d, h, true};
  }

  // Whether a crossing at distance `d` or beyond might still be steeper
  // than `best`: its slope is at most rise_ / d - drop_ * d, which falls
  // with d when rise_ > 0 and never reaches a slope >= 0 otherwise.
  bool MayRise(double d, const Best& best) const {
    return rise_ > 0 ? rise_ > (best.slope + drop_ * d) * d : best.slope < 0;
  }

  // Index range [first, last] of grid lines at offsets origin + i * step
  // (step > 0 along increasing index when `forward`) lying between lo and hi.
  static bool Range(double origin, double step, int count, double lo, double hi,
                    int& first, int& last) {
    // offset(i) = origin + i * step; solve lo <= offset <= hi.
    double i0 = (lo - origin) / step, i1 = (hi - origin) / step;
    if (i0 > i1) std::swap(i0, i1);
    i0 = std::max(std::ceil(i0), 0.0);
    i1 = std::min(std::floor(i1), count - 1.0);
    if (!(i0 <= i1)) return false;
    first = static_cast<int>(i0);
    last = static_cast<int>(i1);
    return true;
  }

  // Height at fraction x between cells p0 and p1 of a grid line, with p_1
  // before and p2 after; NaN when p0 or p1 holds no height.
  static double LineHeight(std::int16_t hm1, std::int16_t h0, std::int16_t h1,
                           std::int16_t h2, double x) {
    if (h0 == kNoData || h1 == kNoData) return std::nan("");
    if (hm1 == kNoData || h2 == kNoData) return h0 + x * (h1 - h0);
    return CubicHeight(hm1, h0, h1, h2, x);
  }

  // Along each grid column in front: the crossing lies north of the site by
  // (east offset of the column) * north / east.
  void ColumnPass(double east, double north, Best& best) const {
    const double lo = east > 0 ? d_min_ * east : d_max_ * east;
    const double hi = east > 0 ? d_max_ * east : d_min_ * east;
    int first, last;
    if (!Range(x0_, step_x_, g_.columns_present(), lo, hi, first, last)) return;
    const int rows = g_.rows_present();
    // Eastwards the nearer columns have the lower indices.
    const int step = east > 0 ? 1 : -1;
    const int near = east > 0 ? first : last;
    const int count = last - first + 1;
    for (int n = 0, c = near; n < count; ++n, c += step) {
      const double x = x0_ + c * step_x_;
      const double t = x / east;  // distance along the ray
      if (!MayRise(t, best)) return;
      const double y = t * north;
      const double f = (y0_ - y) / step_y_;  // rows south of row 0
      if (!(f >= 0 && f <= rows - 1)) continue;
      int i = static_cast<int>(f);
      if (i == rows - 1) --i;
      const double h = LineHeight(g_.At(i - 1, c), g_.At(i, c), g_.At(i + 1, c),
                                  g_.At(i + 2, c), f - i);
      if (!std::isnan(h)) Take(h, t, best);
    }
  }

  // Along each grid row in front: the crossing lies east of the site by
  // (north offset of the row) * east / north.
  void RowPass(double east, double north, Best& best) const {
    // Row offsets decrease southwards: y(r) = y0 - r * step_y.
    const double lo = north > 0 ? d_min_ * north : d_max_ * north;
    const double hi = north > 0 ? d_max_ * north : d_min_ * north;
    int first, last;
    if (!Range(y0_, -step_y_, g_.rows_present(), lo, hi, first, last)) return;
    // Northwards the nearer rows have the higher indices.
    const int step = north > 0 ? -1 : 1;
    const int near = north > 0 ? last : first;
    const int count = last - first + 1;
    for (int n = 0, r = near; n < count; ++n, r += step) {
      const double y = y0_ - r * step_y_;
      const double t = y / north;
      if (!MayRise(t, best)) return;
      int length = 0;
      const std::int16_t* row = g_.RowData(r, length);
      if (length < 2) continue;
      const double x = t * east;
      const double f = (x - x0_) / step_x_;  // columns east of column 0
      if (!(f >= 0 && f <= length - 1)) continue;
      int j = static_cast<int>(f);
      if (j == length - 1) --j;
      const auto at = [&](int c) {
        return c >= 0 && c < length ? row[c] : kNoData;
      };
      const double h =
          LineHeight(at(j - 1), row[j], row[j + 1], at(j + 2), f - j);
      if (!std::isnan(h)) Take(h, t, best);
    }
  }

  const ElevationGrid& g_;
  Site site_;
  double observer_, d_min_, d_max_;
  double rise_;  // highest possible crossing above the observer (m)
  double drop_;  // the curvature's drop at 1 m, per metre squared
  double m_lat_, m_lon_, step_x_, step_y_, x0_, y0_;
};

}  // namespace

MissingSides FindMissingSides(const ElevationGrid& grid,
                              const ProfileParameters& parameters) {
  const Site site = SiteOf(parameters);
  const double rho_lat = parameters.max_distance_km / kKmPerDegree;
  const double rho_lon = rho_lat / site.cos_lat;
  MissingSides m;
  m.north = site.lat + rho_lat > grid.Top();
  m.south = site.lat - rho_lat < grid.bottom;
  m.east = site.lon + rho_lon > grid.East();
  m.west = site.lon - rho_lon < grid.west;
  return m;
}

std::string SideName(texts::TextId side, texts::Language language) {
  return std::string(texts::RawText(side, language));
}

std::optional<ProfileComputation> ComputeHorizonProfile(
    const ElevationGrid& grid, const ProfileParameters& parameters,
    platform::Ui& ui, texts::Language language,
    const ProfileProgress& progress) {
  const Site site = SiteOf(parameters);
  if (!(site.lat >= grid.bottom && site.lat <= grid.Top() &&
        site.lon >= grid.west && site.lon <= grid.East())) {
    ui.Message(platform::Caption::kError,
               texts::RawText(texts::kCentreOutsideGrid, language));
    return std::nullopt;
  }
  // The ground at the centre: the height of the cell it lies in.
  const int row =
      std::clamp(static_cast<int>((grid.Top() - site.lat) / grid.cellsize), 0,
                 grid.nrows - 1);
  const int col =
      std::clamp(static_cast<int>((site.lon - grid.west) / grid.cellsize), 0,
                 grid.ncols - 1);
  const std::int16_t ground = grid.At(row, col);
  if (ground == kNoData) {
    ui.Message(platform::Caption::kError,
               texts::RawText(texts::kCentreHasNoData, language));
    return std::nullopt;
  }
  ProfileComputation result;
  HorizonProfile& profile = result.profile;
  profile.latitude = parameters.latitude;
  profile.longitude = parameters.longitude;
  profile.ground_elevation_m = ground;
  profile.pedestal_m = parameters.pedestal_m;
  profile.min_distance_m =
      std::max(parameters.min_distance_m, kMinDistanceFloor);
  profile.earth = parameters.earth;
  result.observer_elevation_m = ground + parameters.pedestal_m;

  // The rows the search area can reach (and the outer points of their
  // cubics).
  const double d_max = parameters.max_distance_km * 1000.0;
  const double rows_reach = d_max / (kDeg * kEarthRadius) / grid.cellsize;
  const double highest =
      HighestCrossing(grid, static_cast<int>(std::floor(row - rows_reach)) - 2,
                      static_cast<int>(std::ceil(row + rows_reach)) + 2);
  const RaySweep sweep(grid, site, result.observer_elevation_m,
                       profile.min_distance_m, d_max, highest,
                       parameters.earth);
  // Rays of even index on a second thread, odd ones here; each ray writes
  // only its own entry.
  std::atomic<int> done{0};
  std::atomic<bool> cancel{false};
  const auto run = [&](int parity) {
    for (int k = parity; k < kProfilePoints; k += 2) {
      if (cancel.load(std::memory_order_relaxed)) return;
      sweep.Sweep(k, profile.entries[k]);
      done.fetch_add(1, std::memory_order_relaxed);
    }
  };
  std::thread worker;
  try {
    worker = std::thread(run, 0);
  } catch (const std::system_error&) {
    run(0);  // no second thread to be had: all rays here
  }
  for (int k = 1; k < kProfilePoints; k += 2) {
    if (cancel.load()) break;
    sweep.Sweep(k, profile.entries[k]);
    done.fetch_add(1, std::memory_order_relaxed);
    if (progress && !progress(done.load() / double(kProfilePoints)))
      cancel = true;
  }
  if (worker.joinable()) worker.join();
  if (cancel.load()) {
    result.cancelled = true;
    return result;
  }
  if (progress) progress(1.0);
  return result;
}

}  // namespace lumtar::terrain
