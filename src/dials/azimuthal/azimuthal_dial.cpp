/*
 * Draws the azimuthal dial onto a canvas (screen, printer or plot file) from the construction that
 * BuildAzimuthal computes in sheet millimetres, and builds the heading texts that both the drawing
 * and the coordinate list share. AzimuthalCanvasOf fixes the frame, the centre and the device
 * units per millimetre for a target. DrawAzimuthalDialWith builds the construction once and draws
 * in a fixed order: lines, pointer foot, labels, then the text block. After the block it draws
 * either the polar-refusal texts or the date legend and notes; the text block's returned height
 * places what follows.
 */
#include "dials/azimuthal/azimuthal_dial.h"

#include <algorithm>
#include <cmath>

#include "astro/format.h"
#include "output/svg_canvas.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using platform::Canvas;
using platform::Color;
using platform::Pen;
using platform::PenStyle;

namespace {

// The palette entry of each family.
int ColourIndex(AzimuthalFamily f) {
  // Maps a family to its index in model.Colors; the axis, the side view and the disc edge share
  // entry 3 with the Babylonian hours.
  switch (f) {
    case AzimuthalFamily::kClockHour:
      return 1;
    case AzimuthalFamily::kClockSubdivision:
    case AzimuthalFamily::kHourSystemSubdivision:
      return 2;
    case AzimuthalFamily::kTemporalHour:
      return 7;
    case AzimuthalFamily::kBabylonianHour:
      return 3;
    case AzimuthalFamily::kItalianHour:
      return 9;
    case AzimuthalFamily::kDateCircle:
    case AzimuthalFamily::kSunshine:
      return 6;
    case AzimuthalFamily::kMidDateCircle:
      return 5;
    case AzimuthalFamily::kRiseSet:
      return 4;
    case AzimuthalFamily::kAltitudeCircle:
      return 8;
    case AzimuthalFamily::kHorizonProfile:
      return 10;
    case AzimuthalFamily::kAxis:
    case AzimuthalFamily::kSideView:
    case AzimuthalFamily::kDiscEdge:
      return 3;
  }
  // Reached only by an enum value outside the listed cases.
  return 3;
}

void SetFont(Canvas& canvas, const char* face, double height, Color color,
             int weight = platform::kWeightNormal) {
  platform::Font font = canvas.font();
  font.name = face;
  // Heights are converted to device units and kept at least 1, so a tiny scale still yields a
  // usable font.
  font.height = std::max(1, ToDevice(height));
  font.color = color;
  font.weight = weight;
  font.escapement = 0;
  font.italic = false;
  canvas.SetFont(font);
}

// Text centred on a point, its width estimated from the character count.
void CentredText(Canvas& canvas, double x, double y, double height,
                 const std::string& text) {
  // Counts UTF-8 code points: continuation bytes (10xxxxxx) are skipped, so a two-byte character
  // counts once.
  std::size_t chars = 0;
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) ++chars;
  // Each character is taken as 0.55 of the height wide; for example, "12" at height 30 gives w =
  // 33, so the text starts 16.5 units left of x.
  const double w = 0.55 * height * static_cast<double>(chars);
  canvas.Text(ToDevice(x - w / 2), ToDevice(y - height / 2), text);
}

// Strips spaces only, not tabs, from both ends; an empty or all-space input gives an empty string.
std::string Trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

}  // namespace

// The screen uses the whole target and scales so that 210 mm fill its height; other targets keep a
// 50-unit margin on each side at 10 units per mm. The centre sits at 57 % of the width, which
// leaves the left side for the text block. Example: a 2200 × 3000 printer target gives w = 2100, h
// = 2900, cx = 50 + 1197 = 1247 and cy = 50 + 1450 = 1500.
AzimuthalCanvas AzimuthalCanvasOf(const DrawTarget& t) {
  AzimuthalCanvas f;
  const double m = t.screen ? 0 : 50;
  const double w = t.width - (t.screen ? 0 : 100);
  const double h = t.height - (t.screen ? 0 : 100);
  f.per_mm = t.screen ? h / 210 : 10;
  f.cx = m + std::round(0.57 * w);
  f.cy = m + std::round(h / 2);
  f.left = m;
  f.top = m;
  f.right = m + w;
  f.bottom = m + h;
  return f;
}

// Gives no point when nothing would be drawn (an empty target, or the polar refusal) or when the
// device point falls outside the frame; the negated test also rejects NaN coordinates.
std::optional<Point> PlaceAzimuthalMark(const model::Model& model,
                                        const DrawTarget& target, Point mm) {
  if (target.width < 1 || target.height < 1 || AzimuthalPolarRefused(model))
    return std::nullopt;
  const AzimuthalCanvas f = AzimuthalCanvasOf(target);
  const Point d = f.Device(mm);
  if (!(d.x >= f.left && d.x <= f.right && d.y >= f.top && d.y <= f.bottom))
    return std::nullopt;
  return d;
}

