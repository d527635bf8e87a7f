// The family table: its rows against the kind list, the variants it tells
// apart and the values the rest of the program reads from a row.
#include "app/dial_families.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/construction_dispatch.h"
#include "model/catalogue.h"

namespace lumtar::app {
namespace {

model::Model Kind(char kind) {
  model::Model m;
  m.DialKind = kind;
  return m;
}

TEST(DialFamilies, EveryKindOfTheKindListHasARowAndNoOtherLetterHasOne) {
  std::string listed;
  for (const model::KindEntry& e : model::kKindEntries) {
    if (e.entry == model::kUmbrellaEntry) continue;
    listed += e.kind;
    const DialFamily* f = FindFamilyOfKind(e.kind);
    ASSERT_NE(f, nullptr) << e.kind;
    EXPECT_EQ(f->name_text, e.text_id) << e.kind;
  }
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(DialKindLetters(), listed);
  EXPECT_EQ(DialKindLetters(), "achikmopqrvwz");
  for (char k : {'s', 'n', 'x', '\0'}) EXPECT_FALSE(IsDialKind(k)) << k;
  EXPECT_EQ(FindFamily(Kind('s')), nullptr);
}

TEST(DialFamilies, UmbrellaRowsAreTheUmbrellaEntry) {
  for (char k : {'h', 'v', 'i'}) {
    model::Model m = Kind(k);
    m.selectors.UmbrellaFlag = 1;
    const DialFamily* f = FindFamily(m);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, k);
    EXPECT_EQ(f->variant, 1);
    EXPECT_EQ(f->name_text, model::kKindEntries[model::kUmbrellaEntry].text_id);
    EXPECT_EQ(f->help_context, 12);
  }
}

// Which row a model's selectors pick, by the fields each row reads.
TEST(DialFamilies, VariantsFollowTheirSelector) {
  struct Case {
    char kind;
    int altitude, date_circles, azimuth_circles, cylinder;
    bool second_plane;
    int row_variant;
  };
  const Case cases[] = {
      {'q', 0, 0, 1, 0, false, 0},
      {'q', 0, 2, 1, 0, false, 3},
      {'q', 2, 2, 1, 0, false, 2},
      {'q', 1, 0, 1, 0, false, 1},
      {'a', 0, 0, 0, 0, false, 0},
      {'a', 0, 0, 1, 0, false, 1},
      {'z', 0, 0, 1, 2, false, 2},
      {'c', 0, 0, 1, 0, true, 1},
      {'c', 0, 0, 1, 0, false, 0},
      {'m', 2, 2, 0, 2, true, 0},
      // A variant without a row of its own reads the kind's first row.
      {'z', 0, 0, 1, 7, false, 0},
  };
  for (const Case& c : cases) {
    model::Model m = Kind(c.kind);
    m.selectors.AltitudeVariant = c.altitude;
    m.options.DateCircleMode = c.date_circles;
    m.selectors.AzimuthCircles = c.azimuth_circles;
    m.selectors.CylinderVariant = c.cylinder;
    m.options.SecondPlaneEnabled = c.second_plane;
    const DialFamily* f = FindFamily(m);
    ASSERT_NE(f, nullptr) << c.kind;
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_EQ(f->variant, c.row_variant) << c.kind << c.cylinder;
  }
}

// The hat and radial-gnomon dials are expert-only: outside expert mode a
// stored variant 1 or 2 dispatches to the shepherd's dial row.
TEST(DialFamilies, ExpertOnlyCylinderVariantsFallBackOutsideExpertMode) {
  for (int variant : {0, 1, 2}) {
    for (bool expert : {false, true}) {
      model::Model m = Kind('z');
      m.ExpertMode = expert ? 1 : 0;
      m.selectors.CylinderVariant = static_cast<std::uint8_t>(variant);
      const DialFamily* f = FindFamily(m);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->variant, expert ? variant : 0) << variant << expert;
      EXPECT_EQ(FindConstruction(m), f);
    }
  }
}

TEST(DialFamilies, RowsAreUniqueAndConsistent) {
  std::set<std::pair<char, int>> seen;
  for (char k : DialKindLetters()) {
    for (int v = 0; v < 4; ++v) {
      model::Model m = Kind(k);
      m.selectors.UmbrellaFlag = v == 1;
      m.selectors.AltitudeVariant = v == 3 ? 0 : v;
      m.options.DateCircleMode = v == 3 ? 2 : 0;
      m.selectors.AzimuthCircles = v;
      m.selectors.CylinderVariant = v;
      m.options.SecondPlaneEnabled = v == 1;
      const DialFamily& f = *FindFamily(m);
      seen.insert({f.kind, f.variant});
      // A row that picks the label box picks the foot too; a coordinate
      // list needs a plot writer; HPGL is always at base resolution.
      if (f.controls & kPickLabelBox) {
        EXPECT_TRUE(f.controls & kPickOrigin) << k;
      }
      if (f.coordinate_list) {
        EXPECT_NE(f.plot, nullptr) << k;
      }
      EXPECT_EQ(f.draw == nullptr, f.plot == nullptr) << k;
      EXPECT_EQ(ResolutionOf(f, output::HpglMode::kHpgl), 1);
    }
  }
  // h, v, i plain and umbrella; q 4; a 2; z 3; c 2; k, r, m, w, p, o.
  EXPECT_EQ(seen.size(), 6u + 4 + 2 + 3 + 2 + 6);
  EXPECT_EQ(ConstructedKindLetters(), "a, c, h, i, k, m, p, q, r, v, w, z");
}

// The plot multiplier for the DXF conversion: 25 for the planar,
// compressed, mean-time and cylinder dials, the Habermel dials and Gunter's
// quadrant; 1 for the others.
TEST(DialFamilies, FineResolutionPerFamily) {
  struct Case {
    char kind;
    int altitude, date_circles, expected;
  };
  const Case cases[] = {{'h', 0, 0, 25}, {'v', 0, 0, 25}, {'i', 0, 0, 25},
                        {'c', 0, 0, 25}, {'m', 0, 0, 25}, {'z', 0, 0, 25},
                        {'a', 0, 0, 1},  {'w', 0, 0, 1},  {'p', 0, 0, 1},
                        {'k', 0, 0, 1},  {'r', 0, 0, 1},  {'q', 0, 0, 1},
                        {'q', 2, 0, 25}, {'q', 1, 0, 25}, {'q', 0, 2, 25}};
  for (const Case& c : cases) {
    model::Model m = Kind(c.kind);
    m.selectors.AltitudeVariant = c.altitude;
    m.options.DateCircleMode = c.date_circles;
    EXPECT_EQ(ResolutionOf(*FindFamily(m), output::HpglMode::kForDxf),
              c.expected)
        << c.kind << c.altitude << c.date_circles;
  }
}

}  // namespace
}  // namespace lumtar::app
