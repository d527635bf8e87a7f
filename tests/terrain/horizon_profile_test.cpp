// The horizon computed from synthetic grids whose skyline is known in
// closed form.
#include "terrain/horizon_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scripted_ui.h"
#include "terrain/terrain_texts.h"
#include "terrain_test_support.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::terrain {
namespace {

using platform::ScriptedUi;
using texts::Language;
using namespace testing;

constexpr double kPi = 3.14159265358979323846;

ProfileComputation Compute(const ElevationGrid& g, const ProfileParameters& p) {
  ScriptedUi ui;
  auto result = ComputeHorizonProfile(g, p, ui, Language::kEnglish);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(result);
  return result ? *result : ProfileComputation{};
}

// The east component of the ray of azimuth `a` (0 south, west positive).
double EastOf(double a) { return -std::sin(a * kPi / 180); }

TEST(CubicHeight, ReproducesACubic) {
  const auto p = [](double x) { return 2 + 3 * x - x * x + 0.5 * x * x * x; };
  for (double x : {0.0, 0.3, 0.5, 0.99, 1.0})
    EXPECT_NEAR(CubicHeight(p(-1), p(0), p(1), p(2), x), p(x), 1e-12) << x;
}

TEST(CubicHeight, OvershootsTheFourHeightsByAtMostAnEighthOfTheirRange) {
  // The sweep passes over crossings that cannot exceed the highest height
  // plus an eighth of the range; the worst case is 1/8 at x = 0.5
  // (outer points low, inner points high).
  EXPECT_DOUBLE_EQ(CubicHeight(0, 8, 8, 0, 0.5), 9.0);
  std::uint32_t seed = 7;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>(seed >> 20) - 2048;
  };
  for (int i = 0; i < 20000; ++i) {
    const double h[4] = {double(next()), double(next()), double(next()),
                         double(next())};
    const double high = std::max({h[0], h[1], h[2], h[3]});
    const double low = std::min({h[0], h[1], h[2], h[3]});
    for (double x = 0; x <= 1; x += 0.0625)
      ASSERT_LE(CubicHeight(h[0], h[1], h[2], h[3], x),
                high + (high - low) / 8 + 1e-9);
  }
}

// Rough terrain, a site in a valley: the skyline is the same whether or not
// a tower 100 km high stands beyond the search radius. The tower lifts the
// highest height of the search rows, so that no crossing can be passed
// over; without it most of each ray is.
TEST(HorizonProfile, PassingOverLowTerrainChangesNothing) {
  std::uint32_t seed = 99;
  const auto rough = [&](int r, int c) {
    seed = seed * 1664525u + 1013904223u;
    const double ridge = 900 * std::sin(r / 37.0) * std::cos(c / 53.0);
    return static_cast<int>(1200 + ridge + (seed >> 24) * 3);
  };
  ElevationGrid plain = MakeGrid(700, 500, 10, 47, rough);
  const ElevationGrid towered = MakeGrid(700, 500, 10, 47, [&](int r, int c) {
    const int h = plain.At(r, c);
    return r == 250 && c == 690 ? 32000 : h;  // 9 km east of the site
  });
  ProfileParameters p;
  p.latitude = 47 + 250.5 / 3600;
  p.longitude = -(10 + 250.5 / 3600);
  p.max_distance_km = 5;
  for (const auto& [pedestal, earth] :
       {std::pair{0, EarthModel::kFlat}, std::pair{150, EarthModel::kFlat},
        std::pair{0, EarthModel::kRefracted},
        std::pair{150, EarthModel::kCurved}}) {
    p.pedestal_m = pedestal;
    p.earth = earth;
    const ProfileComputation a = Compute(plain, p);
    const ProfileComputation b = Compute(towered, p);
    for (int k = 0; k < kProfilePoints; ++k) {
      ASSERT_EQ(a.profile.entries[k].elevation_deg,
                b.profile.entries[k].elevation_deg)
          << k;
      ASSERT_EQ(a.profile.entries[k].distance_m,
                b.profile.entries[k].distance_m)
          << k;
      ASSERT_EQ(a.profile.entries[k].height_m, b.profile.entries[k].height_m)
          << k;
    }
  }
}