AzimuthalInputs DefaultAzimuthalInputs(
    const model::Model& model, const std::vector<SkylinePoint>& skyline) {
  AzimuthalInputs in;
  in.horizon_profile = skyline;
  // The side view is drawn only for spacing 2, the scale that AzimuthalTextBlock titles as
  // stereographic.
  in.side_view = model.selectors.AzimuthScale == 2;
  return in;
}

std::vector<std::string> AzimuthalTextBlock(const model::Model& model) {
  const texts::Language lang = model.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const auto& p = model.parameters;
  std::vector<std::string> lines;
  std::string title = text(texts::kAzimuthalDialTitle);
  // Altitude circles (AzimuthCircles 1) with spacing 2 or 3 take the stereographic or orthographic
  // title instead of the generic one.
  if (model.selectors.AzimuthCircles == 1 &&
      (model.selectors.AzimuthScale == 2 || model.selectors.AzimuthScale == 3))
    title =
        text(model.selectors.AzimuthScale == 2 ? texts::kStereographicSundial
                                               : texts::kOrthographicSundial);
  lines.push_back(title);
  const std::string deg(texts::PhraseText(texts::kDegreeUnit, lang));
  lines.push_back(
      text(texts::kLatitudeIs) + astro::FormatFixed(5, 2, p.Latitude) + deg +
      text(texts::kLongitudeIs) + astro::FormatFixed(5, 2, p.Longitude) + deg);
  // Only zone time with the equation of time is named civil time, and only local time without it
  // local apparent time; the two mixed cases get no name.
  const bool zone = AzimuthalZoneTime(model);
  const bool eot = model.options.ConstructWithEoT;
  std::string kind =
      text(zone ? texts::kZoneMeridianTimeWord : texts::kLocalTimeWord) + " " +
      text(eot ? texts::kWithEquationOfTime : texts::kWithoutEquationOfTime);
  if (zone && eot) kind += " = " + text(texts::kCivilTime);
  if (!zone && !eot) kind += " = " + text(texts::kLocalApparentTime);
  lines.push_back(kind);
  lines.push_back(text(texts::kDiameterWord) + " = " +
                  astro::FormatFixed(5, 1, model.values.BasePlateDiameter) +
                  " mm");
  return lines;
}

// Lines end in CRLF; the first line joins the list's word to the title, and zone meridian and year
// are added after the shared block.
std::string AzimuthalListHeader(const model::Model& model,
                                const AzimuthalConstruction& c) {
  const texts::Language lang = model.Language;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const std::vector<std::string> block = AzimuthalTextBlock(model);
  std::string out;
  const auto line = [&](const std::string& s) { out += s + "\r\n"; };
  line(text(texts::kCoordinateListWord) + ": " + block[0]);
  for (std::size_t i = 1; i < block.size(); ++i) line(block[i]);
  line(text(texts::kZoneMeridianIs) +
       astro::FormatFixed(6, 2, model.parameters.ZoneMeridian) +
       std::string(texts::PhraseText(texts::kDegreeUnit, lang)) + ", " +
       text(texts::kYearWord) + std::to_string(model.parameters.Year));
  const AzimuthalScale& s = c.scale;
  // Altitude circles with spacing 1 are the reflecting-dome layout, laid out towards north; every
  // other layout is laid out towards south.
  const bool dome = !s.date_circles && s.spacing == 1;
  line(text(dome ? texts::kAzimuthalDiscLaidNorth
                 : texts::kAzimuthalDiscLaidSouth));
  if (c.polar_refused) {
    line(text(texts::kAzimuthalNoZoneTimeBeyond66));
    line(text(texts::kAzimuthalOneScaleEnough));
  } else if (s.date_circles) {
    line(text(texts::kDateCirclesPerDay) + astro::FormatFixed(6, 4, s.k) +
         " mm, r0 = " + astro::FormatFixed(6, 2, s.r0) +
         " mm, r_in = " + astro::FormatFixed(6, 2, s.r_in) + " mm");
  }
  return out;
}

bool DrawAzimuthalDial(Canvas& canvas, const model::Model& model,
                       const DrawTarget& target, platform::Ui& ui) {
  // The horizon profile comes from the target's skyline.
  return DrawAzimuthalDialWith(canvas, model, target, ui,
                               DefaultAzimuthalInputs(model, target.skyline));
}

