#include <array>
#include <span>
#include <string>
#include <string_view>

#include "output/fast_fixed.h"
#include "output/hpgl_converter.h"
#include "output/hpgl_to_dxf.h"

namespace lumtar::output {

using hpgl::kExtentX;
using hpgl::kExtentY;

namespace {

// $LTSCALE: line type patterns are drawn at this scale; two thirds makes
// the 3-unit dash (and gap) of DASHED 2 mm long on the drawing.
constexpr char kLineTypeScale[] = "0.6667";

// One group of the header: a group code and its value, given as text or
// taken from the drawing's extent.
enum class DxfValue { kText, kExtentX, kExtentY };
struct DxfRow {
  std::string_view code;
  std::string_view text;
  DxfValue value = DxfValue::kText;
};

// The header section. The oldest version that holds what follows
// (POLYLINE with VERTEX entities, tables without handles), the code page
// of the labels, and millimetres as the drawing unit in both the ways
// readers look for it.
constexpr DxfRow kHeaderSection[] = {
    {"0", "SECTION"},
    {"  2", "HEADER"},
    {"  9", "$ACADVER"},
    {"  1", "AC1009"},
    {"  9", "$DWGCODEPAGE"},
    {"  3", "ANSI_1252"},
    {"  9", "$INSUNITS"},
    {" 70", "4"},
    {"  9", "$MEASUREMENT"},
    {" 70", "1"},
    {"  9", "$EXTMIN"},
    {" 10", "0.000"},
    {" 20", "0.0"},
    {"  9", "$EXTMAX"},
    {" 10", "", DxfValue::kExtentX},
    {" 20", "", DxfValue::kExtentY},
    {"  9", "$LIMMIN"},
    {" 10", "0.000"},
    {" 20", "0.0"},
    {"  9", "$LIMMAX"},
    {" 10", "", DxfValue::kExtentX},
    {" 20", "", DxfValue::kExtentY},
    {"  9", "$LTSCALE"},
    {" 40", kLineTypeScale},
    {"  0", "ENDSEC"},
};

// The tables section begins with the line types: solid, dashed (a dash
// and a gap of the same length), dash-dot and dotted.
constexpr DxfRow kLineTypeTable[] = {
    {"  0", "SECTION"},
    {"  2", "TABLES"},
    {"  0", "TABLE"},
    {"  2", "LTYPE"},
    {" 70", "     4"},
    {"  0", "LTYPE"},
    {"  2", "CONTINUOUS"},
    {" 70", "64"},
    {"  3", "Solid line"},
    {" 72", "65"},
    {" 73", "0"},
    {" 40", "0.0"},
    {"  0", "LTYPE"},
    {"  2", "DASHED"},
    {" 70", "64"},
    {"  3", "- - - - - - "},
    {" 72", "65"},
    {" 73", "2"},
    {" 40", "6.000002"},
    {" 49", "3.000001"},
    {" 49", "-3.000001"},
    {"  0", "LTYPE"},
    {"  2", "DASHDOT"},
    {" 70", "64"},
    {"  3", "- . - . - . - . "},
    {" 72", "65"},
    {" 73", "4"},
    {" 40", "12.000004"},
    {" 49", "6.000002"},
    {" 49", "-3.000001"},
    {" 49", "0.00000"},
    {" 49", "-3.00001"},
    {"  0", "LTYPE"},
    {"  2", "DOT"},
    {" 70", "64"},
    {"  3", ". . . .  "},
    {" 72", "65"},
    {" 73", "2"},
    {" 40", "3.000001"},
    {" 49", "0.00000"},
    {" 49", "-3.000001"},
    {"  0", "ENDTAB"},
};

// The text styles that end the tables section, the empty blocks section
// and the start of the entities.
constexpr DxfRow kStyleTableToEntities[] = {
    {"  0", "TABLE"},  {"  2", "STYLE"},    {" 70", "   3"},
    {"  0", "STYLE"},  {"  2", "STANDARD"}, {" 70", "0"},
    {" 40", "0.0"},    {" 41", "1.00"},     {" 50", "0.0"},
    {" 71", "     0"}, {" 42", "2.4"},      {"  3", "txt"},
    {"  0", "STYLE"},  {"  2", "shx-font"}, {" 70", "  1"},
    {" 40", "0.0"},    {" 41", "1.00"},     {" 50", "0.0"},
    {" 71", "     0"}, {" 42", "2.4"},      {"  3", "ltypeshp.shx"},
    {"  0", "STYLE"},  {"  2", "symbols"},  {" 70", "0"},
    {" 40", "0.0"},    {" 41", "1.0"},      {" 50", "0.0"},
    {" 71", "     0"}, {" 42", "2.4"},      {"  3", "WINGDING.TTF"},
    {"  0", "ENDTAB"}, {"  0", "ENDSEC"},   {"  0", "SECTION"},
    {"  2", "BLOCKS"}, {"  0", "ENDSEC"},   {"0", "SECTION"},
    {"2", "ENTITIES"},
};

void AppendPair(std::string& h, std::string_view code, std::string_view value) {
  h.append(code);
  h.append(hpgl::kDxfLineEnd);
  h.append(value);
  h.append(hpgl::kDxfLineEnd);
}

void AppendRows(std::string& h, std::span<const DxfRow> rows) {
  const std::string xmax = FastFixed(8, 2, kExtentX);
  const std::string ymax = FastFixed(8, 2, kExtentY);
  for (const DxfRow& row : rows) {
    switch (row.value) {
      case DxfValue::kText:
        AppendPair(h, row.code, row.text);
        break;
      case DxfValue::kExtentX:
        AppendPair(h, row.code, xmax);
        break;
      case DxfValue::kExtentY:
        AppendPair(h, row.code, ymax);
        break;
    }
  }
}

// One layer per pen, 0..12: the frame before the first pen selection is
// pen 0, coastlines 11 and borders 12; pen 0 draws in colour 7.
void AppendLayerTable(std::string& h) {
  constexpr int kLayers = 13;
  AppendPair(h, "  0", "TABLE");
  AppendPair(h, "  2", "LAYER");
  AppendPair(h, " 70", FastFixed(6, 0, kLayers));
  for (int n = 0; n < kLayers; ++n) {
    AppendPair(h, "  0", "LAYER");
    AppendPair(h, " 70", "64");
    AppendPair(h, "  2", "L_" + std::to_string(n));
    AppendPair(h, " 62", std::to_string(n == 0 ? 7 : n));
    AppendPair(h, "  6", "CONTINUOUS");
  }
  AppendPair(h, "  0", "ENDTAB");
}

}  // namespace

std::string DxfHeader() {
  std::string h;
  AppendRows(h, kHeaderSection);
  AppendRows(h, kLineTypeTable);
  AppendLayerTable(h);
  AppendRows(h, kStyleTableToEntities);
  // The entities follow at once: the header ends on the group code of the
  // first one.
  h += "0";
  h.append(hpgl::kDxfLineEnd);
  return h;
}

void OemToAnsi(std::string& bytes) {
  // Windows-1252 to Windows-1252: every byte stands for itself.
  static const auto kTable = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    return t;
  }();
  for (char& c : bytes)
    c = static_cast<char>(kTable[static_cast<unsigned char>(c)]);
}

}  // namespace lumtar::output