TEST(HorizonProfile, PedestalOverAPlainSeesTheFarEdgeOfTheSearchArea) {
  // 300 m above a plain, the highest point of every ray is the farthest
  // one: atan(-300 / d_max), reached within one cell diagonal. With 20 km
  // that is -0.86 degrees, above the -1.3 of a ray that meets nothing.
  const double cs = 3.0 / 3600;
  const ElevationGrid g = MakeGrid(
      660, 450, 9.7, 46.8, [](int, int) { return 420; }, cs);
  ProfileParameters p = SiteAtCell(g, 225, 330);
  p.pedestal_m = 300;
  p.max_distance_km = 20;
  const ProfileComputation r = Compute(g, p);
  EXPECT_DOUBLE_EQ(r.observer_elevation_m, 720);
  const double diagonal = std::hypot(cs * MetresPerDegreeNorth(),
                                     cs * MetresPerDegreeEast(p.latitude));
  const double d = 20000;
  for (int k = 0; k < kProfilePoints; ++k) {
    const ProfileEntry& e = r.profile.entries[k];
    EXPECT_EQ(e.azimuth_deg, k * 0.5 - 180);
    EXPECT_LE(e.elevation_deg, AtanDeg(-300, d) + 1e-9) << k;
    EXPECT_GE(e.elevation_deg, AtanDeg(-300, d - diagonal)) << k;
    EXPECT_LE(e.distance_m, d + 1e-9) << k;
    EXPECT_GE(e.distance_m, d - diagonal) << k;
    EXPECT_EQ(e.height_m, 420) << k;
  }
}

// The earth's curvature against closed forms. From a pedestal of height H
// over a plain, the lowest slope of the terrain at distance d is
// -H/d - c*d with c = (1 - k)/(2R): steepest at d* = sqrt(H/c), where the
// plain's edge (the sea horizon) lies atan(2 sqrt(H c)) below the level,
// the dip of the horizon. For the bare curvature (k = 0) that is the
// navigators' geometric dip, 1.93' * sqrt(H in m) (Bowditch, The American
// Practical Navigator, table of the dip of the sea horizon, without
// refraction).
TEST(HorizonProfile, DipOfAPlainSeenFromAPedestalIsTheClosedForm) {
  const double cs = 0.0025;  // 278 m north-south, 190 m east-west
  const ElevationGrid g = MakeGrid(
      640, 480, 9.2, 46.4, [](int, int) { return 0; }, cs);
  struct Case {
    EarthModel earth;
    double k;
  };
  for (const Case& c :
       {Case{EarthModel::kCurved, 0.0}, Case{EarthModel::kRefracted, 0.13}}) {
    ProfileParameters p = SiteAtCell(g, 240, 320);
    p.earth = c.earth;
    p.pedestal_m = 200;
    p.max_distance_km = 60;
    const ProfileComputation r = Compute(g, p);
    const double cc = (1 - c.k) / (2 * 6372800.0);
    const double dip = AtanDeg(2 * std::sqrt(200 * cc), 1);
    const double at = std::sqrt(200 / cc);
    for (int k = 0; k < kProfilePoints; ++k) {
      const ProfileEntry& e = r.profile.entries[k];
      ASSERT_NEAR(e.elevation_deg, -dip, 0.01) << k;
      // The flat maximum is met within a few cells of d*.
      ASSERT_NEAR(e.distance_m, at, 2500) << k;
    }
    if (c.k == 0) {
      EXPECT_NEAR(dip, 1.93 / 60 * std::sqrt(200.0), 0.01);
    }
  }
  // The flat model sees the farthest point: atan(-H / d_max).
  ProfileParameters flat = SiteAtCell(g, 240, 320);
  flat.pedestal_m = 200;
  flat.max_distance_km = 50;
  const ProfileComputation r = Compute(g, flat);
  for (const ProfileEntry& e : r.profile.entries)
    ASSERT_NEAR(e.elevation_deg, AtanDeg(-200, 50000), 0.01);
}

