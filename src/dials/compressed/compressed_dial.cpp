#include "dials/compressed/compressed_dial.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/sun_position.h"
#include "dials/kit/coordinate_list.h"
#include "dials/kit/curve_tracer.h"
#include "dials/kit/hour_steps.h"
#include "dials/kit/pen_filters.h"
#include "dials/planar/date_lines.h"
#include "dials/planar/planar_construction.h"
#include "dials/planar/planar_frame.h"
#include "outlines/outline_draw.h"
#include "output/page_model.h"
#include "output/plot_commands.h"
#include "platform/silent_ui.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

// A date scale shorter than this (mm) is the rod standing at O all year.
constexpr double kRodAtO = 1e-6;

using output::WritePlot;

constexpr double kEllipseStepDeg = 0.5;

double Norm(Point p) { return std::hypot(p.x, p.y); }

int DaysIn(int year) { return DayCount(31, 12, year); }

// "9:00", "14:30"
std::string Clock(double hours) {
  int minutes = static_cast<int>(std::lround(hours * 60));
  return std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") +
         std::to_string(minutes % 60);
}

// The hour values of the mean-time range with its interval: 60, 30, 20,
// 15, 10 minutes for the digits 0..4 (5 and 6 also mean 10 minutes).
std::vector<double> HourValues(const model::Model& m) {
  static constexpr int kSteps[] = {1, 2, 3, 4, 6};
  const int digit = std::clamp(m.options.MeanHourSubdivisions - '0', 0, 6);
  const int per_hour = kSteps[std::min(digit, 4)];
  std::vector<double> out;
  const int from = std::clamp(m.times.MeanHoursFrom, 0, 24);
  const int to = std::clamp(m.times.MeanHoursTo, from, 24);
  for (int h = from; h <= to; ++h)
    for (int j = 0; j < per_hour && (h < to || j == 0); ++j)
      out.push_back(h + static_cast<double>(j) / per_hour);
  return out;
}

// The sun at mean time `hours` of `day`, of the local or the zone
// meridian.
astro::SunPlace MeanTimeSun(const model::Model& m, bool local, double hours,
                            int day) {
  const auto& p = m.parameters;
  const double difference = p.Longitude - p.ZoneMeridian;
  const double t = hours + (local ? difference / 15 : 0);
  return astro::SunPosition(p.Year, day, t, p.Latitude, p.Longitude,
                            p.ZoneMeridian, true);
}

// The site's hour angle at clock time `hours` of `day`: of the sun of
// that day (mean time), or of the apparent time T itself.
double HourAngle(const model::Model& m, bool local, double hours, int day,
                 bool mean) {
  const auto& p = m.parameters;
  const double difference = p.Longitude - p.ZoneMeridian;
  if (!mean) return 15 * (hours - 12) - (local ? 0 : difference);
  return MeanTimeSun(m, local, hours, day).hour_angle_deg;
}

// True when the sun stands above the horizon and in front of the face.
bool SunOnFace(const CompressedGeometry& g, const astro::SunPlace& sun) {
  const double ca = astro::CosDeg(sun.altitude_deg);
  const double south = ca * astro::CosDeg(sun.azimuth_deg);
  const double west = ca * astro::SinDeg(sun.azimuth_deg);
  const double up = astro::SinDeg(sun.altitude_deg);
  return up > 0 &&
         g.normal[0] * south + g.normal[1] * west + g.normal[2] * up > 0;
}