namespace {

// Every line of the construction in its family's colour, the clock hours
// one unit wider.
void DrawAzimuthalLines(Canvas& canvas, const AzimuthalConstruction& c,
                        const AzimuthalCanvas& f, const model::Model& model,
                        int base_width) {
  // Each line sets its own pen, so no style leaks between families.
  for (const AzimuthalLine& l : c.lines) {
    Pen pen = canvas.pen();
    pen.color = model.Colors[ColourIndex(l.family)];
    pen.width = base_width + (l.family == AzimuthalFamily::kClockHour ? 1 : 0);
    pen.style = PenStyle::kSolid;
    pen.mode = platform::PenMode::kCopy;
    canvas.SetPen(pen);
    // The disc's edge is the outline to cut.
    std::optional<output::CutOutlineGroup> cut;
    // The cut group lives only until this loop iteration ends, so it wraps just the pieces of this
    // one line.
    if (l.cut) cut.emplace(canvas);
    for (const auto& piece : l.pieces) {
      // Each piece is its own polyline begun with MoveTo; a piece of one point draws nothing and
      // is skipped.
      if (piece.size() < 2) continue;
      const Point first = f.Device(piece[0]);
      canvas.MoveTo(ToDevice(first.x), ToDevice(first.y));
      for (std::size_t i = 1; i < piece.size(); ++i) {
        const Point p = f.Device(piece[i]);
        canvas.LineTo(ToDevice(p.x), ToDevice(p.y));
      }
    }
  }
}

// The centre, the pointer's foot: a cross 3 mm wide.
void DrawPointerFoot(Canvas& canvas, const AzimuthalCanvas& f,
                     const model::Model& model, int base_width) {
  // Drawn directly in device units at cx, cy; a = 1.5 mm gives the 3 mm cross.
  Pen pen = canvas.pen();
  pen.color = model.Colors[3];
  pen.width = base_width;
  canvas.SetPen(pen);
  const double a = 1.5 * f.per_mm;
  canvas.MoveTo(ToDevice(f.cx - a), ToDevice(f.cy));
  canvas.LineTo(ToDevice(f.cx + a), ToDevice(f.cy));
  canvas.MoveTo(ToDevice(f.cx), ToDevice(f.cy - a));
  canvas.LineTo(ToDevice(f.cx), ToDevice(f.cy + a));
}

// Numbers, date labels, compass words and zodiac signs, each centred on
// its point in the size and colour of its kind.
void DrawAzimuthalLabels(Canvas& canvas, const AzimuthalConstruction& c,
                         const AzimuthalCanvas& f, const model::Model& model) {
  const auto& colors = model.Colors;
  const double mm = f.per_mm;
  for (const AzimuthalLabel& l : c.labels) {
    // Defaults are 3 mm Arial in colour 3; compass words keep that colour but grow to 4 mm.
    double h = 3 * mm;
    Color color = colors[3];
    const char* face = "Arial";
    switch (l.kind) {
      case AzimuthalLabelKind::kHourNumber:
        color = colors[1];
        break;
      case AzimuthalLabelKind::kTemporalNumber:
        color = colors[7];
        break;
      case AzimuthalLabelKind::kDateLabel:
        h = 2.2 * mm;
        color = colors[6];
        break;
      case AzimuthalLabelKind::kAltitudeLabel:
        h = 2.5 * mm;
        color = colors[8];
        break;
      case AzimuthalLabelKind::kCompass:
        h = 4 * mm;
        break;
      case AzimuthalLabelKind::kZodiacSign:
        face = "Wingdings";
        h = 3 * mm;
        break;
    }
    SetFont(canvas, face, h, color);
    const Point at = f.Device(l.at);
    CentredText(canvas, at.x, at.y, h, l.text);
  }
}

// The text block at the upper left from device height `y` on: the title
// in bold, then its lines; returns the height below the last line.
double DrawAzimuthalTextBlock(Canvas& canvas, const model::Model& model,
                              double x0, double y, double mm) {
  const std::vector<std::string> block = AzimuthalTextBlock(model);
  SetFont(canvas, "Arial", 5 * mm, model.Colors[3], platform::kWeightBold);
  canvas.Text(ToDevice(x0), ToDevice(y), block[0]);
  y += 8 * mm;
  SetFont(canvas, "Arial", 3.5 * mm, model.Colors[3]);
  for (std::size_t i = 1; i < block.size(); ++i) {
    canvas.Text(ToDevice(x0), ToDevice(y), block[i]);
    y += 5 * mm;
  }
  return y;
}

// The legend of the date circles below the text block: the circle of the
// 1st of the month (or a sign's beginning) and of the 16th (its middle).
void DrawDateCircleLegend(Canvas& canvas, const model::Model& model,
                          bool zodiac, double x0, double y, double mm,
                          int base_width) {
  // The legend sets no font of its own: it writes in the 3.5 mm Arial that the text block leaves
  // set, so it must follow the block.
  const texts::Language lang = model.Language;
  y += 3 * mm;
  for (int k = 0; k < 2; ++k) {
    Pen pen = canvas.pen();
    pen.color = model.Colors[k == 0 ? 6 : 5];
    pen.width = base_width + 1;
    canvas.SetPen(pen);
    // Each sample stroke sits 1.75 mm below its entry's top, is 8 mm long and is one unit wider
    // than the dial's lines; the text begins 10 mm in.
    canvas.MoveTo(ToDevice(x0), ToDevice(y + 1.75 * mm));
    canvas.LineTo(ToDevice(x0 + 8 * mm), ToDevice(y + 1.75 * mm));
    const texts::TextId id =
        k == 0 ? (zodiac ? texts::kZodiacSignBegins : texts::kFirstOfMonth)
               : (zodiac ? texts::kZodiacSignMiddle : texts::kSixteenthOfMonth);
    canvas.Text(ToDevice(x0 + 10 * mm), ToDevice(y),
                "=  " + std::string(texts::RawText(id, lang)));
    y += 5 * mm;
  }
}

// The note at the lower right (the reflective dome, or where the pointer's
// height is explained) in red, and at the lower left the warning of days
// without sunrise or sunset.
void DrawAzimuthalNotes(Canvas& canvas, const AzimuthalConstruction& c,
                        const AzimuthalCanvas& f, const model::Model& model,
                        double x0) {
  const texts::Language lang = model.Language;
  const double mm = f.per_mm;
  const bool dome = !c.scale.date_circles && c.scale.spacing == 1;
  const std::string note(texts::RawText(
      dome ? texts::kReflectiveDomeUsed : texts::kPointerHeightInHelp, lang));
  SetFont(canvas, "Arial", 3.5 * mm, platform::kRed);
  // The note is right-aligned 5 mm from the right edge using the same 0.55 width estimate, here
  // counting bytes of the trimmed note.
  const double w = 0.55 * 3.5 * mm * Trimmed(note).size();
  canvas.Text(ToDevice(f.right - 5 * mm - w), ToDevice(f.bottom - 9 * mm),
              note);
  if (c.days_without_rise_set) {
    SetFont(canvas, "Arial", 3 * mm, model.Colors[3]);
    canvas.Text(
        ToDevice(x0), ToDevice(f.bottom - 9 * mm),
        std::string(texts::PhraseText(texts::kNoRiseOrSetOnSomeDays, lang)));
  }
}

}  // namespace

