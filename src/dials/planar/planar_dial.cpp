#include "dials/planar/planar_dial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "astro/format.h"
#include "dials/kit/pen_filters.h"
#include "dials/kit/pen_recording.h"
#include "dials/kit/second_thread.h"
#include "dials/planar/planar_outline.h"
#include "dials/planar/planar_style.h"
#include "output/markers.h"
#include "output/page_model.h"
#include "platform/silent_ui.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using platform::Brush;
using platform::BrushStyle;
using platform::Canvas;
using platform::Color;
using platform::Pen;
using platform::PenStyle;

namespace {

constexpr Color kSilver = 0xC0C0C0;
constexpr Color kMaroon = 0x000080;

// Screen fonts are given in points; the image has 96 pixels per inch.
int PointsToPixels(double points) {
  return std::max(1, static_cast<int>(std::lround(points * 96 / 72)));
}

// Draws the traced lines on a canvas: the colour by role, the line width
// of the palette, analemma marks as small red circles.
class CanvasPen : public PenSink {
 public:
  CanvasPen(Canvas& canvas, const model::ColorTable& colors, int width,
            int mark_radius)
      : canvas_(canvas),
        colors_(colors),
        width_(width),
        mark_radius_(mark_radius) {}

  void BeginLine(LineRole role, double, const char*) override {
    Pen pen = canvas_.pen();
    pen.color = role == LineRole::kPoleTriangle
                    ? platform::kRed
                    : colors_[ScreenColorIndex(role)];
    pen.width = width_;
    pen.style = PenStyle::kSolid;
    canvas_.SetPen(pen);
    color_ = pen.color;
  }
  void MoveTo(double x, double y) override {
    canvas_.MoveTo(ToDevice(x), ToDevice(y));
  }
  void LineTo(double x, double y) override {
    canvas_.LineTo(ToDevice(x), ToDevice(y));
  }
  void Mark(double x, double y, bool filled) override {
    const Brush brush = canvas_.brush();
    const Pen pen = canvas_.pen();
    canvas_.SetPen(
        {platform::kRed, 1, platform::PenMode::kCopy, PenStyle::kSolid});
    canvas_.SetBrush(filled ? Brush{BrushStyle::kSolid, platform::kRed}
                            : Brush{BrushStyle::kClear, platform::kWhite});
    const int cx = ToDevice(x), cy = ToDevice(y), r = mark_radius_;
    canvas_.Ellipse(cx - r, cy - r, cx + r, cy + r);
    canvas_.SetBrush(brush);
    canvas_.SetPen(pen);
  }
  Color color() const { return color_; }

 private:
  Canvas& canvas_;
  const model::ColorTable& colors_;
  int width_;
  int mark_radius_;
  Color color_ = platform::kBlack;
};

// Messages kept to be shown later, in their order, by the drawing thread:
// the families answer none of them (each is a plain notice).
class MessageRecording : public platform::SilentUi {
 public:
  platform::Answer Message(platform::Caption caption, std::string_view text,
                           platform::Buttons buttons) override {
    shown_.push_back({caption, std::string(text), buttons});
    return SilentUi::Message(caption, text, buttons);
  }
  void Replay(platform::Ui& ui) const {
    for (const Shown& s : shown_) ui.Message(s.caption, s.text, s.buttons);
  }

 private:
  struct Shown {
    platform::Caption caption;
    std::string text;
    platform::Buttons buttons;
  };
  std::vector<Shown> shown_;
};

// The filters between a family and the canvas: the clip rectangle, and the
// part hidden by what stands on the face.
class FilterChain {
 public:
  FilterChain(PenSink& inner, const Rect& rect,
              const std::function<bool(Point)>& hidden)
      : clip_(inner, rect) {
    if (hidden) hide_.emplace(clip_, hidden);
  }
  PenSink& pen() { return hide_ ? static_cast<PenSink&>(*hide_) : clip_; }

