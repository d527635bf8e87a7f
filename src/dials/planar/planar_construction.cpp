/*
 * Checks, prepares and traces the planar dials' constructions for the screen drawer, the printer
 * and the plot writer, and composes the data block's title and lines. PreparePlanarConstruction
 * writes zoom, latitude and the angle table back into the model and yields one PlanarConstruction.
 * That construction's setup, table and shared hour-line samples feed every call of
 * TracePlanarFamily, which traces a family only when the model's options ask for it.
 * ScreenColorIndex and PlotPen map each line role to a palette index or a plot pen.
 */
#include "dials/planar/planar_construction.h"

#include <algorithm>
#include <cmath>

#include "astro/format.h"
#include "astro/pascal_math.h"
#include "dials/planar/planar_style.h"
#include "output/page_model.h"
#include "texts/pair_texts.h"
#include "texts/text_names.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using platform::Caption;

bool UmbrellaDialAllowed(const model::Model& model, platform::Ui& ui) {
  // Plain dials skip every check.
  if (model.selectors.UmbrellaFlag == 0) return true;
  const texts::Language lang = model.Language;
  const double r = model.parameters.UmbrellaDiskRatio;
  // A ratio of zero, NaN or infinity is refused here, before 1 / |r| below is ever taken.
  if (r == 0 || !std::isfinite(r)) {
    ui.Message(Caption::kError, texts::RawText(texts::kCircleRadiusZero, lang));
    return false;
  }
  if (model.DialKind == 'i') {
    const double i = model.parameters.Inclination;
    // The i >= 90 test must come first: past 90 degrees the tangent turns negative and would pass
    // the second test. Example: r = 0.5 gives 1 / |r| = 2, so only inclinations below about 63.43
    // degrees pass.
    if (i >= 90 || astro::TanDeg(i) >= 1 / std::fabs(r)) {
      ui.Message(Caption::kWarning, UmbrellaInclinationMessage(model));
      return false;
    }
  }
  return true;
}

std::string UmbrellaInclinationMessage(const model::Model& model) {
  const texts::Language lang = model.Language;
  const double r = std::fabs(model.parameters.UmbrellaDiskRatio);
  // The limit is in degrees. Rounding up to the tenth and stepping back one tenth keeps the figure
  // below it: r = 0.5 gives 63.4349, ceil(634.349) / 10 = 63.5, minus 0.1 = 63.4.
  const double limit = std::atan(1 / r) / astro::kRadPerDeg;
  const double largest = std::ceil(limit * 10) / 10 - 0.1;
  return std::string(texts::RawText(texts::kPlaneInclinationImpossible, lang)) +
         "\r\n" +
         std::string(texts::RawText(texts::kLargestInclinationAllowed, lang)) +
         astro::FormatFixed(4, 1, largest) + "\xC2\xB0";
}

void LiftHorizontalLatitude(model::Model& model) {
  // Latitudes within 1e-5 of zero, of either sign, become +1e-6; dials of other kinds keep theirs.
  if (model.DialKind == 'h' && std::fabs(model.parameters.Latitude) < 1e-5)
    model.parameters.Latitude = 1e-6;
}

PlanarConstruction PreparePlanarConstruction(model::Model& model,
                                             const PlanarFrame& frame) {
  // Written back first, so the model holds the zoom this construction is drawn at.
  model.window.Zoom = frame.zoom;
  PlanarConstruction c;
  c.units_per_mm = frame.units_per_mm;
  c.gnomon_mm = frame.gnomon_mm;
  LiftHorizontalLatitude(model);

  // The angle table follows the reference of the drawn hour lines: the
  // site's own meridian, or the zone meridian with the longitude
  // correction.
  c.table = ComputeHourLineAngles(model, !model.options.ApparentAtSite);
  // The table's angles and limits go back into the window on every preparation, not only the
  // first.
  model.window.HourLineAngles = c.table.HourLineAngles;
  model.window.HourAngleLimits = {c.table.first_limit, c.table.last_limit};

  // The setup gets the gnomon in device units: device units per mm times the drawn gnomon in mm.
  c.setup = MakePlanarSetup(model, frame.clip, c.units_per_mm * c.gnomon_mm,
                            frame.origin);
  // Built from the setup's year and zone meridian; the hour-line families each get this same
  // pointer, so copies of the construction share one set of samples.
  c.hour_lines =
      std::make_shared<HourLineSamples>(c.setup.year, c.setup.zone_meridian);
  return c;
}

