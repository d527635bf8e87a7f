// The pages of the Sawyer decliner and the Peaucellier dial: one figure
// in millimetres, put on the screen, the printer or the plot file.
#include <algorithm>
#include <cmath>
#include <optional>

#include "dials/kit/sheet.h"
#include "dials/sawyer/peaucellier_dial.h"
#include "dials/sawyer/sawyer_decliner.h"
#include "dials/sawyer/sawyer_peaucellier.h"
#include "output/page_model.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using output::WritePlot;

namespace {

enum class Dial { kSawyer, kPeaucellier };

std::string Text(const model::Model& m, texts::TextId id) {
  return std::string(texts::RawText(id, m.Language));
}

// The palette entry of a line: full hours 2, their subdivisions 7, the
// main date lines 0, the others 4, plate and scales 3.
int LineColourOf(LineRole role, double, bool) {
  switch (role) {
    case LineRole::kApparentHour:
    case LineRole::kMeanHour:
      return 2;
    case LineRole::kApparentSubdivision:
    case LineRole::kMeanSubdivision:
      return 7;
    case LineRole::kDeclination:
      return 0;
    case LineRole::kMonthLine:
      return 4;
    default:
      return 3;
  }
}

// Device units per mm of a canvas target: the Sawyer decliner shows 305
// mm across the image, the Peaucellier dial 200 mm; the printer 10.
double CanvasUnitsPerMm(Dial dial, const DrawTarget& t) {
  if (!t.screen) return output::kPrinterUnitsPerMm;
  return t.width / (dial == Dial::kSawyer ? 305.0 : 200.0);
}

// O in page millimetres of a canvas target (from the top-left corner of
// the drawable area): asked for, picked (scaled to the printer page), or
// the dial's own place.
Point CanvasOrigin(Dial dial, const model::Model& m, const DrawTarget& t,
                   double k) {
  if (t.origin_mm) return *t.origin_mm;
  const double margin = t.screen ? 0 : output::kPrinterMargin;
  if (m.window.OriginPicked) {
    double x = m.window.OriginPoint.x, y = m.window.OriginPoint.y;
    if (!t.screen && m.window.ImageWidth >= 1 && m.window.ImageHeight >= 1) {
      x = x * t.width / m.window.ImageWidth;
      y = y * t.height / m.window.ImageHeight;
    }
    if (t.screen || (m.window.ImageWidth >= 1 && m.window.ImageHeight >= 1))
      return {(x - margin) / k, (y - margin) / k};
  }
  const double w = (t.width - 2 * margin) / k;
  const double h = (t.height - 2 * margin) / k;
  return dial == Dial::kSawyer ? Point{w / 2, h / 5} : Point{0.35 * w, h / 2};
}

output::PlotFrame FrameOf(Dial dial) {
  return dial == Dial::kSawyer ? kSawyerPlotFrame : output::kStandardPlotFrame;
}

Point PlotOrigin(Dial dial, const model::Model& m, const PlotRequest& r) {
  if (r.origin_mm) return *r.origin_mm;
  const output::PlotFrame frame = FrameOf(dial);
  const double u = output::kPlotUnitsPerMm;
  if (m.window.OriginPicked && m.window.ImageWidth >= 1 &&
      m.window.ImageHeight >= 1) {
    const platform::Point p = output::ScreenToPlot(
        dial == Dial::kSawyer ? output::PickLayout::kSawyer
                              : output::PickLayout::kPeaucellier,
        m.window.ImageWidth, m.window.ImageHeight,
        {m.window.OriginPoint.x, m.window.OriginPoint.y}, 1);
    return {p.x / u, (frame.height - p.y) / u};
  }
  if (dial == Dial::kSawyer) return {frame.width / 2 / u, frame.height / 5 / u};
  return {0.35 * frame.width / u, (frame.height - 5240) / u};
}

// A text centred on `c` (page mm, y down), turned by `angle` (0 or -90).
void Centred(CylinderSheet& sheet, Point c, const std::string& text, double h,
             double angle, bool symbol) {
  std::size_t chars = 0;
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) ++chars;
  const double w = (symbol ? 0.9 : 0.55) * h * static_cast<double>(chars);
  if (angle < -45)
    sheet.Text({c.x + h / 2, c.y - w / 2}, text, h, angle, symbol);
  else
    sheet.Text({c.x - w / 2, c.y - h / 2}, text, h, angle, symbol);
}

