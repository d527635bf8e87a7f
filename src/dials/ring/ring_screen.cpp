// The screen and printer drawer of the ring dial.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "dials/kit/pen_recording.h"
#include "dials/kit/second_thread.h"
#include "dials/ring/ring_dial.h"
#include "dials/ring/ring_lines.h"
#include "output/page_model.h"
#include "output/svg_canvas.h"
#include "texts/months.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using platform::Canvas;
using platform::Color;

namespace {

constexpr Color kNavy = 0x800000;
constexpr Color kGrey = 0x808080;  // red 128, green 128, blue 128

void SetPen(Canvas& c, Color color, int width) {
  c.SetPen(
      {color, width, platform::PenMode::kCopy, platform::PenStyle::kSolid});
}

// Text with its top-left corner at device (x, y), `size` label heights.
void Label(Canvas& c, const RingSheet& s, double x, double y,
           const std::string& text, Color color, double size = 1,
           int escapement = 0, int weight = platform::kWeightNormal,
           const char* face = "Arial") {
  platform::Font f = c.font();
  f.name = face;
  f.height = std::max(1, ToDevice(size * s.text_mm * s.unit));
  f.color = color;
  f.weight = weight;
  f.escapement = escapement;
  c.SetFont(f);
  c.Text(ToDevice(x), ToDevice(y), text);
}

// Draws traced line work (frame mm) in one colour and width; marks are
// small circles.
class SheetPen : public PenSink {
 public:
  SheetPen(Canvas& c, const RingSheet& s, double dy = 0)
      : c_(c), s_(s), dy_(dy) {}
  void Use(Color color, int width) { SetPen(c_, color, width); }
  void BeginLine(LineRole, double, const char*) override {}
  void MoveTo(double x, double y) override {
    c_.MoveTo(ToDevice(s_.X(x)), ToDevice(s_.Y(y + dy_)));
  }
  void LineTo(double x, double y) override {
    c_.LineTo(ToDevice(s_.X(x)), ToDevice(s_.Y(y + dy_)));
  }
  void Mark(double x, double y, bool) override {
    const int r = s_.screen ? 2 : 5;
    const int cx = ToDevice(s_.X(x)), cy = ToDevice(s_.Y(y + dy_));
    const platform::Brush b = c_.brush();
    c_.SetBrush({platform::BrushStyle::kClear, platform::kWhite});
    c_.Ellipse(cx - r, cy - r, cx + r, cy + r);
    c_.SetBrush(b);
  }
  void BeginCutOutline() override { cut_.emplace(c_); }
  void EndCutOutline() override { cut_.reset(); }

 private:
  Canvas& c_;
  const RingSheet& s_;
  double dy_;
  // The group of the outline to cut while one is drawn.
  std::optional<output::CutOutlineGroup> cut_;
};

// Frame, date and pin-hole lines, each in the colour of its role.
class RoleColourPen : public PenSink {
 public:
  RoleColourPen(SheetPen& pen, const model::Model& m, int year)
      : pen_(pen), m_(m), zodiac_(astro::ZodiacDeclinations(year)) {}
  void BeginLine(LineRole role, double value, const char* label) override {
    const bool sign = role == LineRole::kDeclination &&
                      IsZodiacSignDeclination(zodiac_, value);
    pen_.Use(m_.Colors[RingColour(role, sign)], 1);
    pen_.BeginLine(role, value, label);
  }
  void MoveTo(double x, double y) override { pen_.MoveTo(x, y); }
  void LineTo(double x, double y) override { pen_.LineTo(x, y); }
  void Mark(double x, double y, bool f) override { pen_.Mark(x, y, f); }
  void BeginCutOutline() override { pen_.BeginCutOutline(); }
  void EndCutOutline() override { pen_.EndCutOutline(); }

