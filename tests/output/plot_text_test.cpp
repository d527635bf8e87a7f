// The texts of a plot in an HPGL file and in a DXF drawing.
#include "output/plot_text.h"

#include <gtest/gtest.h>

#include "output/windows1252.h"

namespace lumtar::output {
namespace {

struct DxfTextCase {
  const char* label;
  LabelCharset charset;
  bool symbols;
  const char* dxf;
  const char* why;
};

// The DXF codes: AutoCAD's control codes %%d, %%p, %%c and %%% and the
// Unicode notation \U+XXXX of the DXF reference.
const DxfTextCase kDxfTextCases[] = {
    {"12 mm", LabelCharset::kUtf8, false, "12 mm", "ASCII stays"},
    {"45°", LabelCharset::kUtf8, false, "45%%d", "degree sign"},
    {"±0.5", LabelCharset::kUtf8, false, "%%p0.5", "plus-minus sign"},
    {"⌀ 120", LabelCharset::kUtf8, false, "%%c 120", "diameter sign"},
    {"Länge Gnomonhöhe Süd Öl Übel Äste", LabelCharset::kUtf8, false,
     "L\\U+00E4nge Gnomonh\\U+00F6he S\\U+00FCd \\U+00D6l \\U+00DCbel "
     "\\U+00C4ste",
     "German letters kept"},
    {"Maß 12´", LabelCharset::kUtf8, false, "Ma\\U+00DF 12\\U+00B4",
     "sharp s and acute accent"},
    {"5%% 5%", LabelCharset::kUtf8, false, "5%%%% 5%", "percent before %"},
    {"a\rb\nc", LabelCharset::kUtf8, false, "a b c", "line breaks"},
    {"a\xFF"
     "b",
     LabelCharset::kUtf8, false, "a?b", "a byte that is no UTF-8"},
    {"^", LabelCharset::kUtf8, true, "Ari", "Aries by name"},
    {"b`", LabelCharset::kUtf8, true, "Leo Gem", "two signs at one place"},
    {"i", LabelCharset::kUtf8, true, "Psc", "Pisces"},
    {"i", LabelCharset::kUtf8, false, "i", "a letter outside SA"},
    {"45\xB3 12\xA8 L\xCCnge", LabelCharset::kRoman8, false,
     "45%%d 12\\U+00B4 L\\U+00E4nge", "HP Roman-8 file bytes"},
};

TEST(DxfLabelText, PureAsciiWithDxfCodes) {
  for (const auto& c : kDxfTextCases) {
    const std::string text = DxfLabelText(c.label, c.charset, c.symbols);
    EXPECT_EQ(text, c.dxf) << c.why;
    for (char b : text) EXPECT_LT(static_cast<unsigned char>(b), 0x80) << c.why;
  }
}

TEST(PlotterBytes, LabelsInRoman8AndSignsByName) {
  // HP Roman-8: degree 0xB3, acute accent 0xA8, plus-minus 0xFE, sharp s
  // 0xDE (the HP character set table).
  const std::string plot =
      "IN;SP 1;PU 0 0;LBBreite 47° 12´ ±1 Maß\x03;SA;PU 5 5;LBb`\x03;SS;"
      "PU 9 9;LBLänge\x03;SP 0;IN;";
  EXPECT_EQ(PlotterBytes(plot),
            "IN;SP 1;PU 0 0;LBBreite 47\xB3 12\xA8 \xFE"
            "1 Ma\xDE\x03;;PU 5 5;LBLeo Gem\x03;;PU 9 9;LBLaenge\x03;SP 0;IN;");
}

TEST(PlotterBytes, CommandsWithoutLabelsPassUnchanged) {
  const std::string plot =
      "IN;VS 1;PA;{IW 0 0 403925 275950;}PU 0 0;EA 403925 275950;;SP 4;"
      "PD 1,2 3 4;LT 2,2;CI 40 ,0.5;";
  EXPECT_EQ(PlotterBytes(plot), plot);
}

TEST(PlotterBytes, MarksOfTheOutlinesToCutAreLeftOut) {
  EXPECT_EQ(PlotterBytes("IN;SP 1;CU 1;PU 0 0;PD 40 0 40 40 0 0;CU 0;SP 0;"),
            "IN;SP 1;;PU 0 0;PD 40 0 40 40 0 0;;SP 0;");
}

TEST(Roman8, RoundTrip) {
  EXPECT_EQ(Utf8ToRoman8("°´±äß"), "\xB3\xA8\xFE\xCC\xDE");
  EXPECT_EQ(Roman8ToUtf8("\xB3\xA8\xFE\xCC\xDE"), "°´±äß");
}

}  // namespace
}  // namespace lumtar::output