// True when the sun stands above the horizon and in front of the face at
// apparent time `hours` on some day of the year (declinations from -e to
// +e): an hour point the shadow never reaches on that face is not drawn.
bool HourReachable(const CompressedGeometry& g, const model::Model& m,
                   double hours) {
  const double h = HourAngle(m, g.local, hours, 1, false);
  const double sp = astro::SinDeg(m.parameters.Latitude);
  const double cp = astro::CosDeg(m.parameters.Latitude);
  const double ch = astro::CosDeg(h), sh = astro::SinDeg(h);
  const double e = m.values.Obliquity;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const double d = -e + 2 * e * i / kSteps;
    const double sd = astro::SinDeg(d), cd = astro::CosDeg(d);
    // The sun's direction in (south, west, up).
    const double up = sp * sd + cp * cd * ch;
    const double south = sp * cd * ch - cp * sd;
    const double west = cd * sh;
    if (up > 0 &&
        g.normal[0] * south + g.normal[1] * west + g.normal[2] * up > 0)
      return true;
  }
  return false;
}

// The hours drawn on a face: those of the options the sun reaches there.
std::vector<double> FaceHours(const CompressedGeometry& g,
                              const model::Model& m) {
  std::vector<double> hours = HourValues(m);
  std::erase_if(hours, [&](double t) { return !HourReachable(g, m, t); });
  return hours;
}

std::string Meridian(bool local) {
  return local ? "of the local meridian " : "of the zone meridian ";
}

// The ellipse from hour angle a to b.
void Arc(const CompressedGeometry& g, double a, double b, PenSink& pen) {
  const int n = std::max(1, static_cast<int>(std::ceil((b - a) / 0.25)));
  for (int k = 0; k <= n; ++k) {
    const Point p = CompressedHourPoint(g, a + (b - a) * k / n);
    if (k == 0)
      pen.MoveTo(p.x, p.y);
    else
      pen.LineTo(p.x, p.y);
  }
}

}  // namespace

CompressedHourRange CompressedEllipseRange(const CompressedGeometry& g,
                                           const model::Model& model) {
  const std::vector<double> hours = FaceHours(g, model);
  if (hours.empty()) return {};
  return {HourAngle(model, g.local, hours.front(), 1, false) - 7.5,
          HourAngle(model, g.local, hours.back(), 1, false) + 7.5};
}