std::vector<HourLabelPoint> TracePlanarFamily(PlanarFamily family,
                                              const PlanarConstruction& c,
                                              const model::Model& model,
                                              PenSink& pen, platform::Ui& ui) {
  const PlanarSetup& s = c.setup;
  const model::LineOptions& o = model.options;
  // Only the Babylonian and Italian case returns label points; every other case ends in the empty
  // vector below.
  switch (family) {
    case PlanarFamily::kSunshine:
      if (model.window.ShowSunshineLines) TraceSunshineLines(s, pen);
      break;
    case PlanarFamily::kDeclination:
      if (model::DateLinesOf(o) != model::DateLines::kNone)
        TraceDeclinationLines(s, model, pen, ui);
      break;
    case PlanarFamily::kApparentHours:
      if (o.ShowHourLines)
        TraceHourLines(s, model, false, pen, c.hour_lines.get());
      break;
    case PlanarFamily::kFootPointLines:
      if (o.ShowHourLines)
        TraceFootPointLines(s, model, c.table, pen, c.hour_lines.get());
      break;
    case PlanarFamily::kMeanHours:
      if (o.ShowMeanHourLines)
        TraceHourLines(s, model, true, pen, c.hour_lines.get());
      break;
    case PlanarFamily::kAnalemma:
      if (o.ShowAnalemmaMarks) TraceAnalemma(s, model, pen, c.hour_lines.get());
      break;
    case PlanarFamily::kTemporalHours:
      if (o.ShowTemporalHours) TraceTemporalHours(s, model, pen, ui);
      break;
    case PlanarFamily::kBabylonianItalian:
      // Either hour system alone is enough to trace the family.
      if (o.ShowBabylonianHours || o.ShowItalianHours)
        return TraceBabylonianItalianHours(s, model, pen, ui);
      break;
    case PlanarFamily::kAltitudeLines:
      if (o.ShowAltitudeLines) TraceAltitudeLines(s, model, pen);
      break;
    case PlanarFamily::kHorizon:
      // The horizon is traced whatever the options say.
      TraceHorizonLine(s, pen);
      break;
    case PlanarFamily::kPoleTriangle:
      // Umbrella dials never get the pole triangle.
      if (o.ShowPoleTriangle && !s.umbrella) TracePoleTriangle(s, pen);
      break;
  }
  return {};
}

// The screen and printer use this index into the palette; CanvasPen draws the pole triangle red
// regardless.
int ScreenColorIndex(LineRole role) {
  switch (role) {
    case LineRole::kDeclination:
      return 0;
    case LineRole::kSunshine:
      return 10;
    case LineRole::kApparentHour:
    case LineRole::kFootPointLine:
      return 2;
    case LineRole::kApparentSubdivision:
    case LineRole::kHourSystemSubdivision:
      return 7;
    case LineRole::kMeanHour:
    case LineRole::kAnalemma:
      return 3;
    case LineRole::kMeanSubdivision:
      return 1;
    case LineRole::kTemporalHour:
      return 9;
    case LineRole::kBabylonianHour:
      return 6;
    case LineRole::kItalianHour:
      return 5;
    case LineRole::kAltitude:
    case LineRole::kHorizon:
      return 4;
    case LineRole::kPoleTriangle:
      return 2;  // drawn in red whatever the palette says
    case LineRole::kTemporalSubdivision:  // roles of other families
    case LineRole::kMonthLine:
    case LineRole::kClockHour:
    case LineRole::kClockSubdivision:
    case LineRole::kScale:
    case LineRole::kRod:
      break;
  }
  // Roles of other families, and any value outside the enum, take index 3.
  return 3;
}

