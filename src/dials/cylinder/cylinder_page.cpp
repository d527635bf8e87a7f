/*
 * Builds the hat dial's page and holds the helpers it shares with the radial-gnomon page: line
 * colours by role, the label block, the gnomon gauge, the refusal page and where each dial sits.
 * ComposeHatDial runs in a fixed order. It refuses temporal hours at high latitude, checks the
 * geometry and shows each one-time warning. It then fills the coordinate recorder's header, draws
 * the labels, gauge and altitude strip, and traces every line through DialPens. Last, it places
 * azimuth numbers, altitude numbers, zodiac glyphs and hour numbers over the traced lines. The
 * geometry is always made for the fixed plot page height, whatever the output.
 */
#include "dials/cylinder/cylinder_page.h"

#include <algorithm>
#include <cmath>

#include "astro/format.h"
#include "astro/pascal_math.h"
#include "dials/cylinder/hat_dial.h"
#include "texts/pair_texts.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

constexpr platform::Color kPurple = 0x800080;  // red 128, blue 128
constexpr platform::Color kNavy = 0x800000;    // blue 128
constexpr double kLabelMm = 3.2;               // the data lines
// With the 287 mm page and the 10 mm bottom margin, this leaves 287 - 44.5 - 10 = 232.5 mm for the
// shadow axis.
constexpr double kHatTopMm = 44.5;             // the plot's y = 9700 units

std::string Text(const model::Model& m, texts::TextId id) {
  return std::string(texts::RawText(id, m.Language));
}

// Text centred on a point.
void Centred(CylinderSheet& sheet, Point c, const std::string& text, double h,
             bool symbol = false) {
  // Estimates the width as 0.55 of the height per byte, so "180" at 2.8 mm is about 4.62 mm wide
  // and starts 2.31 mm left of the centre.
  const double w = 0.55 * h * static_cast<double>(text.size());
  sheet.Text({c.x - w / 2, c.y - h / 2}, text, h, 0, symbol);
}

}  // namespace

std::string HatTooTallMessage(const model::Model& m) {
  // No value means that not even a 1 mm gnomon fits, so the zenith reason is given instead of a
  // length.
  const std::optional<int> longest = LongestHatGnomon(m, HatAvailableMm());
  if (!longest) return texts::TextById(texts::kHatCutAtTheZenith, m.Language);
  return texts::TextById(texts::kHorizontalGnomonTooLong, m.Language) + "\r\n" +
         Text(m, texts::kGnomonAtMost) + std::to_string(*longest) +
         Text(m, texts::kMmLongHere);
}

// Clock subdivisions split differently by output: 12.25 gets colour 4 on the screen (floor 12 <=
// 12) but 5 on the plot (not < 12), and 12.0 likewise gets 4 and 5.
int HatLineColour(LineRole role, double value, bool plot) {
  switch (role) {
    case LineRole::kScale:
      return 0;
    case LineRole::kDeclination:
      return 3;
    case LineRole::kClockHour:
      return value < 12.5 ? 1 : 2;
    case LineRole::kClockSubdivision:
      if (plot) return value < 12 ? 4 : 5;
      return std::floor(value) <= 12 ? 4 : 5;
    case LineRole::kTemporalHour:
      return 9;
    case LineRole::kTemporalSubdivision:
      return 8;
    case LineRole::kBabylonianHour:
      return 5;
    case LineRole::kItalianHour:
      return 4;
    case LineRole::kHourSystemSubdivision:
    case LineRole::kMeanHour:
    case LineRole::kMeanSubdivision:
      return 6;
    case LineRole::kAltitude:
      return 7;
    default:
      return 3;
  }
}

// Overrides only clock subdivisions, temporal subdivisions and the rod; every other role takes the
// hat dial's colour.
int RadialLineColour(LineRole role, double value, bool plot) {
  switch (role) {
    case LineRole::kClockSubdivision:
      return 7;
    case LineRole::kTemporalSubdivision:
      return 4;
    case LineRole::kRod:
      return 3;
    default:
      return HatLineColour(role, value, plot);
  }
}