namespace {

// The stretches of hour angle along which the mean-time hour point of
// clock time `hours` runs over the year: one for each run of days on which
// the sun lights the face at that time (the run over the new year one
// run, as the year goes on), from the least to the greatest hour angle of
// its days, merged where they overlap. An hour the sun reaches on part of
// the year only has the stretch of those days, not the year's whole
// equation of time.
std::vector<std::pair<double, double>> MeanHourStretches(
    const CompressedGeometry& g, const model::Model& m, double hours) {
  const int days = DaysIn(m.parameters.Year);
  std::vector<double> angle(days + 1);
  std::vector<bool> lit(days + 1);
  for (int day = 1; day <= days; ++day) {
    const astro::SunPlace sun = MeanTimeSun(m, g.local, hours, day);
    angle[day] = sun.hour_angle_deg;
    lit[day] = SunOnFace(g, sun);
  }
  // Start after a dark day, if there is one.
  int start = 1;
  for (int day = 1; day <= days; ++day)
    if (!lit[day]) {
      start = day;
      break;
    }
  std::vector<std::pair<double, double>> runs;
  bool open = false;
  for (int k = 0; k < days; ++k) {
    const int day = (start - 1 + k) % days + 1;
    if (!lit[day]) {
      open = false;
      continue;
    }
    if (!open) runs.push_back({angle[day], angle[day]});
    open = true;
    runs.back().first = std::min(runs.back().first, angle[day]);
    runs.back().second = std::max(runs.back().second, angle[day]);
  }
  std::sort(runs.begin(), runs.end());
  std::vector<std::pair<double, double>> merged;
  for (const auto& r : runs)
    if (!merged.empty() && r.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, r.second);
    else
      merged.push_back(r);
  return merged;
}

// Each hour of `hours` twice: the apparent-time hour point as a tick
// across the ellipse, and the arc of the ellipse its mean-time hour point
// runs along over the year.
void TraceHourMarks(const CompressedGeometry& g, const model::Model& m,
                    const std::vector<double>& hours, const std::string& prefix,
                    PenSink& pen) {
  for (const double t : hours) {
    const bool full = std::fabs(t - std::round(t)) < 1e-9;
    const Point p = CompressedHourPoint(g, HourAngle(m, g.local, t, 1, false));
    const std::string apparent =
        prefix + "apparent time " + Meridian(g.local) + Clock(t);
    pen.BeginLine(
        full ? LineRole::kApparentHour : LineRole::kApparentSubdivision, t,
        apparent.c_str());
    const double r = Norm(p);
    const double tick = std::min(full ? 3.0 : 2.0, 0.3 * r);
    if (r > 1e-9) {
      pen.MoveTo(p.x * (1 - tick / r), p.y * (1 - tick / r));
      pen.LineTo(p.x * (1 + tick / r), p.y * (1 + tick / r));
    }
    const auto stretches = MeanHourStretches(g, m, t);
    if (stretches.empty()) continue;
    const std::string mean =
        prefix + "mean time " + Meridian(g.local) + Clock(t);
    pen.BeginLine(full ? LineRole::kMeanHour : LineRole::kMeanSubdivision, t,
                  mean.c_str());
    for (const auto& [lo, hi] : stretches) Arc(g, lo, hi, pen);
  }
}

// The analemma hour's arc of the ellipse with a mark at each chosen day of
// every month, the first of the month filled.
void TraceAnalemmaMarks(const CompressedGeometry& g, const model::Model& m,
                        const std::string& prefix, PenSink& pen) {
  static const std::vector<int> kMarkDays[] = {
      {1}, {1, 15}, {7, 22}, {1, 11, 21}, {1, 8, 15, 22}};
  const int hour = m.values.AnalemmaHour;
  const std::string name =
      prefix + "analemma " + Meridian(g.local) + Clock(hour);
  pen.BeginLine(LineRole::kAnalemma, hour, name.c_str());
  for (const auto& [lo, hi] : MeanHourStretches(g, m, hour))
    Arc(g, lo, hi, pen);
  const auto& marks = kMarkDays[std::min<int>(m.options.AnalemmaMarkDays, 4)];
  // A mark only where the sun casts a shadow on the face at that moment: a
  // day whose analemma hour falls in the night has none.
  for (int month = 1; month <= 12; ++month) {
    bool first = true;
    for (const int day : marks) {
      const int count = DayCount(day, month, m.parameters.Year);
      const astro::SunPlace sun = MeanTimeSun(m, g.local, hour, count);
      if (SunOnFace(g, sun)) {
        const Point q = CompressedHourPoint(g, sun.hour_angle_deg);
        pen.Mark(q.x, q.y, first);
      }
      first = false;
    }
  }
}

// The date scale: where the rod stands, from the winter to the summer
// solstice, with a tick for each date. Nothing when the rod lies along the
// earth's axis (it stands at O all year); a scale however short is drawn,
// since the hour points assume the rod stands on it.
void TraceDateScale(const CompressedGeometry& g, const model::Model& m,
                    const std::string& prefix, PenSink& pen) {
  const texts::Language lang = m.Language;
  const double e = m.values.Obliquity;
  const Point a = CompressedRodFoot(g, -e), b = CompressedRodFoot(g, e);
  const Point along{b.x - a.x, b.y - a.y};
  const double length = Norm(along);
  if (!(length > kRodAtO)) return;
  const std::string scale =
      prefix + texts::TextById(texts::kDateScaleName, lang);
  pen.BeginLine(LineRole::kScale, 0, scale.c_str());
  pen.MoveTo(a.x, a.y);
  pen.LineTo(b.x, b.y);
  const Point across{-along.y / length, along.x / length};
  platform::SilentUi silent;
  for (const DeclinationDate& d : DeclinationLineDates(m, silent)) {
    const auto& p = m.parameters;
    const double declination =
        astro::SunPosition(p.Year, d.day_count, 12, p.Latitude, p.Longitude,
                           p.ZoneMeridian, true)
            .declination_deg;
    const Point f = CompressedRodFoot(g, declination);
    const std::string name =
        prefix + texts::TextById(texts::kRodPositionName, lang) + d.label;
    pen.BeginLine(LineRole::kDeclination, d.day_count, name.c_str());
    pen.MoveTo(f.x - 2 * across.x, f.y - 2 * across.y);
    pen.LineTo(f.x + 2 * across.x, f.y + 2 * across.y);
  }
}

}  // namespace