 private:
  ClipPen clip_;
  std::optional<HidePen> hide_;
};

void SetPenColor(Canvas& canvas, Color color, int width) {
  Pen pen = canvas.pen();
  pen.color = color;
  pen.width = width;
  pen.style = PenStyle::kSolid;
  pen.mode = platform::PenMode::kCopy;
  canvas.SetPen(pen);
}

void Line(Canvas& canvas, double x1, double y1, double x2, double y2) {
  canvas.MoveTo(ToDevice(x1), ToDevice(y1));
  canvas.LineTo(ToDevice(x2), ToDevice(y2));
}

void Text(Canvas& canvas, double x, double y, const std::string& text,
          int height, Color color, int weight = platform::kWeightNormal) {
  platform::Font font = canvas.font();
  font.name = "Arial";
  font.height = height;
  font.color = color;
  font.weight = weight;
  font.escapement = 0;
  canvas.SetFont(font);
  canvas.Text(ToDevice(x), ToDevice(y), text);
}

struct Layout {
  bool screen;
  Rect rect;
  double wh, hh;  // half width and height of the rectangle
  double t;       // the text offset
  int title_height, data_height, legend_height;
};

void DrawGrid(Canvas& canvas, const Layout& l, const model::Model& m,
              const PlanarSetup& s, int width) {
  const Rect& r = l.rect;
  const double e = l.screen ? std::round((width - 20) / 160.0) : 10;
  const double step = l.screen
                          ? std::round(10.0 * (width - 20) /
                                       (m.window.PrintLikeScreen ? 280 : 420))
                          : 100;
  SetPenColor(canvas, m.Colors[8], 1);
  const Brush brush = canvas.brush();
  canvas.SetBrush({BrushStyle::kClear, platform::kWhite});
  canvas.Rectangle(ToDevice(s.origin.x - e), ToDevice(s.origin.y - e),
                   ToDevice(s.origin.x + e), ToDevice(s.origin.y + e));
  canvas.SetBrush(brush);
  if (!(step >= 1)) return;
  const auto lines = [&](double o, double lo, double hi, bool vertical) {
    const double k0 = std::ceil((lo - o) / step),
                 k1 = std::floor((hi - o) / step);
    for (double k = k0; k <= k1 && k - k0 < 10000; ++k) {
      const double v = o + k * step;
      if (vertical)
        Line(canvas, v, r.top, v, r.bottom);
      else
        Line(canvas, r.left, v, r.right, v);
    }
  };
  lines(s.origin.x, r.left, r.right, true);
  lines(s.origin.y, r.top, r.bottom, false);
}

void DrawDataBlock(Canvas& canvas, const Layout& l, const model::Model& m,
                   const PlanarSetup& s, Point box,
                   const PlanarFaceStyle& style) {
  const double t = l.t;
  // Centre marks: a square, for plain vertical dials the line through O,
  // and the cross.
  SetPenColor(canvas, m.Colors[8], canvas.pen().width);
  const Brush brush = canvas.brush();
  canvas.SetBrush({BrushStyle::kClear, platform::kWhite});
  const double q = t / 6;
  canvas.Rectangle(ToDevice(s.origin.x - q), ToDevice(s.origin.y - q),
                   ToDevice(s.origin.x + q), ToDevice(s.origin.y + q));
  canvas.SetBrush(brush);
  if (m.DialKind == 'v' && !s.umbrella) {
    SetPenColor(canvas, m.Colors[4], canvas.pen().width);
    Line(canvas, l.rect.left, s.origin.y, l.rect.right, s.origin.y);
  }
  SetPenColor(canvas, m.Colors[3], canvas.pen().width);
  output::CrossMarker(canvas, ToDevice(s.origin.x), ToDevice(s.origin.y),
                      ToDevice(t / 2));

  double y = box.y;
  Text(canvas, box.x, y, style.title.empty() ? PlanarTitle(m) : style.title,
       l.title_height, m.Colors[3]);
  y += 1.2 * l.title_height;
  std::vector<std::string> lines = PlanarDataLines(m);
  lines.insert(lines.end(), style.data_lines.begin(), style.data_lines.end());
  for (const std::string& line : lines) {
    Text(canvas, box.x, y, line, l.data_height, m.Colors[3]);
    y += 1.2 * l.data_height;
  }
}

// Returns the boxes of the numbers drawn (device units).
std::vector<Rect> DrawHourNumbers(Canvas& canvas, const Layout& l,
                                  const model::Model& m, const PlanarSetup& s,
                                  bool mean_hours) {
  std::vector<Rect> boxes;
  if (!m.options.ShowHourLines && !m.options.ShowMeanHourLines) return boxes;
  const double beyond = l.screen ? 30 : 30 * 2.5;
  for (const HourNumberPlace& p : HourNumberPlaces(s, m, mean_hours)) {
    const std::string text = std::to_string(p.hour);
    // The number is centred 30 units beyond the solstice end of its line,
    // or before the border where the line leaves the page.
    const double d = p.cut ? -beyond : beyond;
    const double cx = p.solstice.x + d * p.direction.x;
    const double cy = p.solstice.y + d * p.direction.y;
    const double w = 0.55 * l.data_height * static_cast<double>(text.size());
    Text(canvas, cx - w / 2, cy - l.data_height / 2.0, text,
         l.data_height * 5 / 4, m.Colors[2]);
    boxes.push_back({cx - w / 2, cy - l.data_height / 2.0, cx + w / 2,
                     cy - l.data_height / 2.0 + l.data_height * 5 / 4.0});
  }
  return boxes;
}

void DrawLegend(Canvas& canvas, const Layout& l, const model::Model& m) {
  const texts::Language lang = m.Language;
  std::string text;
  if (m.options.ShowHourLines) {
    text =
        std::string(texts::RawText(texts::kStraightHourLinesShow, lang)) +
        std::string(texts::RawText(m.options.ApparentAtSite
                                       ? texts::kLocalApparentTime
                                       : texts::kApparentTimeAtZoneMeridianWord,
                                   lang));
  } else {
    text = std::string(texts::RawText(texts::kFigureEightLinesShow, lang)) +
           std::string(texts::RawText(m.options.ApparentAtSite
                                          ? texts::kLocalMeanTime
                                          : texts::kCivilTime,
                                      lang));
  }
  Text(canvas, l.rect.left + 0.73 * l.t, l.rect.top + 4, text, l.legend_height,
       m.Colors[3]);
}

void DrawGnomonLegend(Canvas& canvas, Layout& l, const model::Model& m,
                      const PlanarConstruction& c) {
  const double g = c.setup.G;
  const double b = l.rect.bottom;
  if (l.screen) l.t /= 2;
  const double t = l.t;
  const double tick = l.screen ? 5 : 50;
  SetPenColor(canvas, m.Colors[3], canvas.pen().width);
  canvas.MoveTo(ToDevice(t + tick), ToDevice(b - t - g));
  canvas.LineTo(ToDevice(t), ToDevice(b - t - g));
  canvas.LineTo(ToDevice(t), ToDevice(b - t));
  canvas.LineTo(ToDevice(t + g), ToDevice(b - t));
  canvas.LineTo(ToDevice(t + g), ToDevice(b - t - tick));
  const std::string text =
      texts::TextById(texts::kGnomonHeightLabel, m.Language) +
      " (=" + astro::FormatFixed(6, 2, c.gnomon_mm) + ")";
  Text(canvas, t, b - t + 2, text, l.screen ? l.data_height : 35, m.Colors[3]);
  if (l.screen) l.t *= 2;
}

void DrawStyle(Canvas& canvas, const Layout& l, const model::Model& m,
               const PlanarConstruction& c, platform::Ui& ui,
               const std::vector<Rect>& numbers) {
  const PlanarSetup& s = c.setup;
  if (s.umbrella) return;
  const double k = l.screen ? 1 : 3;  // marks of the printer in 0.1 mm
  CanvasPen pen(canvas, m.Colors, canvas.pen().width, 1);
  ClipPen clipped(pen, l.rect);
  TracePlanarFamily(PlanarFamily::kPoleTriangle, c, m, clipped, ui);
  const Point f = FootPoint(s);
  // The substyle from O to the foot point, cut at the rectangle.
  // Dashed as in the plot: dashes and gaps of 2 mm on paper (the plot's
  // DASHED line type), 6 pixels on the screen.
  pen.BeginLine(LineRole::kPoleTriangle, 0, "substyle");
  if (const auto part = ClipSegment(s.origin, f, l.rect)) {
    const auto [a, b] = *part;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double dash = l.screen ? 6 : 20;
    for (double t = 0; t < length; t += 2 * dash) {
      const double e = std::min(t + dash, length);
      pen.MoveTo(a.x + (b.x - a.x) * t / length,
                 a.y + (b.y - a.y) * t / length);
      pen.LineTo(a.x + (b.x - a.x) * e / length,
                 a.y + (b.y - a.y) * e / length);
    }
  }
  const bool bold = m.options.ShowPoleTriangle;
  const int weight = bold ? platform::kWeightBold : platform::kWeightNormal;
  // "P" right of O, or left of it where an hour number stands there (the
  // noon number of a dial whose noon line ends at O).
  const double p_width = 0.7 * l.data_height;
  double p_x = s.origin.x + 10 * k;
  const auto covers = [&](double x) {
    return std::any_of(numbers.begin(), numbers.end(), [&](const Rect& b) {
      return x < b.right && b.left < x + p_width && s.origin.y < b.bottom &&
             b.top < s.origin.y + l.data_height;
    });
  };
  if (covers(p_x) && !covers(s.origin.x - 10 * k - p_width))
    p_x = s.origin.x - 10 * k - p_width;
  Text(canvas, p_x, s.origin.y, "P", l.data_height, platform::kRed, weight);
  const Rect& r = l.rect;
  if (f.x >= r.left && f.x <= r.right && f.y >= r.top && f.y <= r.bottom) {
    Text(canvas, f.x + 7 * k, f.y + 4 * k, "S", l.data_height, platform::kRed,
         weight);
    const Brush brush = canvas.brush();
    canvas.SetBrush({BrushStyle::kClear, platform::kWhite});
    const int cx = ToDevice(f.x), cy = ToDevice(f.y);
    const int rad = ToDevice(4 * k);
    canvas.Ellipse(cx - rad, cy - rad, cx + rad, cy + rad);
    canvas.SetBrush(brush);
    output::CrossMarker(canvas, cx, cy, ToDevice(6 * k));
  }
}

// The margins around the drawing area: on the screen white masks over
// what ran past it; on paper (the printer, SVG, PDF, PNG), where the lines
// are cut at the area, only its grey border, so that a file holds nothing
// white that a laser job mapped by colour would process.
void DrawMargins(Canvas& canvas, const Layout& l, int width, int height) {
  const Rect& r = l.rect;
  const Pen pen = canvas.pen();
  const Brush brush = canvas.brush();
  const int left = ToDevice(r.left), top = ToDevice(r.top);
  const int right = ToDevice(r.right), bottom = ToDevice(r.bottom);
  if (l.screen) {
    canvas.SetPen(
        {platform::kWhite, 1, platform::PenMode::kCopy, PenStyle::kNone});
    canvas.SetBrush({BrushStyle::kSolid, platform::kWhite});
    if (top > 0) canvas.Rectangle(0, 0, width, top);
    if (bottom < height) canvas.Rectangle(0, bottom, width, height);
    if (left > 0) canvas.Rectangle(0, top, left, bottom);
    if (right < width) canvas.Rectangle(right, top, width, bottom);
  }
  canvas.SetPen({kSilver, 1, platform::PenMode::kCopy, PenStyle::kSolid});
  canvas.SetBrush({BrushStyle::kClear, platform::kWhite});
  canvas.Rectangle(left, top, right, bottom);
  canvas.SetBrush(brush);
  canvas.SetPen(pen);
}

}  // namespace