void DrawCylinderLabels(CylinderSheet& sheet, const model::Model& m,
                        texts::TextId subtitle_id, const std::string& extra) {
  const std::string deg(texts::PhraseText(texts::kDegreeUnit, m.Language));
  const model::DialParameters& p = m.parameters;
  sheet.Colour(3);
  // Lines stack downward: title at 4, subtitle at 11, site line at 17, then the extra line at 21.5
  // and the hour-system line at 26, or the hour-system line at 21.5 when there is no extra line.
  double y = 4;
  sheet.Text({10, y}, Text(m, texts::kCylinderDialTitle), 6);
  y += 7;
  sheet.Text({10, y}, Text(m, subtitle_id), 4.5);
  y += 6;
  sheet.Text({10, y},
             Text(m, texts::kLatitudeIs) +
                 astro::FormatFixed(6, 2, p.Latitude) + deg +
                 Text(m, texts::kLongitudeIs) +
                 astro::FormatFixed(5, 2, p.Longitude) + deg,
             kLabelMm);
  y += 4.5;
  if (!extra.empty()) {
    sheet.Text({10, y}, extra, kLabelMm);
    y += 4.5;
  }
  std::string system =
      Text(m, m.options.HourLinesLocalMeridian
                  ? texts::kLocalTimeWord
                  : texts::kApparentTimeOfZoneMeridianLead) +
      ", " +
      Text(m, m.options.HourLinesMeanTime ? texts::kWithEquationOfTime
                                          : texts::kWithoutEquationOfTime);
  // The local-meridian note for mean time is added only when mean time itself is on.
  if (m.options.HourLinesMeanTime && m.options.MeanTimeLocalMeridian)
    system += ", " + Text(m, texts::kMeanTimeLocalMeridianToggle);
  if (m.options.ShowTemporalHours) system += Text(m, texts::kTemporalHoursLead);
  sheet.Text({10, y}, system, kLabelMm);
}

void DrawGnomonGauge(CylinderSheet& sheet, const model::Model& m, Point at,
                     double length_mm, double label_mm) {
  sheet.Rgb(kPurple);
  // Because y runs down, the 3 mm leg rises from `at` and the end tick rises 1.5 mm; the drawn
  // length and the labelled value are separate arguments.
  sheet.Polyline({{at.x, at.y - 3},
                  at,
                  {at.x + length_mm, at.y},
                  {at.x + length_mm, at.y - 1.5}});
  sheet.Text({at.x + length_mm + 2, at.y - 2.5},
             Text(m, texts::kGnomonHeightIs) +
                 astro::FormatFixed(5, 0, label_mm) + " mm",
             kLabelMm);
}

void DrawTemporalRefusal(CylinderSheet& sheet, const model::Model& m) {
  sheet.Rgb(kNavy);
  sheet.Text({10, 10}, Text(m, texts::kCylinderDialHeading), 8);
  sheet.Text({10, 30}, Text(m, texts::kTemporalHoursImpossible), 8);
  sheet.Text({10, 42}, Text(m, texts::kDialNotConstructed), 8);
}

DialOnPage HatDialOnPage(bool plot, double page_width_mm) {
  // The scale is always 1, so the hat dial is drawn true size at any zoom.
  return {{plot ? 205.0 : page_width_mm / 2, kHatTopMm}, 1};
}

double HatAvailableMm() { return kHatPageHeightMm - kHatTopMm - kHatBottomMm; }

HatGeometry HatGeometryOnPage(const model::Model& m) {
  return MakeHatGeometry(m, HatAvailableMm());
}

DialOnPage RadialDialOnPage(const model::Model& m, double page_width_mm,
                            std::optional<Point> picked) {
  // The zoom is clamped to 1/64..64 before it becomes the page scale.
  return {picked.value_or(Point{page_width_mm / 2, 50}),
          std::clamp(m.window.Zoom, 1.0 / 64, 64.0)};
}