void TraceCompressedFace(const CompressedGeometry& g, const model::Model& m,
                         PenSink& pen, const std::string& prefix) {
  if (!g.valid) return;
  const std::vector<double> hours = FaceHours(g, m);
  if (hours.empty()) return;

  // The reading ellipse over the hours drawn, half an hour beyond.
  const CompressedHourRange range = CompressedEllipseRange(g, m);
  const std::string ellipse =
      prefix + texts::TextById(texts::kHourEllipseName, m.Language);
  pen.BeginLine(LineRole::kScale, 0, ellipse.c_str());
  Arc(g, range.from_deg, range.to_deg, pen);

  TraceHourMarks(g, m, hours, prefix, pen);
  if (m.options.ShowAnalemmaMarks) TraceAnalemmaMarks(g, m, prefix, pen);
  TraceDateScale(g, m, prefix, pen);
}

namespace {

struct Label {
  Point mm;  // of the text's centre
  std::string text;
};

// The full hours beyond their ticks, and the dates beside the date scale.
std::vector<Label> FaceLabels(const CompressedGeometry& g,
                              const model::Model& m) {
  std::vector<Label> out;
  if (!g.valid) return out;
  for (const double t : FaceHours(g, m)) {
    if (std::fabs(t - std::round(t)) > 1e-9) continue;
    const Point p = CompressedHourPoint(g, HourAngle(m, g.local, t, 1, false));
    const double r = Norm(p);
    if (r < 1e-9) continue;
    const double k = (r + 6) / r;
    out.push_back({{p.x * k, p.y * k}, std::to_string(std::lround(t))});
  }
  const double e = m.values.Obliquity;
  const Point a = CompressedRodFoot(g, -e), b = CompressedRodFoot(g, e);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  // The dates of a scale shorter than half a millimetre would stand on
  // one another: its ticks are drawn, its dates not.
  if (length < 0.5) return out;
  const Point across{-(b.y - a.y) / length, (b.x - a.x) / length};
  platform::SilentUi silent;
  const auto& p = m.parameters;
  // The dates alternate between the two sides of the scale: near the
  // solstices neighbouring dates stand closer than a line of text. On
  // each side they keep their order along the scale but stand at least a
  // text's box apart (2.8 mm high, 2.25 mm a character wide as the plot
  // writes them), spread evenly about where they belong.
  const Point along{(b.x - a.x) / length, (b.y - a.y) / length};
  struct Date {
    double at;  // mm along the scale from its winter end
    std::string label;
  };
  std::vector<Date> sides[2];
  int side = 0;
  for (const DeclinationDate& d : DeclinationLineDates(m, silent)) {
    const Point f = CompressedRodFoot(
        g, astro::SunPosition(p.Year, d.day_count, 12, p.Latitude, p.Longitude,
                              p.ZoneMeridian, true)
               .declination_deg);
    sides[side].push_back(
        {(f.x - a.x) * along.x + (f.y - a.y) * along.y, d.label});
    side = 1 - side;
  }
  for (int k = 0; k < 2; ++k) {
    std::vector<Date>& dates = sides[k];
    std::sort(dates.begin(), dates.end(),
              [](const Date& x, const Date& y) { return x.at < y.at; });
    std::vector<double> at;
    double before = 0;
    for (std::size_t i = 0; i < dates.size(); ++i) {
      double gap = 0;
      if (i > 0) {
        const std::size_t chars =
            std::max(dates[i].label.size(), dates[i - 1].label.size());
        const double wide = 2.25 * static_cast<double>(chars);
        // Boxes apart along the scale: across its run either in height
        // or in width, whichever comes first.
        gap = std::min(
            std::fabs(along.y) > 1e-9 ? 2.8 / std::fabs(along.y) : 1e9,
            std::fabs(along.x) > 1e-9 ? wide / std::fabs(along.x) : 1e9);
      }
      before = i == 0 ? dates[i].at : std::max(dates[i].at, before + gap);
      at.push_back(before);
    }
    double shift = 0;
    for (std::size_t i = 0; i < dates.size(); ++i) shift += dates[i].at - at[i];
    if (!dates.empty()) shift /= static_cast<double>(dates.size());
    const double sign = k == 0 ? 1 : -1;
    for (std::size_t i = 0; i < dates.size(); ++i) {
      const double t = at[i] + shift;
      out.push_back({{a.x + t * along.x + sign * 6.5 * across.x,
                      a.y + t * along.y + sign * 6.5 * across.y},
                     dates[i].label});
    }
  }
  return out;
}

// The labels of both faces in device units (y down).
std::vector<Label> DeviceLabels(const model::Model& model,
                                const PlanarFrame& frame) {
  std::vector<Label> out;
  const double k = frame.units_per_mm;
  const CompressedGeometry g = CompressedGeometryOf(model);
  const auto add = [&](const CompressedGeometry& face, Point o) {
    for (const Label& l : FaceLabels(face, model))
      out.push_back({{o.x + l.mm.x * k, o.y - l.mm.y * k}, l.text});
  };
  add(g, frame.origin);
  if (model.options.SecondPlaneEnabled) {
    const Point o2 = CompressedSecondPlaneOrigin(model);
    add(CompressedGeometryOf(model, true),
        {frame.origin.x + o2.x * k, frame.origin.y - o2.y * k});
  }
  const Rect& r = frame.clip;
  std::erase_if(out, [&](const Label& l) {
    return l.mm.x < r.left || l.mm.x > r.right || l.mm.y < r.top ||
           l.mm.y > r.bottom;
  });
  return out;
}

// Lines on a canvas in the palette's colours.
class CanvasLinePen : public PenSink {
 public:
  CanvasLinePen(platform::Canvas& canvas, const model::Model& m, int mark)
      : canvas_(canvas), m_(m), mark_(mark) {}
  void BeginLine(LineRole role, double, const char*) override {
    platform::Pen pen = canvas_.pen();
    pen.color =
        m_.Colors[role == LineRole::kScale ? 8 : ScreenColorIndex(role)];
    pen.width = role == LineRole::kScale ? 1 : std::clamp(m_.LineWidth, 1, 3);
    pen.mode = platform::PenMode::kCopy;
    pen.style = platform::PenStyle::kSolid;
    canvas_.SetPen(pen);
  }
  void MoveTo(double x, double y) override {
    canvas_.MoveTo(ToDevice(x), ToDevice(y));
  }
  void LineTo(double x, double y) override {
    canvas_.LineTo(ToDevice(x), ToDevice(y));
  }
  void Mark(double x, double y, bool filled) override {
    const platform::Brush brush = canvas_.brush();
    canvas_.SetBrush(
        filled
            ? platform::Brush{platform::BrushStyle::kSolid, platform::kRed}
            : platform::Brush{platform::BrushStyle::kClear, platform::kWhite});
    const int cx = ToDevice(x), cy = ToDevice(y);
    canvas_.Ellipse(cx - mark_, cy - mark_, cx + mark_, cy + mark_);
    canvas_.SetBrush(brush);
  }