 private:
  SheetPen& pen_;
  const model::Model& m_;
  astro::ZodiacTable zodiac_;
};

// Where the hour number of a line stands across its band.
double LabelDeclination(const RingBand& b, const RingLine& l) {
  const bool system =
      l.system == RingHours::kBabylonian || l.system == RingHours::kItalian;
  switch (b.kind) {
    case RingBandKind::kSummer:
      return b.NumberDeclination(system ? 5 : 11);
    case RingBandKind::kWinter:
      return b.NumberDeclination(system ? -16 : -8);
    case RingBandKind::kSingle:
      break;
  }
  const bool afternoon = l.system == RingHours::kClock      ? l.value > 12
                         : l.system == RingHours::kTemporal ? l.value > 6
                                                            : false;
  return (afternoon ? -1 : 1) * (system ? 17 : 11);
}

void DrawRefusal(Canvas& c, const RingSheet& s, const model::Model& m,
                 const std::string& line1, const std::string& line2) {
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  const double h = s.screen ? 30.0 / s.unit / s.text_mm : 1.5;
  const double x = s.margin + 10 * s.unit, y = s.margin + 10 * s.unit;
  Label(c, s, x, y, text(texts::kRingDialTitle), kNavy, h * 1.2, 0,
        platform::kWeightNormal, "Times New Roman");
  Label(c, s, x, y + 2.5 * h * s.text_mm * s.unit, line1, kNavy, h, 0,
        platform::kWeightNormal, "Times New Roman");
  if (!line2.empty())
    Label(c, s, x, y + 4 * h * s.text_mm * s.unit, line2, kNavy, h, 0,
          platform::kWeightNormal, "Times New Roman");
}

}  // namespace

RingSheet MakeRingSheet(const model::Model& m, const DrawTarget& t,
                        const RingGeometry& g) {
  RingSheet s;
  s.screen = t.screen;
  if (t.screen) {
    double u = t.width / 295.0;
    if (t.width > 1.414 * t.height) u = 1.41 * t.height / 295.0;
    s.unit = std::max(u, 1e-3);
    const double px = (m.window.LargeLabels ? 10.0 : 8.0) * 96 / 72;
    s.text_mm = std::max(px / s.unit, 1.5);
  } else {
    s.margin = output::kPrinterMargin;
    s.unit = output::kPrinterUnitsPerMm;
    s.text_mm = 3;
  }
  s.page_width_mm = std::max(0.0, (t.width - 2 * s.margin) / s.unit);
  s.page_height_mm = std::max(0.0, (t.height - 2 * s.margin) / s.unit);
  // Along the page: the half inner circumference. Down the page: six
  // text lines of title and data above the bands, the bands (and the
  // movable pin hole's strip as tall again below them, five text lines
  // lower), and the half circumference's line and label below.
  const double length = g.Length();
  const double depth = (g.movable ? 2 : 1) * g.Bottom();
  const double text_lines = (g.movable ? 12 : 9) * s.text_mm;
  const double room_down = s.page_height_mm - text_lines;
  s.fits = length <= 0.98 * s.page_width_mm && depth <= room_down;
  if (!s.fits && length > 0 && depth > 0)
    s.scale = std::max(0.0, std::min(0.95 * s.page_width_mm / length,
                                     0.98 * room_down / depth));
  s.ox = s.margin + 0.025 * s.page_width_mm * s.unit;
  s.oy = s.margin + 6 * s.text_mm * s.unit;
  return s;
}