bool DrawPlanarDial(Canvas& canvas, model::Model& model,
                    const DrawTarget& target, platform::Ui& ui) {
  return DrawPlanarDial(canvas, model, target, ui, PlanarFaceStyle{});
}

bool DrawPlanarDial(Canvas& canvas, model::Model& model,
                    const DrawTarget& target, platform::Ui& ui,
                    const PlanarFaceStyle& style) {
  return DrawPlanarDial(canvas, model, target, ui, style, true);
}

namespace {

Layout LayoutOf(const DrawTarget& target, const PlanarFrame& frame,
                const model::Model& model) {
  Layout l;
  l.screen = target.screen;
  l.rect = frame.clip;
  l.wh = (l.rect.right - l.rect.left) / 2;
  l.hh = (l.rect.bottom - l.rect.top) / 2;
  l.t = l.screen ? std::round(l.wh / (model.window.PrintLikeScreen ? 14 : 21))
                 : l.rect.left + 35;
  l.title_height =
      l.screen ? PointsToPixels(model.window.LargeLabels ? 16 : 12) : 60;
  l.data_height = l.screen ? PointsToPixels(8) : 30;
  l.legend_height =
      l.screen ? PointsToPixels(model.window.SmallLegend ? 7 : 8) : 35;
  return l;
}

// The frame of the drawing area, and the grid when it is asked for.
void DrawFrame(Canvas& canvas, const Layout& l, const model::Model& m,
               const PlanarSetup& s, int width) {
  platform::Font font = canvas.font();
  font.name = "Arial";
  font.color = m.Colors[3];
  canvas.SetFont(font);
  if (l.screen) {
    // Clears what an earlier, wider drawing left beside the frame.
    SetPenColor(canvas, platform::kWhite, 1);
    Line(canvas, l.rect.right + 1, l.rect.top, l.rect.right + 1, l.rect.bottom);
  }
  SetPenColor(canvas, platform::kBlack, 1);
  canvas.SetBrush({BrushStyle::kClear, platform::kWhite});
  canvas.Rectangle(ToDevice(l.rect.left), ToDevice(l.rect.top),
                   ToDevice(l.rect.right), ToDevice(l.rect.bottom));
  if (m.window.DrawGrid) DrawGrid(canvas, l, m, s, width);
}

// The numbers of the Babylonian and Italian hours: Italian ones a tenth of
// a text height below their point, Babylonian ones 1.1 text heights above.
void DrawHourSystemNumbers(Canvas& canvas, const Layout& l,
                           const model::Model& m,
                           const std::vector<HourLabelPoint>& labels) {
  for (const HourLabelPoint& p : labels) {
    const double h = l.data_height;
    const double y = p.italian ? p.at.y + 0.1 * h : p.at.y - 1.1 * h;
    Text(canvas, p.at.x, y, std::to_string(p.hour), l.data_height,
         m.Colors[p.italian ? 5 : 6]);
  }
}

// The line families from the hour lines on, in drawing order. They are
// independent of each other and of the canvas. With `parallel` a second
// thread traces the hour lines (apparent time, to the foot point, mean
// time, the analemma, which share their samples), then the altitude lines,
// while the drawing thread draws the rest of the face, traces the temporal,
// Babylonian and Italian hours and then draws the hour lines as they come:
// about half of the work each, the drawing thread's half including every
// call on the canvas. Each family is recorded behind its own filters and
// drawn in its place of the order: the canvas gets the same calls as from
// the families one after the other, and the messages come in the same
// order.
class PlanarFamilies {
 public:
  // `filtered` draws through the face's filters, `pen` straight onto the
  // canvas (what is recorded has passed filters of its own).
  PlanarFamilies(const PlanarConstruction& c, const model::Model& m,
                 const Layout& l, const PlanarFaceStyle& style,
                 PenSink& filtered, PenSink& pen, platform::Ui& ui,
                 bool parallel)
      : c_(c),
        m_(m),
        l_(l),
        style_(style),
        filtered_(filtered),
        pen_(pen),
        ui_(ui) {
    if (parallel && kSecondThread) Start();
  }