bool DrawAzimuthalDialWith(Canvas& canvas, const model::Model& model,
                           const DrawTarget& target, platform::Ui& ui,
                           const AzimuthalInputs& inputs) {
  // An empty target draws nothing and reports false.
  if (target.width < 1 || target.height < 1) return false;
  const AzimuthalConstruction c = BuildAzimuthal(model, inputs);
  const AzimuthalCanvas f = AzimuthalCanvasOf(target);
  const double mm = f.per_mm;
  // LineWidth is clamped to 1..3 and tripled off-screen, where a millimetre is 10 units; for
  // example, LineWidth 5 on a printer gives 9.
  const int base_width =
      std::clamp(model.LineWidth, 1, 3) * (target.screen ? 1 : 3);
  const texts::Language lang = model.Language;

  DrawAzimuthalLines(canvas, c, f, model, base_width);
  DrawPointerFoot(canvas, f, model, base_width);
  // Labels come after the lines so that they are drawn over them.
  DrawAzimuthalLabels(canvas, c, f, model);

  const double x0 = f.left + 5 * mm;
  double y = DrawAzimuthalTextBlock(canvas, model, x0, f.top + 5 * mm, mm);
  // With the polar refusal, two explanations follow the block and the drawing stops before the
  // legend and the notes.
  if (c.polar_refused) {
    y += 5 * mm;
    canvas.Text(
        ToDevice(x0), ToDevice(y),
        std::string(texts::RawText(texts::kAzimuthalNoZoneTimeBeyond66, lang)));
    y += 5 * mm;
    canvas.Text(
        ToDevice(x0), ToDevice(y),
        std::string(texts::RawText(texts::kAzimuthalOneScaleEnough, lang)));
    return true;
  }
  // The legend needs both a date-circle scale and the AzimuthDateCircles option.
  if (c.scale.date_circles && model.options.AzimuthDateCircles)
    DrawDateCircleLegend(canvas, model, c.scale.zodiac, x0, y, mm, base_width);
  DrawAzimuthalNotes(canvas, c, f, model, x0);
  (void)ui;
  return true;
}

}  // namespace lumtar::dials