namespace {

// The notes "on the opposite ring part" beside the other band's pin holes.
void DrawOppositePartNotes(Canvas& canvas, const RingSheet& s,
                           const model::Model& m, const RingGeometry& g) {
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  const double t = s.text_mm * s.unit;  // label height, device units
  const double length = g.Length();
  if (g.bands.size() == 2) {
    const double ys = g.bands[0].Y(-g.bands[1].hole_declination);
    const double yw = g.bands[1].Y(-g.bands[0].hole_declination);
    for (double y : {ys, yw})
      Label(canvas, s, s.X(0.01 * length), s.Y(y) - 1.1 * t,
            text(texts::kOnOppositeRingPart), m.Colors[0], 0.9);
  }
}

// One hour line of a band, in drawing order.
struct RingLineWork {
  const RingBand* band;
  const RingLine* line;
};

// Hour lines: uncorrected in the hour colour, corrected in the hour
// colour (correction 1) or as grey twins (correction 2), each full hour
// with its number.
class RingHourLines {
 public:
  RingHourLines(Canvas& canvas, SheetPen& sheet_pen, const RingSheet& s,
                const model::Model& m, const RingGeometry& g,
                const std::vector<RingLine>& lines, bool printer)
      : canvas_(canvas),
        pen_(sheet_pen),
        s_(s),
        m_(m),
        g_(g),
        printer_(printer) {
    for (const RingBand& band : g.bands)
      for (const RingLine& l : lines) work_.push_back({&band, &l});
  }

  void Draw(bool parallel) {
    // The lines are independent of each other: with `parallel` a second
    // thread traces the second half of them into a recording while this
    // one draws the first half, then draws the recording as it comes, each
    // line's pen set and number written in its place.
    const std::size_t split =
        parallel && kSecondThread ? work_.size() / 2 : work_.size();
    PenRecording recorded;
    std::vector<RingTrace> labels(work_.size());
    std::future<void> second;
    if (split < work_.size()) {
      try {
        second = std::async(std::launch::async, [&] {
          try {
            Trace(split, work_.size(), recorded, labels);
          } catch (...) {
            recorded.Finish();
            throw;
          }
          recorded.Finish();
        });
      } catch (const std::system_error&) {
        // No second thread to be had: the second half traced here first.
        Trace(split, work_.size(), recorded, labels);
        recorded.Finish();
      }
    }
    {
      // The first half straight onto the canvas, through the same pen that
      // draws the recording.
      FollowPen direct(*this, labels);
      Trace(0, split, direct, labels);
      direct.End();
    }
    if (split < work_.size()) {
      FollowPen follow(*this, labels);
      recorded.ReplayFollowing(follow);
      follow.End();
      if (second.valid()) second.get();
    }
  }

 private:
  // A twin's start in the recording: the work index times two, plus one
  // for the corrected twin.
  static constexpr const char* kTwinStart = "ring twin";

  // Traces work items [from, to) into `pen`, each twin after its start
  // mark, and keeps where each number goes (before the next line's first
  // call, which is where the pen that draws them reads it).
  void Trace(std::size_t from, std::size_t to, PenSink& pen,
             std::vector<RingTrace>& labels) const {
    std::unique_ptr<RingBandSamples> samples;
    for (std::size_t k = from; k < to; ++k) {
      const RingLineWork& w = work_[k];
      if (!samples || &samples->band() != w.band)
        samples = std::make_unique<RingBandSamples>(g_, *w.band);
      const RingLine& l = *w.line;
      const double at = LabelDeclination(*w.band, l);
      RingTrace labelled;
      if (g_.correction != 1) {
        pen.BeginLine(l.role, 2.0 * k, kTwinStart);
        labelled = TraceRingLine(*samples, l, false, at, pen);
      }
      if (g_.correction >= 1) {
        pen.BeginLine(l.role, 2.0 * k + 1, kTwinStart);
        const RingTrace c = TraceRingLine(*samples, l, true, at, pen);
        if (g_.correction == 1) labelled = c;
      }
      // Written before the next line's first call is recorded: the drawing
      // thread reads it once it meets that call, or the recording's end.
      labels[k] = labelled;
    }
  }