// The two lines that take the dial's place between -29 and +29 degrees.
void DrawRefusal(CylinderSheet& sheet, const model::Model& m) {
  sheet.Colour(3);
  sheet.Text({10, 10}, Text(m, texts::kNoConstructionNearEquator), 5.6);
  sheet.Text({10, 18}, Text(m, texts::kOnlyBeyond29Degrees), 5.6);
}

// Whether any point of the figure's lines lies on the sheet with O at
// `origin`: a figure whose lines all lie off it (a tiny hour angle puts them
// a metre away) leaves only its texts on the sheet.
bool LinesReachTheSheet(const CylinderSheet& sheet, const Figure& f,
                        Point origin) {
  for (const FigureLine& l : f.lines)
    for (const auto& piece : l.pieces)
      for (const Point& p : piece) {
        const Point at{origin.x + p.x, origin.y - p.y};
        if (at.x >= 0 && at.y >= 0 && at.x <= sheet.width_mm() &&
            at.y <= sheet.height_mm())
          return true;
      }
  return false;
}

// The figure on a sheet with O at `origin` (page mm). True when the
// construction is fragmentary: parts of it missing, or none of its lines on
// the sheet.
bool Compose(CylinderSheet& sheet, const model::Model& m, const Figure& f,
             Point origin, CoordinateRecorder* recorder, bool text_below) {
  const auto page = [&](Point p) {
    return Point{origin.x + p.x, origin.y - p.y};
  };
  const bool fragmentary =
      f.fragmentary || !LinesReachTheSheet(sheet, f, origin);
  {
    DialPens pens(sheet, origin, 1, recorder);
    TraceFigure(f, pens.pen());
    sheet.Flush();
  }
  for (const FigureMark& k : f.marks) {
    sheet.Colour(k.colour);
    sheet.Circle(page(k.at), k.radius);
  }
  for (const FigureLabel& l : f.labels) {
    // A point off the sheet (the centre of a large circle) has no label.
    const Point at = page(l.at);
    if (at.x < 0 || at.y < 0 || at.x > sheet.width_mm() ||
        at.y > sheet.height_mm())
      continue;
    sheet.Colour(l.colour);
    Centred(sheet, page(l.at), l.text, l.height, l.angle, l.symbol);
  }
  // The text block and the legend at the upper left, or at the lower
  // left below the Sawyer decliner's dial.
  sheet.Colour(3);
  double y = 6;
  if (text_below)
    y = sheet.height_mm() - 12 - 8 - 4.5 * static_cast<double>(f.text.size()) -
        4.2 * static_cast<double>(f.legend.size());
  for (std::size_t i = 0; i < f.text.size(); ++i) {
    const double h = i == 0 ? 6 : 3.2;
    sheet.Text({6, y}, f.text[i], h);
    y += i == 0 ? 8 : 4.5;
  }
  y += 2;
  // The plot writes each sign as its three-letter name, wider than the
  // glyph: its legend text starts further right.
  const double legend_text_x = sheet.plot() ? 14 : 11;
  for (const auto& [glyph, text] : f.legend) {
    sheet.Colour(0);
    if (!glyph.empty()) sheet.Text({6, y}, glyph, 3.2, 0, true);
    sheet.Colour(3);
    sheet.Text({legend_text_x, y}, text, 3.2);
    y += 4.2;
  }
  if (fragmentary && sheet.screen()) {
    sheet.Rgb(platform::kRed);
    sheet.Text({6, text_below ? 6 : sheet.height_mm() - 10},
               Text(m, texts::kFragmentaryConstruction), 5);
  }
  return fragmentary;
}

// Outside the window (printer, drawing files, the plot) the warning the
// window writes in red is said as a message.
void SayFragmentary(const model::Model& m, platform::Ui& ui) {
  ui.Message(platform::Caption::kProblem,
             Text(m, texts::kFragmentaryConstruction));
}

Figure Build(Dial dial, const model::Model& m) {
  return dial == Dial::kSawyer ? BuildSawyerFigure(m)
                               : BuildPeaucellierFigure(m);
}