int PlotPen(LineRole role) {
  switch (role) {
    case LineRole::kDeclination:
      return 1;
    case LineRole::kSunshine:
      return 11;
    case LineRole::kApparentHour:
      return 3;
    case LineRole::kApparentSubdivision:
      return 8;
    case LineRole::kMeanHour:
    case LineRole::kAnalemma:
    case LineRole::kFootPointLine:
    case LineRole::kPoleTriangle:
      return 4;
    case LineRole::kMeanSubdivision:
      return 2;
    case LineRole::kTemporalHour:
      return 10;
    case LineRole::kBabylonianHour:
      return 7;
    case LineRole::kItalianHour:
      return 6;
    case LineRole::kHourSystemSubdivision:
      return 9;
    case LineRole::kAltitude:
    case LineRole::kHorizon:
      return 5;
    case LineRole::kTemporalSubdivision:  // roles of other families
    case LineRole::kMonthLine:
    case LineRole::kClockHour:
    case LineRole::kClockSubdivision:
    case LineRole::kScale:
    case LineRole::kRod:
      break;
  }
  // Roles of other families fall back to pen 4.
  return 4;
}

std::string PlanarTitle(const model::Model& model) {
  const char kind = model.DialKind;
  texts::TextId id{};
  // For umbrella dials, every kind but 'h' and 'v' takes the inclining umbrella title.
  if (model.selectors.UmbrellaFlag != 0) {
    id = kind == 'h' ? texts::kHorizontalUmbrellaTitle
                     : (kind == 'v' ? texts::kVerticalUmbrellaTitle
                                    : texts::kIncliningUmbrellaTitle);
  } else if (kind == 'v') {
    id = texts::kVerticalDialTitle;
  } else {
    // An inclining dial with an inclination of exactly 0 is titled as a horizontal dial.
    id = kind == 'h' || model.parameters.Inclination == 0
             ? texts::kHorizontalDialTitle
             : texts::kIncliningDialTitle;
  }
  std::string title(texts::RawText(id, model.Language));
  // The title is cut to 60 bytes.
  if (title.size() > 60) title.resize(60);
  return title;
}

std::vector<std::string> PlanarDataLines(const model::Model& model) {
  const texts::Language lang = model.Language;
  const auto& p = model.parameters;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, lang));
  };
  const std::string deg(texts::PhraseText(texts::kDegreeUnit, lang));
  // Every figure has 2 decimals; the crowded inclined umbrella line uses width 5 instead of 6.
  const auto num = [](int width, double v) {
    return astro::FormatFixed(width, 2, v);
  };
  std::vector<std::string> lines;
  // The first line is always the site's latitude and longitude.
  lines.push_back(text(texts::kLatitudeIs) + num(6, p.Latitude) + deg +
                  text(texts::kLongitudeIs) + num(6, p.Longitude) + deg);
  const bool umbrella = model.selectors.UmbrellaFlag != 0;
  const double r = p.UmbrellaDiskRatio;
  // The default covers 'h' and any other kind. There, only umbrella dials add a line, so a plain
  // horizontal dial has the site line alone.
  switch (model.DialKind) {
    case 'i':
      if (umbrella) {
        lines.push_back(
            text(texts::kInclinationIs) + num(5, p.Inclination) + deg + "; " +
            text(texts::kDeviationIs) + num(5, p.WallDeclination) + deg +
            text(texts::kRadiusRIs) + num(6, r) + text(texts::kTimesHWord));
      } else {
        lines.push_back(text(texts::kDeviationIs) + num(6, p.WallDeclination) +
                        deg + ";  " + text(texts::kInclinationIs) +
                        num(6, p.Inclination) + deg);
      }
      break;
    case 'v':
      lines.push_back(
          text(texts::kDeviationIs) + num(6, p.WallDeclination) + deg +
          (umbrella
               ? text(texts::kRadiusIs) + num(6, r) + text(texts::kTimesHWord)
               : ""));
      break;
    default:
      if (umbrella)
        lines.push_back(text(texts::kDiskRadiusIs) + num(6, r) +
                        text(texts::kTimesHeightWord));
      break;
  }
  // Each line is cut to 70 bytes.
  for (std::string& l : lines)
    if (l.size() > 70) l.resize(70);
  return lines;
}

}  // namespace lumtar::dials