bool ComposeHatDial(CylinderSheet& sheet, model::Model& m, platform::Ui& ui,
                    CoordinateRecorder* recorder) {
  const texts::Language lang = m.Language;
  // The plot gets only a message box, while screen and printer draw the refusal text on the page;
  // either way nothing else is drawn.
  if (CylinderTemporalRefused(m)) {
    if (sheet.plot())
      ui.Message(platform::Caption::kError,
                 Text(m, texts::kTemporalHoursImpossible) + "\r\n" +
                     Text(m, texts::kDialNotConstructed));
    else
      DrawTemporalRefusal(sheet, m);
    return false;
  }
  const Point origin = HatDialOnPage(sheet.plot(), sheet.width_mm()).origin;
  const HatGeometry g = HatGeometryOnPage(m);
  // The negated comparisons also reject NaN sizes.
  if (!(g.circumference_mm > 0) || !(g.gnomon_mm > 0)) {
    ui.Message(platform::Caption::kProblem,
               texts::TextById(texts::kCylinderSizeZeroNothingDrawn, lang));
    return false;
  }
  // Each warning appears once: its window flag is set after showing it, which is why the model is
  // taken non-const.
  if (g.axis_cut && !m.window.HatAxisCutShown) {
    ui.Message(platform::Caption::kProblem,
               texts::TextById(texts::kMonthAxisReduced, lang));
    m.window.HatAxisCutShown = true;
  }
  if (g.too_tall && !m.window.HatTooTallShown) {
    ui.Message(platform::Caption::kProblem, HatTooTallMessage(m));
    m.window.HatTooTallShown = true;
  }
  const std::vector<HourFamilySpec> families =
      CylinderHourFamilies(m, ui, !sheet.plot());

  if (recorder != nullptr) {
    recorder->SetHeader(HatCoordinateHeader(m, g));
    recorder->SetAxesLine(Text(m, g.south
                                      ? texts::kMantleListHeadingGnomonNorth
                                      : texts::kMantleListHeadingGnomonSouth));
  }

  DrawCylinderLabels(sheet, m, texts::kHatDialNote, "");
  // The leg is drawn at the true gnomon length, but its label shows that length times Zoom.
  DrawGnomonGauge(sheet, m, {10, 33}, g.gnomon_mm, g.gnomon_mm * m.window.Zoom);
  const double k = g.MmPerDegree();
  // Converts frame millimetres (y up) to page millimetres (y down) at scale 1.
  const auto page = [&](double x, double y) {
    return Point{origin.x + x, origin.y - y};
  };
  if (m.options.ShowAltitudeLines)
    sheet.Shade(page(183 * k, 0), page(183 * k + 6.5, -g.shadow_max_mm));
  if (g.axis_cut) {
    sheet.Rgb(platform::kRed);
    sheet.Text({sheet.width_mm() - 2, 10}, Text(m, texts::kMonthAxisReduced),
               kLabelMm, -90);
  }

  DialPens pens(sheet, origin, 1, recorder);
  const HatLabels labels = TraceHatDial(m, g, families, pens.pen());
  sheet.Flush();

  // Azimuth numbers every 20 degrees above the top line.
  sheet.Colour(3);
  // Nineteen numbers from -180 to 180, written 3 mm above the top line; at southern sites axis 0
  // is labelled 180.
  for (int a = -180; a <= 180; a += 20) {
    const int az = static_cast<int>(std::lround(HatAzimuthOfAxis(a, g.south)));
    Centred(sheet, page(a * k, 3), std::to_string(az), 2.8);
  }
  if (m.options.ShowAltitudeLines) {
    for (int n = 5; n <= 85; n += 5) {
      const double y = g.gnomon_mm * astro::TanDeg(n);
      // Labels stop at the first altitude whose shadow leaves the axis: with G = 50 mm, 45 degrees
      // falls at 50 mm.
      if (y >= g.shadow_max_mm) break;
      sheet.Text(page(183 * k + 7.5, -y + 1.4), std::to_string(n) + " \xC2\xB0",
                 2.8);
    }
  }
  // Zodiac signs on both sides of each date line's noon point.
  const double gh = 1.3 * kLabelMm;
  for (const LineLabel& l : labels.glyphs) {
    const Point c = page(l.mm.x, l.mm.y);
    Centred(sheet, {c.x - 1.2 * gh, c.y}, l.text.substr(0, 1), gh, true);
    if (l.text.size() > 1)
      Centred(sheet, {c.x + 1.2 * gh, c.y}, l.text.substr(1, 1), gh, true);
  }
  // Hour numbers before the first point of each full-hour line.
  for (const LineLabel& l : labels.hours) {
    sheet.Colour(HatLineColour(l.role, l.value, sheet.plot()));
    Point c = page(l.mm.x, l.mm.y);
    // The number moves 4.8 mm from its point: downward when moving it up would cross the top line,
    // upward otherwise, so it stays inside the frame.
    c.y += c.y - 1.5 * kLabelMm < origin.y ? 1.5 * kLabelMm : -1.5 * kLabelMm;
    Centred(sheet, c, l.text, kLabelMm);
  }
  return true;
}

}  // namespace lumtar::dials