 private:
  platform::Canvas& canvas_;
  const model::Model& m_;
  int mark_;
};

// Lines as plot commands, y mirrored into the plot's upward axis.
class PlotLinePen : public PenSink {
 public:
  PlotLinePen(output::PlotFile& plot, double height, double mark)
      : plot_(plot), lines_(plot), height_(height), mark_(mark) {}
  ~PlotLinePen() override { lines_.Flush(); }
  void BeginLine(LineRole role, double, const char*) override {
    lines_.Flush();
    WritePlot(plot_,
              output::PlotPen(role == LineRole::kScale ? 9 : PlotPen(role)));
  }
  void MoveTo(double x, double y) override { lines_.MoveTo({x, height_ - y}); }
  void LineTo(double x, double y) override { lines_.LineTo({x, height_ - y}); }
  void Mark(double x, double y, bool filled) override {
    lines_.Flush();
    const output::PlotPoint c{x, height_ - y};
    WritePlot(plot_, filled ? output::PlotTwoCircles(c, mark_, mark_ / 2)
                            : output::PlotCircle(c, mark_));
  }
  void Flush() { lines_.Flush(); }

 private:
  output::PlotFile& plot_;
  output::PlotPolylineWriter lines_;
  double height_;
  double mark_;
};

// Both faces in device units: the first at O, the second beside it.
void TraceFaces(const model::Model& model, const PlanarFrame& frame,
                PenSink& device_pen) {
  const CompressedGeometry g = CompressedGeometryOf(model);
  const double k = frame.units_per_mm;
  ClipPen clipped(device_pen, frame.clip);
  {
    MmToDevicePen mm(clipped, frame.origin, k);
    TraceCompressedFace(g, model, mm, "");
  }
  if (model.options.SecondPlaneEnabled) {
    const CompressedGeometry g2 = CompressedGeometryOf(model, true);
    const Point foot = CompressedSecondPlaneOrigin(model);
    const Point o2{frame.origin.x + foot.x * k, frame.origin.y - foot.y * k};
    MmToDevicePen mm(clipped, o2, k);
    TraceCompressedFace(
        g2, model, mm,
        texts::TextById(kCompressedSecondPlaneText, model.Language));
  }
}

// The world outline in the dial's own map projection (CompressedMapPoint)
// on the first face, in the frame's device units (y down from the top of
// the page or plot frame).
class CompressedOutlineProjection : public outlines::Projection {
 public:
  CompressedOutlineProjection(const model::Model& model,
                              const PlanarFrame& frame)
      : model_(model),
        g_(CompressedGeometryOf(model)),
        origin_(frame.origin),
        k_(frame.units_per_mm) {}
  std::optional<outlines::PagePoint> Project(
      outlines::GeoPoint place) const override {
    // The outline's longitudes count east, the model's west.
    const std::optional<Point> mm =
        CompressedMapPoint(g_, model_, -place.lon, place.lat);
    if (!mm) return std::nullopt;
    return outlines::PagePoint{origin_.x + mm->x * k_, origin_.y - mm->y * k_};
  }