// A ridge 2000 m high 60 km east: the flat model sees atan(2000 / d); over
// the curved earth it stands d^2/(2R) = 282 m lower, 0.27 degrees; with
// refraction (k = 0.13) 246 m, 0.23 degrees.
TEST(HorizonProfile, RidgeSixtyKilometresAwayStandsLowerByTheCurvature) {
  const double cs = 0.0025;
  const int c0 = 20;
  // Columns from 60 km east of the site on stand 2000 m high.
  const double east_step = cs * MetresPerDegreeEast(47.0);
  const int ridge = c0 + static_cast<int>(std::ceil(60000 / east_step));
  const ElevationGrid g = MakeGrid(
      ridge + 10, 41, 8.9, 46.95,
      [&](int, int c) { return c >= ridge ? 2000 : 0; }, cs);
  ProfileParameters p = SiteAtCell(g, 20, c0);
  p.max_distance_km = 70;
  const double d = (ridge - c0) * cs * MetresPerDegreeEast(p.latitude);
  struct Case {
    EarthModel earth;
    double drop;  // m
  };
  const Case cases[] = {
      {EarthModel::kFlat, 0},
      {EarthModel::kCurved, d * d / (2 * 6372800.0)},
      {EarthModel::kRefracted, d * d * 0.87 / (2 * 6372800.0)}};
  double flat = 0;
  for (const Case& c : cases) {
    p.earth = c.earth;
    const ProfileComputation r = Compute(g, p);
    const ProfileEntry& east = r.profile.entries[180];  // azimuth -90
    EXPECT_NEAR(east.elevation_deg, AtanDeg(2000 - c.drop, d), 0.01);
    EXPECT_NEAR(east.distance_m, d, 1e-6);
    EXPECT_EQ(east.height_m, 2000);  // the terrain's own height
    if (c.earth == EarthModel::kFlat) flat = east.elevation_deg;
    if (c.earth == EarthModel::kCurved) {
      EXPECT_NEAR(flat - east.elevation_deg, 0.27, 0.01);
    }
    if (c.earth == EarthModel::kRefracted) {
      EXPECT_NEAR(flat - east.elevation_deg, 0.23, 0.01);
    }
  }
}

TEST(HorizonProfile, SiteAboveEverythingKeepsMinusOnePointThree) {
  // A needle of 5000 m on a plain: every terrain point lies at least 78
  // degrees below the observer.
  const ElevationGrid g = MakeGrid(61, 41, 9.99, 46.99, [](int r, int c) {
    return r == 20 && c == 30 ? 5000 : 0;
  });
  ProfileParameters p = SiteAtCell(g, 20, 30);
  p.max_distance_km = 1;
  const ProfileComputation r = Compute(g, p);
  for (const ProfileEntry& e : r.profile.entries) {
    EXPECT_EQ(e.elevation_deg, -1.3);
    EXPECT_EQ(e.distance_m, 0);
    EXPECT_EQ(e.height_m, 0);
  }
}

TEST(HorizonProfile, RidgeAtKnownDistance) {
  // A north-south ridge one cell wide, 200 m high, 40 columns east of the
  // site on a plain at the site's height: a ray at azimuth A meets it at
  // distance X / east(A) and sees atan(200 * east(A) / X).
  const int c0 = 100, ridge = c0 + 40;
  const ElevationGrid g = MakeGrid(
      201, 301, 9.95, 46.9, [&](int, int c) { return c == ridge ? 700 : 500; });
  ProfileParameters p = SiteAtCell(g, 150, c0);
  p.max_distance_km = 4;
  const ProfileComputation r = Compute(g, p);
  const double x = 40 * g.cellsize * MetresPerDegreeEast(p.latitude);
  int checked = 0;
  for (int k = 0; k < kProfilePoints; ++k) {
    const double a = HorizonProfile::Azimuth(k);
    const double east = EastOf(a);
    const ProfileEntry& e = r.profile.entries[k];
    if (east > 1e-9 && x / east < 0.97 * 4000) {
      EXPECT_NEAR(e.elevation_deg, AtanDeg(200 * east, x), 1e-9) << a;
      EXPECT_NEAR(e.distance_m, x / east, 1e-6) << a;
      EXPECT_NEAR(e.height_m, 700, 1e-9) << a;
      ++checked;
    } else if (east <= 0) {
      EXPECT_NEAR(e.elevation_deg, 0, 1e-12) << a;  // the plain, level
    }
  }
  EXPECT_GT(checked, 300);
}

