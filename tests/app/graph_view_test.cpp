#include "app/graph_view.h"

#include <gtest/gtest.h>

#include "platform/scripted_ui.h"
#include "texts/captions.h"

namespace lumtar::app {
namespace {

// The accepted interval of the y factor is 0.05..20; the field shows the
// stored factor with two decimals.
TEST(ReadYFactor, AcceptsTheIntervalAndKeepsTheFactorOtherwise) {
  const struct {
    const char* text;
    bool ok;
    double factor;
    const char* shown;
  } cases[] = {
      {"0.05", true, 0.05, "0.05"}, {"20", true, 20, "20.00"},
      {"1,5", true, 1.5, "1.50"},   {"0.04", false, 2, nullptr},
      {"20.1", false, 2, nullptr},
  };
  for (const auto& c : cases) {
    platform::ScriptedUi ui;
    std::string text = c.text;
    double factor = 2;
    EXPECT_EQ(ReadYFactor(text, factor, ui, texts::Language::kEnglish), c.ok)
        << c.text;
    EXPECT_DOUBLE_EQ(factor, c.factor) << c.text;
    EXPECT_EQ(ui.shown.empty(), c.ok) << c.text;
    if (c.shown) {
      EXPECT_EQ(text, c.shown) << c.text;
    }
  }
}

// At latitude 70 the sun of the June dates stays up all day (tan 70 x
// tan 23.4 > 1): the sun path diagrams say so; at 47 they do not, and the
// equation-of-time graph never does.
TEST(GraphView, SunPathWarnsOfDaysWithoutSunset) {
  struct {
    double latitude;
    tables::GraphKind kind;
    bool warned;
  } const cases[] = {
      {70, tables::GraphKind::kSunPathRect, true},
      {70, tables::GraphKind::kSunPathPolar, true},
      {-70, tables::GraphKind::kSunPathRect, true},
      {47.25, tables::GraphKind::kSunPathRect, false},
      {70, tables::GraphKind::kEot, false},
  };
  for (const auto& c : cases) {
    model::Model m;
    m.Language = texts::Language::kEnglish;
    m.parameters.Latitude = c.latitude;
    tables::GraphRequest request;
    request.kind = c.kind;
    platform::ScriptedUi ui;
    EXPECT_EQ(WarnWhenTheSunNeverSets(m, request, ui), c.warned) << c.latitude;
    ASSERT_EQ(ui.shown.size(), c.warned ? 1u : 0u) << c.latitude;
    if (c.warned) {
      EXPECT_EQ(ui.shown[0].caption, platform::Caption::kWarning);
      EXPECT_EQ(ui.shown[0].text, "On some days no sun rise/set!");
    }
  }
}

// Each graph's title is the caption of its own main-menu item (numbered in
// the menu's traversal order), in both languages.
struct GraphTitleCase {
  tables::GraphKind kind;
  int menu_item;
  const char* german;
  const char* english;
};
const GraphTitleCase kGraphTitles[] = {
    {tables::GraphKind::kEot, 33, "Diagramm der Zeitgleichung",
     "Equation of Time Diagram"},
    {tables::GraphKind::kSunPathRect, 35, "Rechtwinkliges Diagramm",
     "Rectangular Diagram"},
    {tables::GraphKind::kSunPathPolar, 36, "Kreisdiagramm", "Circular Diagram"},
};

TEST(GraphView, TitlesAndHelpByKind) {
  for (const GraphTitleCase& c : kGraphTitles) {
    const texts::CaptionId title = GraphTitleCaption(c.kind);
    EXPECT_EQ(texts::MenuCaption(title, texts::Language::kGerman), c.german);
    EXPECT_EQ(texts::MenuCaption(title, texts::Language::kEnglish), c.english);
    EXPECT_EQ(texts::MenuCaption(title, texts::Language::kEnglish),
              texts::MenuCaption(c.menu_item, texts::Language::kEnglish))
        << c.english;
  }
  EXPECT_EQ(GraphHelpContext(tables::GraphKind::kEot), 30);
  EXPECT_EQ(GraphHelpContext(tables::GraphKind::kSunPathPolar), 29);
}

}  // namespace
}  // namespace lumtar::app