  // The hour lines, the temporal hours and the Babylonian and Italian
  // hours; the points where the latter's numbers go.
  std::vector<HourLabelPoint> DrawHourFamilies() {
    if (!second_.valid()) {
      for (PlanarFamily family :
           {PlanarFamily::kApparentHours, PlanarFamily::kFootPointLines,
            PlanarFamily::kMeanHours, PlanarFamily::kAnalemma,
            PlanarFamily::kTemporalHours})
        TracePlanarFamily(family, c_, m_, filtered_, ui_);
      return TracePlanarFamily(PlanarFamily::kBabylonianItalian, c_, m_,
                               filtered_, ui_);
    }
    Record(temporal_, PlanarFamily::kTemporalHours, temporal_messages_);
    std::vector<HourLabelPoint> labels =
        Record(babylonian_italian_, PlanarFamily::kBabylonianItalian,
               babylonian_italian_messages_);
    hour_lines_.ReplayFollowing(pen_);
    hours_ready_.get();
    hour_messages_.Replay(ui_);
    temporal_messages_.Replay(ui_);
    babylonian_italian_messages_.Replay(ui_);
    temporal_.Replay(pen_);
    babylonian_italian_.Replay(pen_);
    return labels;
  }

  void DrawAltitudeLines() {
    if (!second_.valid()) {
      TracePlanarFamily(PlanarFamily::kAltitudeLines, c_, m_, filtered_, ui_);
      return;
    }
    second_.get();
    altitude_messages_.Replay(ui_);
    altitude_.Replay(pen_);
  }

