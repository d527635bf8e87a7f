#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The RGB values (0xRRGGBB) of the AutoCAD colour indexes 0..255, as the
// DXF reference's default palette gives them.
constexpr std::uint32_t kAciRgb[256] = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF,
    0xFFFFFF, 0x808080, 0xC0C0C0, 0xFF0000, 0xFF7F7F, 0xA50000, 0xA55252,
    0x7F0000, 0x7F3F3F, 0x4C0000, 0x4C2626, 0x260000, 0x261313, 0xFF3F00,
    0xFF9F7F, 0xA52900, 0xA56752, 0x7F1F00, 0x7F4F3F, 0x4C1300, 0x4C2F26,
    0x260900, 0x261713, 0xFF7F00, 0xFFBF7F, 0xA55200, 0xA57C52, 0x7F3F00,
    0x7F5F3F, 0x4C2600, 0x4C3926, 0x261300, 0x261C13, 0xFFBF00, 0xFFDF7F,
    0xA57C00, 0xA59152, 0x7F5F00, 0x7F6F3F, 0x4C3900, 0x4C4226, 0x261C00,
    0x262113, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00, 0x7F7F3F,
    0x4C4C00, 0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500,
    0x91A552, 0x5F7F00, 0x6F7F3F, 0x394C00, 0x424C26, 0x1C2600, 0x212613,
    0x7FFF00, 0xBFFF7F, 0x52A500, 0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00,
    0x394C26, 0x132600, 0x1C2613, 0x3FFF00, 0x9FFF7F, 0x29A500, 0x67A552,
    0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26, 0x092600, 0x172613, 0x00FF00,
    0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00, 0x264C26,
    0x002600, 0x132613, 0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F,
    0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x135817, 0x00FF7F, 0x7FFFBF,
    0x00A552, 0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613,
    0x13581C, 0x00FFBF, 0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F,
    0x004C39, 0x264C42, 0x00261C, 0x135858, 0x00FFFF, 0x7FFFFF, 0x00A5A5,
    0x52A5A5, 0x007F7F, 0x3F7F7F, 0x004C4C, 0x264C4C, 0x002626, 0x135858,
    0x00BFFF, 0x7FDFFF, 0x007CA5, 0x5291A5, 0x005F7F, 0x3F6F7F, 0x00394C,
    0x26427E, 0x001C26, 0x135858, 0x007FFF, 0x7FBFFF, 0x0052A5, 0x527CA5,
    0x003F7F, 0x3F5F7F, 0x00264C, 0x26397E, 0x001326, 0x131C58, 0x003FFF,
    0x7F9FFF, 0x0029A5, 0x5267A5, 0x001F7F, 0x3F4F7F, 0x00134C, 0x262F7E,
    0x000926, 0x131758, 0x0000FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F,
    0x3F3F7F, 0x00004C, 0x26267E, 0x000026, 0x131358, 0x3F00FF, 0x9F7FFF,
    0x2900A5, 0x6752A5, 0x1F007F, 0x4F3F7F, 0x13004C, 0x2F267E, 0x090026,
    0x171358, 0x7F00FF, 0xBF7FFF, 0x5200A5, 0x7C52A5, 0x3F007F, 0x5F3F7F,
    0x26004C, 0x39267E, 0x130026, 0x1C1358, 0xBF00FF, 0xDF7FFF, 0x7C00A5,
    0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C, 0x1C0026, 0x581358,
    0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F, 0x4C004C,
    0x4C264C, 0x260026, 0x581358, 0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291,
    0x7F005F, 0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x581358, 0xFF007F,
    0xFF7FBF, 0xA50052, 0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639,
    0x260013, 0x58131C, 0xFF003F, 0xFF7F9F, 0xA50029, 0xA55267, 0x7F001F,
    0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009, 0x581317, 0x000000, 0x656565,
    0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF,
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
// pen 0, coastlines 11 and borders 12; pen 0 draws in colour 7. Then the
// layer of the outlines to cut.
void AppendLayerTable(std::string& h,
                      const std::vector<std::uint32_t>& pen_colours) {
  constexpr int kLayers = 13;
  AppendPair(h, "  0", "TABLE");
  AppendPair(h, "  2", "LAYER");
  AppendPair(h, " 70", FastFixed(6, 0, kLayers + 1));
  for (int n = 0; n < kLayers; ++n) {
    AppendPair(h, "  0", "LAYER");
    AppendPair(h, " 70", "64");
    AppendPair(h, "  2", "L_" + std::to_string(n));
    AppendPair(h, " 62", std::to_string(DxfPenColour(n, pen_colours)));
    AppendPair(h, "  6", "CONTINUOUS");
  }
  // The outlines to cut, apart from the lines to engrave.
  AppendPair(h, "  0", "LAYER");
  AppendPair(h, " 70", "64");
  AppendPair(h, "  2", kCutLayer);
  AppendPair(h, " 62", std::to_string(kCutLayerColour));
  AppendPair(h, "  6", "CONTINUOUS");
  AppendPair(h, "  0", "ENDTAB");
}

}  // namespace

int NearestAci(std::uint32_t colour) {
  const int r = colour & 0xFF, g = (colour >> 8) & 0xFF,
            b = (colour >> 16) & 0xFF;
  if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255))
    return 7;
  int best = 1;
  long best_distance = -1;
  for (int i = 1; i < 256; ++i) {
    if (i == 7) continue;
    const long dr = r - static_cast<long>((kAciRgb[i] >> 16) & 0xFF);
    const long dg = g - static_cast<long>((kAciRgb[i] >> 8) & 0xFF);
    const long db = b - static_cast<long>(kAciRgb[i] & 0xFF);
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

int DxfPenColour(int pen, const std::vector<std::uint32_t>& pen_colours) {
  if (pen == 0) return 7;
  if (pen < 1 || static_cast<std::size_t>(pen) > pen_colours.size()) return pen;
  return NearestAci(pen_colours[pen - 1]);
}

std::string DxfHeader(const std::vector<std::uint32_t>& pen_colours) {
  std::string h;
  AppendRows(h, kHeaderSection);
  AppendRows(h, kLineTypeTable);
  AppendLayerTable(h, pen_colours);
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
