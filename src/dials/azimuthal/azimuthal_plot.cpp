// The plot writer of the azimuthal dials.
#include <algorithm>
#include <cmath>
#include <string>

#include "dials/azimuthal/azimuthal_dial.h"
#include "output/plot_text.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using output::FormatPlotInt;
using output::WritePlot;

namespace {

// The disc's centre in plot units and the units per millimetre: always
// base resolution.
constexpr double kCentreX = 7300;
constexpr double kCentreY = 5300;
constexpr double kUnitsPerMm = 40;

// The pen of each family: pen n draws what the screen draws with palette
// entry n - 1.
int PlotPenOf(AzimuthalFamily f) {
  // Every enumerator has its case; the return after the switch serves only values outside the
  // enumeration.
  switch (f) {
    case AzimuthalFamily::kClockHour:
      return 2;
    case AzimuthalFamily::kClockSubdivision:
    case AzimuthalFamily::kHourSystemSubdivision:
      return 3;
    case AzimuthalFamily::kTemporalHour:
      return 8;
    case AzimuthalFamily::kBabylonianHour:
      return 4;
    case AzimuthalFamily::kItalianHour:
      return 10;
    case AzimuthalFamily::kDateCircle:
    case AzimuthalFamily::kSunshine:
      return 7;
    case AzimuthalFamily::kMidDateCircle:
      return 6;
    case AzimuthalFamily::kRiseSet:
      return 5;
    case AzimuthalFamily::kAltitudeCircle:
      return 9;
    case AzimuthalFamily::kHorizonProfile:
      return 11;
    case AzimuthalFamily::kAxis:
    case AzimuthalFamily::kSideView:
    case AzimuthalFamily::kDiscEdge:
      return 4;
  }
  return 4;
}

bool IsHourFamily(AzimuthalFamily f) {
  return f == AzimuthalFamily::kClockHour ||
         f == AzimuthalFamily::kClockSubdivision ||
         f == AzimuthalFamily::kTemporalHour ||
         f == AzimuthalFamily::kBabylonianHour ||
         f == AzimuthalFamily::kItalianHour ||
         f == AzimuthalFamily::kHourSystemSubdivision;
}

// Sheet mm become plot units about the disc's centre: (10, -5) mm gives "7700 5100".
std::string At(Point p) {
  return FormatPlotInt(kCentreX + p.x * kUnitsPerMm) + " " +
         FormatPlotInt(kCentreY + p.y * kUnitsPerMm);
}

// One polyline: PU to its start, PD through the rest in runs that keep
// commands short; repeated plot points are written once.
void WritePiece(output::PlotFile& plot, const std::vector<Point>& piece) {
  // Callers pass only pieces of two or more points, since piece[0] is read unchecked. Points are
  // compared as formatted plot coordinates, so those that round to the same plot unit as the last
  // one written are skipped.
  std::string run = ";PU " + At(piece[0]) + ";PD";
  std::string last = At(piece[0]);
  bool any = false;
  for (std::size_t i = 1; i < piece.size(); ++i) {
    const std::string p = At(piece[i]);
    if (p == last) continue;
    run += " " + p;
    any = true;
    last = p;
    // Once a run passes 4000 characters it is written, and the next run starts with a bare ";PD"
    // so the pen stays down and carries on from the last point.
    if (run.size() > 4000) {
      WritePlot(plot, run + ";");
      run = ";PD";
      any = false;
    }
  }
  // Nothing is written when every later point rounded onto the one before, so such a piece leaves
  // no trace at all, not even its PU.
  if (any) WritePlot(plot, run + ";");
}

}  // namespace

bool PlotAzimuthalDial(output::PlotFile& plot, const model::Model& model,
                       platform::Ui& ui, const PlotRequest& request) {
  // The inputs are those the construction window would give, with the request's horizon profile.
  return PlotAzimuthalDialWith(plot, model, ui, request,
                               DefaultAzimuthalInputs(model, request.skyline));
}