 private:
  void Start() {
    try {
      second_ = std::async(std::launch::async, [this] {
        try {
          FilterChain chain(hour_lines_, l_.rect, style_.hidden);
          for (PlanarFamily family :
               {PlanarFamily::kApparentHours, PlanarFamily::kFootPointLines,
                PlanarFamily::kMeanHours, PlanarFamily::kAnalemma})
            TracePlanarFamily(family, c_, m_, chain.pen(), hour_messages_);
        } catch (...) {
          hour_lines_.Finish();
          hours_traced_.set_exception(std::current_exception());
          throw;
        }
        hour_lines_.Finish();
        hours_traced_.set_value();
        Record(altitude_, PlanarFamily::kAltitudeLines, altitude_messages_);
      });
    } catch (const std::system_error&) {
      // No second thread to be had: the families one after the other.
    }
  }

  std::vector<HourLabelPoint> Record(PenRecording& into, PlanarFamily family,
                                     platform::Ui& to) {
    FilterChain chain(into, l_.rect, style_.hidden);
    return TracePlanarFamily(family, c_, m_, chain.pen(), to);
  }

  const PlanarConstruction& c_;
  const model::Model& m_;
  const Layout& l_;
  const PlanarFaceStyle& style_;
  PenSink& filtered_;
  PenSink& pen_;
  platform::Ui& ui_;
  PenRecording hour_lines_, temporal_, babylonian_italian_, altitude_;
  MessageRecording hour_messages_, temporal_messages_,
      babylonian_italian_messages_, altitude_messages_;
  std::promise<void> hours_traced_;
  std::future<void> hours_ready_ = hours_traced_.get_future();
  // Last: its end waits for the second thread before the rest goes.
  std::future<void> second_;
};

}  // namespace