 private:
  const model::Model& model_;
  CompressedGeometry g_;
  Point origin_;
  double k_;
};

outlines::PageRect OutlineWindow(const PlanarFrame& frame) {
  return {frame.clip.left, frame.clip.top, frame.clip.right, frame.clip.bottom};
}

std::string DataLine(const model::Model& model) {
  const CompressedGeometry g = CompressedGeometryOf(model);
  const texts::Language lang = model.Language;
  return texts::TextById(texts::kRodInclinationIs, lang) +
         astro::FormatFixed(4, 2, g.rod_deg) + "\xC2\xB0" +
         texts::TextById(texts::kRingRadiusIs, lang) +
         astro::FormatFixed(4, 2, g.radius_mm) + " mm";
}

// Title, site and data; with marks off the sheet (`whole` false), the
// line that says the construction is fragmentary.
std::vector<std::string> TextBlock(const model::Model& model, bool whole) {
  const texts::Language lang = model.Language;
  const auto& p = model.parameters;
  std::vector<std::string> lines = {
      texts::TextById(texts::kCompressedDialTitle, lang),
      "Latitude = " + astro::FormatFixed(6, 2, p.Latitude) +
          " deg , Longitude = " + astro::FormatFixed(6, 2, p.Longitude) +
          " deg ",
      DataLine(model)};
  if (!whole)
    lines.push_back(texts::TextById(texts::kFragmentaryConstruction, lang));
  return lines;
}

}  // namespace