bool PlotAzimuthalDialWith(output::PlotFile& plot, const model::Model& model,
                           platform::Ui&, const PlotRequest& request,
                           const AzimuthalInputs& inputs) {
  const AzimuthalConstruction c = BuildAzimuthal(model, inputs);
  const texts::Language lang = model.Language;
  // Only the altitude-circle plot opens its frame and moves pen four to the origin; the
  // date-circle plot just initialises and selects absolute coordinates.
  if (c.scale.date_circles) {
    WritePlot(plot, "IN;PA;");
  } else {
    WritePlot(plot, output::FrameStart(output::kStandardPlotFrame, 1));
    WritePlot(plot, output::kPenFourAtOrigin);
  }
  // Line width 1 writes no width command. Width 2 gives "PW 1;", and anything above 3 is clamped
  // to "PW 2;". The string is repeated after every pen change.
  const std::string width =
      request.line_width != 1
          ? "PW " + std::to_string(std::clamp(request.line_width, 1, 3) - 1) +
                ";"
          : std::string();

  // The hour families first, each ended by ";LT;", then the circles and
  // curves.
  int pen = -1;
  // Two passes over one list: the hour families, then the rest. Since `pen` survives between
  // passes, a pen is selected only when it changes.
  for (const bool hours : {true, false}) {
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const AzimuthalLine& l = c.lines[i];
      if (IsHourFamily(l.family) != hours) continue;
      const int p = PlotPenOf(l.family);
      if (p != pen) {
        WritePlot(plot, ";SP " + std::to_string(p) + ";" + width);
        pen = p;
      }
      // The disc's edge is the outline to cut.
      if (l.cut) WritePlot(plot, output::kCutStart);
      for (const auto& piece : l.pieces)
        if (piece.size() >= 2) WritePiece(plot, piece);
      if (l.cut) WritePlot(plot, output::kCutEnd);
      // A family ends where the next line in list order has another family, is not an hour line,
      // or does not exist. This keeps ";LT;" between adjacent lines of one family out.
      const bool family_ends = hours && (i + 1 == c.lines.size() ||
                                         c.lines[i + 1].family != l.family ||
                                         !IsHourFamily(c.lines[i + 1].family));
      if (family_ends) WritePlot(plot, ";LT;");
    }
  }
  if (request.coordinates != nullptr) {
    // Origin (0, 0) with factor 1 keeps the list in sheet millimetres.
    request.coordinates->SetFrame({0, 0}, 1);
    request.coordinates->SetHeader(AzimuthalListHeader(model, c));
    TraceAzimuthal(c, *request.coordinates);
  }

  // The pointer's foot, the numbers and labels.
  WritePlot(plot, ";SP 1;PU " + At({-1.5, 0}) + ";PD " + At({1.5, 0}) + ";PU " +
                      At({0, -1.5}) + ";PD " + At({0, 1.5}) + ";");
  // Character size 0.15 by 0.24 cm is 1.5 mm wide and 2.4 mm high, which the centring below
  // assumes. A two-character label "12" starts 1.5 mm left of its point and 1.2 mm below it.
  WritePlot(plot, ";SI 0.15,0.24;");
  for (const AzimuthalLabel& l : c.labels) {
    // Labels start at their lower left: shift by half the text.
    const double w = 1.5 * static_cast<double>(l.text.size());
    const Point at{l.at.x - w / 2, l.at.y - 1.2};
    // Zodiac signs are written in the alternate character set, and the standard set is selected
    // again afterwards.
    if (l.kind == AzimuthalLabelKind::kZodiacSign)
      WritePlot(plot,
                ";SA;" +
                    output::PlotLabel(kCentreX + at.x * kUnitsPerMm,
                                      kCentreY + at.y * kUnitsPerMm, l.text) +
                    ";SS;");
    else
      WritePlot(plot, output::PlotLabel(kCentreX + at.x * kUnitsPerMm,
                                        kCentreY + at.y * kUnitsPerMm, l.text));
  }

  // The text block.
  const std::vector<std::string> block = AzimuthalTextBlock(model);
  // The title line is written at a larger size and ended by the label terminator \x03, after which
  // the size drops back for the rest. AzimuthalTextBlock must return at least one line.
  WritePlot(plot, ";SP 1;SI 0.3,0.4;PU 200 10500;LB" +
                      output::PlotLabelText(block[0]) + "\x03" +
                      "SI 0.15,0.24;");
  // The remaining lines stand 200 units (5 mm) apart downward from 10300.
  int y = 10300;
  for (std::size_t i = 1; i < block.size(); ++i, y -= 200)
    WritePlot(plot, output::PlotLabel(200, y, block[i]));
  // The two refusal texts continue the same column below the block.
  if (c.polar_refused) {
    WritePlot(
        plot,
        output::PlotLabel(
            200, y, texts::RawText(texts::kAzimuthalNoZoneTimeBeyond66, lang)));
    y -= 200;
    WritePlot(plot, output::PlotLabel(
                        200, y,
                        texts::RawText(texts::kAzimuthalOneScaleEnough, lang)));
  }
  // Puts the pen away and reinitialises the plotter; the writer reports success in every case.
  WritePlot(plot, ";SP0;IN;");
  return true;
}

}  // namespace lumtar::dials
