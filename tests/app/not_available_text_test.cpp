// The drawing area's text for a dial kind that has no construction yet
// speaks the program's language.
#include <gtest/gtest.h>

#include "app/construction_dispatch.h"

namespace lumtar::app {
namespace {

TEST(NotAvailableText, FollowsTheLanguage) {
  model::Model m;
  m.DialKind = 'x';  // a letter no dial family has
  m.Language = texts::Language::kGerman;
  EXPECT_EQ(NotAvailableText(m),
            "F\xC3\xBCr die Sonnenuhrart 'x' gibt es noch keine Konstruktion.");
  m.Language = texts::Language::kEnglish;
  EXPECT_EQ(NotAvailableText(m),
            "No construction for dial kind 'x' is available yet.");
}

}  // namespace
}  // namespace lumtar::app