  // Draws traced or recorded lines: a twin's start sets its pen, and a
  // line's number follows its last twin.
  class FollowPen : public PenSink {
   public:
    FollowPen(RingHourLines& lines, const std::vector<RingTrace>& labels)
        : lines_(lines), labels_(labels) {}
    void BeginLine(LineRole role, double value, const char* label) override {
      // The recording keeps a copy of each label: the mark is known by its
      // text.
      if (label == nullptr || std::strcmp(label, kTwinStart) != 0) {
        lines_.pen_.BeginLine(role, value, label);
        return;
      }
      const auto code = static_cast<std::size_t>(value);
      const std::size_t k = code / 2;
      if (current_ && *current_ != k) End();
      current_ = k;
      lines_.UsePen(*lines_.work_[k].line, code % 2 == 1);
    }
    void MoveTo(double x, double y) override { lines_.pen_.MoveTo(x, y); }
    void LineTo(double x, double y) override { lines_.pen_.LineTo(x, y); }
    void Mark(double x, double y, bool filled) override {
      lines_.pen_.Mark(x, y, filled);
    }
    // The number of the line drawn last.
    void End() {
      if (!current_) return;
      lines_.Number(*lines_.work_[*current_].line, labels_[*current_]);
      current_.reset();
    }

   private:
    RingHourLines& lines_;
    const std::vector<RingTrace>& labels_;
    std::optional<std::size_t> current_;
  };

  void UsePen(const RingLine& l, bool corrected) {
    const Color colour = m_.Colors[RingColour(l.role)];
    const int width =
        l.full ? (printer_ ? 3 : std::clamp(m_.LineWidth, 1, 3)) : 1;
    pen_.Use(corrected && g_.correction == 2 ? kGrey : colour, width);
  }

  void Number(const RingLine& l, const RingTrace& labelled) {
    if (!l.full || !labelled.label_at) return;
    const double t = s_.text_mm * s_.unit;  // label height, device units
    double x = s_.X(labelled.label.x) - 1.05 * t;
    if (l.system == RingHours::kTemporal)
      x += (l.value < 6 ? 1 : l.value > 6 ? -1 : 0) * 0.6 * t;
    Label(canvas_, s_, x, s_.Y(labelled.label.y), std::to_string(l.full_hour),
          m_.Colors[RingColour(l.role)], 1, 900);
  }

  Canvas& canvas_;
  SheetPen& pen_;
  const RingSheet& s_;
  const model::Model& m_;
  const RingGeometry& g_;
  bool printer_;
  std::vector<RingLineWork> work_;
};

// The band's length below it.
void DrawBandLength(Canvas& canvas, const RingSheet& s, const model::Model& m,
                    const RingGeometry& g) {
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  const double t = s.text_mm * s.unit;  // label height, device units
  const double length = g.Length();
  const double y = s.Y(g.Bottom()) + 1.2 * t;
  SetPen(canvas, m.Colors[0], 1);
  canvas.MoveTo(ToDevice(s.X(0)), ToDevice(y - 0.4 * t));
  canvas.LineTo(ToDevice(s.X(0)), ToDevice(y + 0.4 * t));
  canvas.MoveTo(ToDevice(s.X(0)), ToDevice(y));
  canvas.LineTo(ToDevice(s.X(length)), ToDevice(y));
  canvas.MoveTo(ToDevice(s.X(length)), ToDevice(y - 0.4 * t));
  canvas.LineTo(ToDevice(s.X(length)), ToDevice(y + 0.4 * t));
  // Centred under the band, never left of its start (a short band).
  Label(canvas, s, std::max(s.X(0), s.X(length / 2) - 8 * t), y + 0.2 * t,
        text(texts::kHalfInnerCircumference) + " = " +
            std::to_string(static_cast<int>(std::lround(length * s.scale))) +
            " mm",
        m.Colors[0]);
}

// The pin hole's strip of the movable pin hole, below the band: its
// frame, the slot through the hole's places for the declinations, and the
// date marks at the slot.
void DrawRingHoleScale(Canvas& canvas, const RingSheet& s,
                       const model::Model& m, const RingGeometry& g, int year) {
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  const double t = s.text_mm * s.unit;  // label height, device units
  const double dy = g.Bottom() + 5 * s.text_mm / s.scale;
  SheetPen scale_pen(canvas, s, dy);
  Label(canvas, s, s.X(0), s.Y(dy) - 1.8 * t,
        text(texts::kGnomonHolePosition) + text(texts::kOnOppositeRingPartNote),
        m.Colors[0]);
  scale_pen.Use(m.Colors[0], 1);
  TraceRingHoleSlot(g, scale_pen);
  for (const RingHoleMark& k : RingHoleScale(g, year)) {
    scale_pen.Use(m.Colors[k.day == 1 ? 3 : 10], 1);
    scale_pen.MoveTo(k.x1, k.y);
    scale_pen.LineTo(k.x2, k.y);
    if (k.day != 1) continue;
    const std::string name(texts::MonthName(k.month, m.Language));
    const double w = 0.6 * t * static_cast<double>(name.size());
    const double lx =
        k.month <= 6 ? s.X(k.x1) - w - 0.3 * t : s.X(k.x2) + 0.3 * t;
    Label(canvas, s, lx, s.Y(k.y + dy) - 0.5 * t, name, m.Colors[3], 0.9);
  }
}

}  // namespace