bool DrawDial(Dial dial, platform::Canvas& canvas, const model::Model& m,
              const DrawTarget& target, platform::Ui& ui) {
  if (target.width < 1 || target.height < 1) return false;
  const double k = CanvasUnitsPerMm(dial, target);
  auto sheet = MakeCanvasSheet(canvas, m, target.screen, target.width,
                               target.height, k, &LineColourOf);
  if (SawyerPageRefused(m)) {
    DrawRefusal(*sheet, m);
    return false;
  }
  if (Compose(*sheet, m, Build(dial, m), CanvasOrigin(dial, m, target, k),
              nullptr, dial == Dial::kSawyer) &&
      !target.screen)
    SayFragmentary(m, ui);
  return true;
}

bool PlotDial(Dial dial, output::PlotFile& plot, const model::Model& m,
              platform::Ui& ui, const PlotRequest& request) {
  const output::PlotFrame frame = FrameOf(dial);
  WritePlot(plot, output::FrameStart(frame, 1));
  WritePlot(plot, output::kPenFourAtOrigin);
  if (SawyerPageRefused(m)) {
    ui.Message(platform::Caption::kProblem,
               Text(m, texts::kNoConstructionNearEquator) + "\r\n" +
                   Text(m, texts::kOnlyBeyond29Degrees));
    WritePlot(plot, ";IW;IN;");
    return false;
  }
  auto sheet = MakePlotSheet(plot, frame.width, frame.height, 1,
                             request.line_width, &LineColourOf);
  const Figure f = Build(dial, m);
  if (request.coordinates != nullptr) {
    request.coordinates->SetHeader(dial == Dial::kSawyer
                                       ? SawyerListHeader(m, f)
                                       : PeaucellierListHeader(m, f));
    request.coordinates->SetAxesLine(Text(
        m, dial == Dial::kSawyer ? texts::kSawyerCoordinateListHeading
                                 : texts::kPeaucellierCoordinateListHeading));
  }
  if (Compose(*sheet, m, f, PlotOrigin(dial, m, request), request.coordinates,
              dial == Dial::kSawyer))
    SayFragmentary(m, ui);
  sheet->Flush();
  WritePlot(plot, ";IW;IN;");
  return true;
}

std::optional<Point> PlaceMark(Dial dial, const model::Model& m,
                               const DrawTarget& target, Point mm) {
  if (target.width < 1 || target.height < 1 || SawyerPageRefused(m))
    return std::nullopt;
  const double k = CanvasUnitsPerMm(dial, target);
  const double margin = target.screen ? 0 : output::kPrinterMargin;
  const Point o = CanvasOrigin(dial, m, target, k);
  return Point{margin + (o.x + mm.x) * k, margin + (o.y - mm.y) * k};
}

}  // namespace

bool DrawSawyerDial(platform::Canvas& canvas, const model::Model& model,
                    const DrawTarget& target, platform::Ui& ui) {
  return DrawDial(Dial::kSawyer, canvas, model, target, ui);
}

bool DrawPeaucellierDial(platform::Canvas& canvas, const model::Model& model,
                         const DrawTarget& target, platform::Ui& ui) {
  return DrawDial(Dial::kPeaucellier, canvas, model, target, ui);
}

bool PlotSawyerDial(output::PlotFile& plot, const model::Model& model,
                    platform::Ui& ui, const PlotRequest& request) {
  return PlotDial(Dial::kSawyer, plot, model, ui, request);
}

bool PlotPeaucellierDial(output::PlotFile& plot, const model::Model& model,
                         platform::Ui& ui, const PlotRequest& request) {
  return PlotDial(Dial::kPeaucellier, plot, model, ui, request);
}

std::optional<Point> PlaceSawyerMark(const model::Model& model,
                                     const DrawTarget& target, Point mm) {
  return PlaceMark(Dial::kSawyer, model, target, mm);
}

std::optional<Point> PlacePeaucellierMark(const model::Model& model,
                                          const DrawTarget& target, Point mm) {
  return PlaceMark(Dial::kPeaucellier, model, target, mm);
}

}  // namespace lumtar::dials