bool DrawCompressedDial(platform::Canvas& canvas, model::Model& model,
                        const DrawTarget& target, platform::Ui& ui) {
  if (target.width < 1 || target.height < 1) return false;
  if (!CompressedAllowed(model, ui)) return false;
  bool whole = true;
  const PlanarFrame frame =
      CompressedFrameOf(model, FrameTargetOf(target), &whole);
  if (!frame.valid) return false;
  model.window.Zoom = frame.zoom;
  const Rect& r = frame.clip;
  canvas.SetPen({platform::kBlack, 1, platform::PenMode::kCopy,
                 platform::PenStyle::kSolid});
  canvas.SetBrush({platform::BrushStyle::kClear, platform::kWhite});
  canvas.Rectangle(ToDevice(r.left), ToDevice(r.top), ToDevice(r.right),
                   ToDevice(r.bottom));
  const int mark = target.screen ? 3 : 6;
  CanvasLinePen pen(canvas, model, mark);
  TraceFaces(model, frame, pen);
  // The foot O as a cross, and the second plane's foot beside it (where
  // its rod stands).
  const int a = target.screen ? 5 : 30;
  canvas.SetPen({model.Colors[3], 1, platform::PenMode::kCopy,
                 platform::PenStyle::kSolid});
  const auto cross = [&](Point at) {
    const int ox = ToDevice(at.x), oy = ToDevice(at.y);
    canvas.MoveTo(ox - a, oy);
    canvas.LineTo(ox + a, oy);
    canvas.MoveTo(ox, oy - a);
    canvas.LineTo(ox, oy + a);
  };
  cross(frame.origin);
  if (model.options.SecondPlaneEnabled) {
    const Point foot = CompressedSecondPlaneOrigin(model);
    const double k = frame.units_per_mm;
    cross({frame.origin.x + foot.x * k, frame.origin.y - foot.y * k});
  }
  // The hour numbers and dates, then the text block at the label box.
  platform::Font font = canvas.font();
  font.name = "Arial";
  font.color = model.Colors[2];
  font.height = target.screen ? std::max(8, target.width / 110) : 30;
  canvas.SetFont(font);
  for (const Label& l : DeviceLabels(model, frame))
    canvas.Text(ToDevice(l.mm.x - 0.3 * font.height * l.text.size()),
                ToDevice(l.mm.y - 0.5 * font.height), l.text);
  font.color = model.Colors[3];
  font.height = target.screen ? std::max(8, target.width / 90) : 35;
  canvas.SetFont(font);
  int y = ToDevice(frame.label_box.y) + font.height;
  for (const std::string& line : TextBlock(model, whole)) {
    canvas.Text(ToDevice(frame.label_box.x), y, line);
    y += font.height * 6 / 5;
  }
  if (!target.outlines.empty()) {
    const CompressedOutlineProjection projection(model, frame);
    outlines::DrawOutlineOverlay(canvas, target.outlines, model.Colors,
                                 projection, OutlineWindow(frame),
                                 std::clamp(model.LineWidth, 1, 3));
  }
  return true;
}

