// The ring dial's altitude correction chart: how the reading shifts when
// the light mark lies beside the pin hole's track.
#include <algorithm>
#include <cmath>
#include <string>

#include "astro/format.h"
#include "dials/ring/ring_dial.h"
#include "output/page_model.h"
#include "texts/text_table.h"

namespace lumtar::dials {

using platform::Canvas;
using platform::Color;

namespace {

constexpr Color kGrey = 0x808080;
constexpr Color kDarkRed = 0x000080;
constexpr Color kBlue = 0xFF0000;
constexpr Color kNavy = 0x800000;

// A one-unit solid pen in copy mode, used for every grid line and curve.
void SetPen(Canvas& c, Color color) {
  c.SetPen({color, 1, platform::PenMode::kCopy, platform::PenStyle::kSolid});
}

void Line(Canvas& c, double x1, double y1, double x2, double y2) {
  c.MoveTo(ToDevice(x1), ToDevice(y1));
  c.LineTo(ToDevice(x2), ToDevice(y2));
}

void Label(Canvas& c, double x, double y, const std::string& text, Color color,
           int height, int escapement = 0,
           int weight = platform::kWeightNormal) {
  // Each call starts from the canvas's current font and changes only its name, height (at least
  // 1), colour, weight and escapement.
  platform::Font f = c.font();
  f.name = "Arial";
  f.height = std::max(1, height);
  f.color = color;
  f.weight = weight;
  f.escapement = escapement;
  c.SetFont(f);
  c.Text(ToDevice(x), ToDevice(y), text);
}

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

}  // namespace

bool DrawRingCorrectionChart(Canvas& canvas, const model::Model& model,
                             const DrawTarget& target, platform::Ui&) {
  // Nothing is drawn and the result is false for an empty target, a diameter that is not positive,
  // or a chart area that comes out empty.
  if (target.width < 1 || target.height < 1) return false;
  const model::Model& m = model;
  const auto text = [&](texts::TextId id) {
    return std::string(texts::RawText(id, m.Language));
  };
  const double alpha = m.parameters.RingHolePosition;
  const double diameter = m.parameters.RingDiameter;
  if (!(diameter > 0)) return false;
  // A margin is kept only on the printer.
  const double margin = target.screen ? 0 : output::kPrinterMargin;
  const double width = target.width - 2 * margin;
  const double height = target.height - 2 * margin;
  const int font = std::max(8, ToDevice(height / 55));
  // One degree of solar altitude; the chart's left, top and height.
  const double u = 0.85 * width / 100;
  const double x0 = margin + 0.07 * width;
  const double y0 = margin + 4.0 * font;
  const double h = height - 9.0 * font;
  if (!(u > 0) || !(h > 0)) return false;

  // 1. The title.
  Label(canvas, x0, margin + 0.8 * font,
        text(texts::kLightMarkCorrectionTitle) +
            astro::FormatFixed(4, 0, alpha) + " " + " deg " + "). " +
            text(texts::kCorrectionDependsOnAltitude),
        platform::kBlack, ToDevice(1.2 * font), 0, platform::kWeightBold);

  // 2. The horizontal axis: solar altitude and the inner ring's scale.
  for (int i = 1; i <= 40; ++i) {
    // Lines fall every 2.5 degrees. Every 8th (20 degrees) is red, odd ones are grey and the rest
    // black. Labels go on even lines up to i = 36 (90 degrees). The lower row shows 5*i, twice the
    // altitude, read on the inner ring scale. Example: i = 8 is red at 20 degrees, labelled 20 and
    // 40.
    const double x = x0 + 2.5 * u * i;
    SetPen(canvas, i % 8 == 0   ? platform::kRed
                   : i % 2 != 0 ? kGrey
                                : platform::kBlack);
    Line(canvas, x, y0, x, y0 + h);
    if (i % 2 == 0 && i <= 36) {
      Label(canvas, x - 0.6 * font, y0 + h + 0.3 * font,
            std::to_string(static_cast<int>(2.5 * i)), kDarkRed, font);
      Label(canvas, x - 0.6 * font, y0 + h + 1.5 * font, std::to_string(5 * i),
            platform::kBlack, font);
    }
  }
  Label(canvas, x0 + 40 * u, y0 + h + 2.9 * font,
        text(texts::kSolarAltitudeAxis), kDarkRed, font);
  Label(canvas, x0 + 40 * u, y0 + h + 4.1 * font,
        text(texts::kInnerRingScaleAxis), platform::kBlack, font);

  // 3. The vertical axis: the offset relative to the ring's radius.
  for (int k = 0; k <= 20; ++k) {
    // k = 0 is the bottom line (offset 0) and k = 20 the top line (offset equal to the radius), in
    // steps of 0.05. Only even k get a label.
    const double y = y0 + h * (1 - 0.05 * k);
    SetPen(canvas, k % 2 != 0 ? kBlue : platform::kBlack);
    Line(canvas, x0, y, x0 + 100 * u, y);
    if (k % 2 == 0)
      Label(canvas, x0 - 2.4 * font, y - 0.5 * font,
            Trimmed(astro::FormatFixed(3, 1, 0.05 * k)), platform::kBlack,
            font);
  }
  Label(canvas, margin + 0.2 * font, y0 + h,
        text(texts::kRelativeLightMarkOffsetAxis), platform::kBlack, font, 900);

  // 4. One curve per 2.5 degrees of altitude, while the offset stays
  // within the radius.
  for (int n = 0; n <= 36; ++n) {
    // The curves are hsun = 0, 2.5, ..., 90 degrees, with every third one red. The inner loop
    // steps the ring's turn in 0.01 degree steps, from 0 to 120 degrees.
    const double hsun = 2.5 * n;
    SetPen(canvas, n % 3 == 0 ? platform::kRed : kNavy);
    bool down = false;
    int last_x = 0, last_y = 0;
    for (int step = 0; step <= 12000; ++step) {
      const RingOffset o =
          RingOffsetGeometry(0.01 * step, hsun, alpha, diameter);
      const double rel = 2 * o.yd / diameter;
      // The curve ends at the first offset beyond 1.001 radii; the negated test also stops it on
      // NaN.
      if (!(rel <= 1.001)) break;
      // Each point sits at its altitude plus half the arc shift. Example: hsun 30 and beta 4 give
      // 32 degrees.
      const double x = x0 + (hsun + o.beta_deg / 2) * u;
      const double y = y0 + (1 - rel) * h;
      // Points off the chart lift the pen, so the curve resumes with a MoveTo. A small overshoot
      // above the top line is still drawn.
      if (x < x0 || x > x0 + 100 * u || y > y0 + h || y < y0 - 0.002 * h) {
        down = false;
        continue;
      }
      const int dx = ToDevice(x), dy = ToDevice(y);
      // Steps that land on the same device point as the last one are skipped.
      if (down && dx == last_x && dy == last_y) continue;
      if (down) {
        canvas.LineTo(dx, dy);
      } else {
        canvas.MoveTo(dx, dy);
        down = true;
      }
      last_x = dx;
      last_y = dy;
    }
  }
  return true;
}

}  // namespace lumtar::dials