bool DrawRingDial(Canvas& canvas, const model::Model& model,
                  const DrawTarget& target, platform::Ui& ui) {
  return DrawRingDial(canvas, model, target, ui, true);
}

bool DrawRingDial(Canvas& canvas, const model::Model& model,
                  const DrawTarget& target, platform::Ui& ui, bool parallel) {
  if (target.width < 1 || target.height < 1) return false;
  const model::Model& m = model;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  const RingGeometry g = MakeRingGeometry(m);
  const RingPlan plan = PlanRingDial(m, RingOutput::kScreen, ui);
  RingSheet s = MakeRingSheet(m, target, g);
  if (!plan.empty_reason.empty()) {
    DrawRefusal(canvas, s, m, plan.empty_reason, "");
    return false;
  }
  if (plan.refused) {
    DrawRefusal(canvas, s, m, text(texts::kTemporalHoursImpossible),
                text(texts::kDialNotConstructed));
    return false;
  }
  // The half ring's band runs along the page's long side.
  if (!target.screen && std::max(target.width, target.height) <
                            std::numbers::pi * m.parameters.RingDiameter * 5)
    ui.Message(platform::Caption::kWarning, text(texts::kHalfRingTooLong));
  if (!s.fits &&
      ui.Message(platform::Caption::kQuestion,
                 text(texts::kRingTooBigReduceQuestion),
                 platform::Buttons::kYesNo) != platform::Answer::kYes)
    return false;

  const double t = s.text_mm * s.unit;  // label height, device units
  const int year = m.parameters.Year;

  // Title and data lines.
  const double tx = s.ox;
  Label(canvas, s, tx, s.margin + 0.6 * t, RingTitleLine(m, plan), m.Colors[0],
        1.3, 0, platform::kWeightBold);
  Label(canvas, s, tx, s.margin + 2.4 * t, RingDataLine(m, g, s.scale),
        m.Colors[0]);

  // Frames, date lines, pin holes of the other band, horizon.
  SheetPen sheet_pen(canvas, s);
  {
    RoleColourPen roles(sheet_pen, m, year);
    TraceRingFrameAndDates(g, year, roles);
  }
  DrawOppositePartNotes(canvas, s, m, g);

  const auto lines = PlannedRingLines(m, plan);
  const bool printer = !target.screen;
  RingHourLines(canvas, sheet_pen, s, m, g, lines, printer).Draw(parallel);

  DrawBandLength(canvas, s, m, g);
  if (g.movable) DrawRingHoleScale(canvas, s, m, g, year);
  return true;
}

}  // namespace lumtar::dials