bool DrawPlanarDial(Canvas& canvas, model::Model& model,
                    const DrawTarget& target, platform::Ui& ui,
                    const PlanarFaceStyle& style, bool parallel) {
  const int width = target.width, height = target.height;
  if (width < 1 || height < 1) return false;
  if (!UmbrellaDialAllowed(model, ui)) return false;

  const PlanarFrame frame = PlanarFrameFor(model, FrameTargetOf(target));
  if (!frame.valid) return false;
  Layout l = LayoutOf(target, frame, model);
  PlanarConstruction c = PreparePlanarConstruction(model, frame);
  c.setup.hidden = style.hidden;
  const PlanarSetup& s = c.setup;
  const model::Model& m = model;
  DrawFrame(canvas, l, m, s, width);

  const int line_width = std::clamp(m.LineWidth, 1, 3);
  SetPenColor(canvas, m.Colors[4], line_width);
  CanvasPen pen(canvas, m.Colors, line_width, l.screen ? 2 : 6);
  FilterChain filters(pen, l.rect, style.hidden);
  PlanarFamilies families(c, m, l, style, filters.pen(), pen, ui, parallel);
  const auto trace = [&](PlanarFamily family) {
    TracePlanarFamily(family, c, m, filters.pen(), ui);
  };
  trace(PlanarFamily::kHorizon);
  DrawDataBlock(canvas, l, m, s, frame.label_box, style);
  const std::vector<Rect> numbers =
      DrawHourNumbers(canvas, l, m, s, style.mean_hour_numbers);
  DrawLegend(canvas, l, m);
  trace(PlanarFamily::kSunshine);
  trace(PlanarFamily::kDeclination);
  DrawGnomonLegend(canvas, l, m, c);
  if (m.options.ShowTemporalHours && m.options.ExtendTemporalHours &&
      model.parameters.Latitude < 0 && l.screen) {
    Text(canvas, 2 * l.t, l.t,
         std::string(texts::RawText(texts::kExtendedTemporalHoursNotForSouth,
                                    m.Language)),
         l.data_height * 3 / 2, platform::kRed);
  }
  DrawHourSystemNumbers(canvas, l, m, families.DrawHourFamilies());
  families.DrawAltitudeLines();
  DrawStyle(canvas, l, m, c, ui, numbers);
  DrawPlanarOutlines(canvas, m, s, target.outlines);
  DrawMargins(canvas, l, width, height);
  Text(canvas, 1.3 * l.wh, l.rect.bottom - 1.6 * l.data_height,
       c.table.sunshine_text, l.data_height, kMaroon, platform::kWeightBold);
  return true;
}

}  // namespace lumtar::dials