TEST(HorizonProfile, TowerDueNorthAndDueEast) {
  // Single tall cells on the grid lines through the site: the north ray
  // runs along the site's column, the east ray along its row.
  const ElevationGrid g = MakeGrid(81, 81, 9.98, 46.98, [](int r, int c) {
    if (r == 40 - 20 && c == 40) return 350;  // 20 rows north
    if (r == 40 && c == 40 + 25) return 260;  // 25 columns east
    return 100;
  });
  ProfileParameters p = SiteAtCell(g, 40, 40);
  p.pedestal_m = 10;
  p.max_distance_km = 1;
  const ProfileComputation r = Compute(g, p);
  const double dn = 20 * g.cellsize * MetresPerDegreeNorth();
  const double de = 25 * g.cellsize * MetresPerDegreeEast(p.latitude);
  const ProfileEntry& north = r.profile.entries[0];   // A = -180
  const ProfileEntry& east = r.profile.entries[180];  // A = -90
  EXPECT_NEAR(north.elevation_deg, AtanDeg(350 - 110, dn), 1e-9);
  EXPECT_NEAR(north.distance_m, dn, 1e-6);
  EXPECT_NEAR(east.elevation_deg, AtanDeg(260 - 110, de), 1e-9);
  EXPECT_NEAR(east.distance_m, de, 1e-6);
}

TEST(HorizonProfile, TerrainCloserThanTheMinimalDistanceNeverCounts) {
  // Towers 5 rows (154 m) and 6 rows (185 m) north. A minimal distance of
  // 100 m is raised to 180 m: the first tower never counts, the second
  // only below 185 m.
  const ElevationGrid g = MakeGrid(81, 81, 9.98, 46.98, [](int r, int c) {
    if (c == 40 && r == 35) return 900;
    if (c == 40 && r == 34) return 400;
    return 0;
  });
  const double row_m = g.cellsize * MetresPerDegreeNorth();
  struct Case {
    int min_distance;
    double expected;
  };
  const Case cases[] = {
      {100, AtanDeg(400, 6 * row_m)},  // raised to 180: only the far tower
      {180, AtanDeg(400, 6 * row_m)},
      {200, 0},  // both too close: the level plain
  };
  for (const Case& c : cases) {
    ProfileParameters p = SiteAtCell(g, 40, 40);
    p.max_distance_km = 1;
    p.min_distance_m = c.min_distance;
    const ProfileComputation r = Compute(g, p);
    EXPECT_NEAR(r.profile.entries[0].elevation_deg, c.expected, 1e-9)
        << c.min_distance;
    EXPECT_EQ(r.profile.min_distance_m, std::max(180, c.min_distance));
    for (const ProfileEntry& e : r.profile.entries) {
      if (e.distance_m != 0) {
        EXPECT_GE(e.distance_m, 180);
      }
    }
  }
}

TEST(HorizonProfile, CentreWithoutDataOrOutsideIsRefused) {
  const ElevationGrid g = MakeGrid(21, 21, 10, 47, [](int r, int c) {
    return r == 10 && c == 10 ? -9999 : 100;
  });
  {
    ScriptedUi ui;
    g.At(10, 10);
    ElevationGrid nodata = g;
    nodata.heights()[10 * 21 + 10] = kNoData;
    EXPECT_FALSE(ComputeHorizonProfile(nodata, SiteAtCell(g, 10, 10), ui,
                                       Language::kEnglish));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "The elevation grid holds no height for the central point!");
  }
  {
    ScriptedUi ui;
    ProfileParameters p = SiteAtCell(g, 10, 10);
    p.longitude = -11;  // 11 E, east of the grid
    EXPECT_FALSE(ComputeHorizonProfile(g, p, ui, Language::kEnglish));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Central point is not within the the selected data area!");
  }
}