bool PlotCompressedDial(output::PlotFile& plot, model::Model& model,
                        platform::Ui& ui, const PlotRequest& request) {
  const int f =
      output::ResolutionMultiplier(request.mode, kCompressedFineResolution);
  const std::string size = output::FormatPlotFixed(4, 2, 0.2 * f) + "," +
                           output::FormatPlotFixed(4, 2, 0.3 * f);
  WritePlot(plot, output::FrameStartWithCharSize(output::kStandardPlotFrame, f,
                                                 size));
  if (!CompressedAllowed(model, ui)) {
    WritePlot(plot, output::kPlotEnd);
    return false;
  }
  bool whole = true;
  const PlanarFrame frame =
      CompressedFrameOf(model, PlotFrameTarget(f, request.origin_mm), &whole);
  model.window.Zoom = frame.zoom;
  const double k = frame.units_per_mm;
  if (request.coordinates != nullptr) {
    request.coordinates->SetFrame(frame.origin, k);
    std::string header;
    for (const std::string& line : TextBlock(model, whole))
      header += line + "\r\n";
    if (model.options.SecondPlaneEnabled) {
      const texts::Language lang = model.Language;
      const Point foot = CompressedSecondPlaneOrigin(model);
      header += texts::TextById(texts::kSecondPlaneFootAtX, lang) +
                astro::FormatFixed(4, 2, foot.x) +
                texts::TextById(texts::kMmYIs, lang) +
                astro::FormatFixed(4, 2, foot.y) +
                texts::TextById(texts::kMmDeclinationIs, lang) +
                astro::FormatFixed(4, 2, model.parameters.WallDeclination2) +
                "\xC2\xB0" + texts::TextById(texts::kRingRadiusIs, lang) +
                astro::FormatFixed(
                    4, 2, CompressedGeometryOf(model, true).radius_mm) +
                " mm\r\n";
    }
    request.coordinates->SetHeader(header);
  }
  const int lw = std::clamp(request.line_width, 1, 3);
  if (lw != 1) WritePlot(plot, output::PlotPenWidth((lw - 1) * f));
  {
    PlotLinePen pen(plot, frame.clip.bottom, 0.6 * k);
    std::optional<TeePen> tee;
    PenSink* out = &pen;
    if (request.coordinates != nullptr) {
      tee.emplace(pen, *request.coordinates);
      out = &*tee;
    }
    TraceFaces(model, frame, *out);
    pen.Flush();
  }
  if (lw != 1) WritePlot(plot, output::PlotPenWidth(0));
  if (!request.outlines.empty()) {
    const CompressedOutlineProjection projection(model, frame);
    outlines::WriteOutlineOverlay(plot, request.outlines, projection,
                                  OutlineWindow(frame), frame.clip.bottom);
  }
  // The foot O and the text block.
  const double q = 1.5 * k;
  std::string text =
      output::PlotWindowWithPen(frame.clip.right, frame.clip.bottom, 4);
  const auto cross = [&](Point o) {
    text += output::PlotPolyline({{o.x - q, o.y}, {o.x + q, o.y}}) +
            output::PlotPolyline({{o.x, o.y - q}, {o.x, o.y + q}});
  };
  cross(frame.plot_origin);
  if (model.options.SecondPlaneEnabled) {
    const Point foot = CompressedSecondPlaneOrigin(model);
    cross({frame.plot_origin.x + foot.x * k, frame.plot_origin.y + foot.y * k});
  }
  // The dates beside the date scale stand 2.5 mm apart: characters 2.4 mm
  // high, 1.5 mm wide, as the labels are centred for.
  text += output::PlotCharSize(0.15 * f, 0.24 * f);
  for (const Label& l : DeviceLabels(model, frame))
    text += output::PlotLabel(
        l.mm.x - (1.125 * static_cast<double>(l.text.size()) - 0.375) * k,
        frame.clip.bottom - l.mm.y - 1.2 * k, l.text);
  text += output::PlotCharSize(0.2 * f, 0.3 * f);
  double y = frame.plot_label_box.y - 5 * k;
  for (const std::string& line : TextBlock(model, whole)) {
    text += output::PlotLabel(frame.plot_label_box.x, std::max(y, 0.0), line);
    y -= 5 * k;
  }
  WritePlot(plot, text);
  WritePlot(plot, output::kPlotEnd);
  return true;
}

}  // namespace lumtar::dials