TEST(HorizonProfile, MissingSidesOfTheSearchArea) {
  // 0.2 x 0.2 degrees; a 5 km radius is 0.045 degrees north-south and
  // about 0.066 east-west at 47 degrees.
  const ElevationGrid g = MakeGrid(
      10, 10, 10, 47, [](int, int) { return 0; }, 0.02);
  struct Case {
    double lat, lon_east;
    MissingSides expected;
  };
  const Case cases[] = {
      {47.1, 10.1, {}},
      {47.19, 10.1, {.north = true}},
      {47.01, 10.1, {.south = true}},
      {47.1, 10.18, {.east = true}},
      {47.1, 10.02, {.west = true}},
      {47.19, 10.02, {.north = true, .west = true}},
  };
  for (const Case& c : cases) {
    ProfileParameters p;
    p.latitude = c.lat;
    p.longitude = -c.lon_east;
    p.max_distance_km = 5;
    const MissingSides m = FindMissingSides(g, p);
    EXPECT_EQ(m.north, c.expected.north) << c.lat << " " << c.lon_east;
    EXPECT_EQ(m.south, c.expected.south) << c.lat << " " << c.lon_east;
    EXPECT_EQ(m.east, c.expected.east) << c.lat << " " << c.lon_east;
    EXPECT_EQ(m.west, c.expected.west) << c.lat << " " << c.lon_east;
  }
}

TEST(HorizonProfile, JoinedNeighbourGivesTheSameSkylineAsTheWholeGrid) {
  const auto relief = [](int r, int c) {
    return static_cast<int>(300 +
                            120 * std::sin(r * 0.07) * std::cos(c * 0.05) +
                            (r * 7 + c * 13) % 23);
  };
  const ElevationGrid whole = MakeGrid(160, 120, 10, 47, relief);
  const ElevationGrid west = MakeGrid(80, 120, 10, 47, relief);
  const ElevationGrid east =
      MakeGrid(80, 120, 10 + 80 / 3600.0, 47,
               [&](int r, int c) { return relief(r, c + 80); });
  ProfileParameters p = SiteAtCell(whole, 60, 70);
  p.max_distance_km = 2;
  ScriptedUi ui;
  EXPECT_TRUE(FindMissingSides(west, p).east);
  const auto joined = JoinGrids(west, east, ui, Language::kEnglish);
  ASSERT_TRUE(joined);
  const ProfileComputation a = Compute(whole, p);
  const ProfileComputation b = Compute(*joined, p);
  const ProfileComputation part = Compute(west, p);
  int differ = 0;
  for (int k = 0; k < kProfilePoints; ++k) {
    EXPECT_NEAR(a.profile.entries[k].elevation_deg,
                b.profile.entries[k].elevation_deg, 1e-9);
    differ += part.profile.entries[k].elevation_deg !=
              a.profile.entries[k].elevation_deg;
  }
  EXPECT_GT(differ, 0);  // the east half matters for this site
}

TEST(HorizonProfile, ProgressReachesTheEndAndCanCancel) {
  const ElevationGrid g = MakeGrid(41, 41, 10, 47, [](int, int) { return 5; });
  ProfileParameters p = SiteAtCell(g, 20, 20);
  p.max_distance_km = 1;
  ScriptedUi ui;
  double last = -1;
  bool rising = true;
  auto r = ComputeHorizonProfile(g, p, ui, Language::kEnglish, [&](double f) {
    rising = rising && f >= last;
    last = f;
    return true;
  });
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->cancelled);
  EXPECT_TRUE(rising);
  EXPECT_EQ(last, 1.0);
  r = ComputeHorizonProfile(g, p, ui, Language::kEnglish,
                            [](double f) { return f < 0.2; });
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->cancelled);
}

TEST(HorizonProfile, ElevationAtInterpolatesAndWraps) {
  HorizonProfile h;
  h.entries[0].elevation_deg = 4;    // -180
  h.entries[1].elevation_deg = 6;    // -179.5
  h.entries[719].elevation_deg = 2;  // 179.5
  EXPECT_DOUBLE_EQ(h.ElevationAt(-180), 4);
  EXPECT_DOUBLE_EQ(h.ElevationAt(-179.75), 5);
  EXPECT_DOUBLE_EQ(h.ElevationAt(180), 4);
  EXPECT_DOUBLE_EQ(h.ElevationAt(179.75), 3);
  EXPECT_DOUBLE_EQ(h.ElevationAt(0), -1.3);
}

TEST(TerrainTexts, SideNamesAndConversionMessage) {
  EXPECT_EQ(SideName(texts::kGridSideNorth, Language::kEnglish), "north");
  EXPECT_EQ(SideName(texts::kGridSideWest, Language::kEnglish), "west");
  EXPECT_EQ(ConversionFailedMessage(1, Language::kEnglish),
            "Cannot find solution!1");
}

}  // namespace
}  // namespace lumtar::terrain
