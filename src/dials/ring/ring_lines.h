#pragma once

#include <memory>
#include <string>
#include <vector>

#include "astro/solar_ephemeris.h"
#include "dials/kit/exact_key_cache.h"
#include "dials/kit/geometry.h"
#include "dials/kit/pen_sink.h"
#include "dials/ring/ring_geometry.h"
#include "model/model.h"
#include "platform/ui.h"

namespace lumtar::dials {

// The lines of the ring dial in the frame of ring_geometry.h, and the
// checks of a construction. The screen and printer drawer, the plot
// writer and the coordinate list all trace them from here.

enum class RingHours { kClock, kTemporal, kBabylonian, kItalian };

struct RingLine {
  RingHours system = RingHours::kClock;
  double value = 0;  // the hour
  int full_hour = 0;
  bool full = true;
  LineRole role = LineRole::kApparentHour;
  std::string label;  // "apparent time of the local meridian 9:30"
};

// Which output a plan is for: the screen and printer, or the plot.
enum class RingOutput { kScreen, kPlot };

struct RingPlan {
  bool refused = false;      // temporal hours beyond 65 degrees of latitude
  std::string empty_reason;  // a zero diameter or width: nothing drawn
  int clock_from = 0, clock_to = -1;        // none: to < from
  int temporal_from = 0, temporal_to = -1;  // none: to < from
  bool babylonian = false, italian = false;
};

// The checks of a construction, with their messages on `ui`:
//  - a ring diameter or width of 0 mm: nothing is drawn, and says why;
//  - temporal hours beyond 65 degrees of latitude: refused ("Temporal
//    hours are not possible in this latitude!" / "Therefore the sundial is
//    not constructed.": drawn on the screen, a message for the plot);
//  - a temporal range outside 0..12: "Temporal Hours must be in between 0
//    and 12 !" / "To correct the times press key <F7> ."; hours 6 to 12;
//  - Babylonian or Italian hours beyond 65 degrees: "Italian and
//    Babylonian hours" / "not possible. Latitude too high!"; not drawn;
//  - one half of the day is drawn (the morning lines would lie on the
//    afternoon ones, on the fixed and the movable ring alike): a range
//    across noon keeps 12..last when last - 12 >= 12 - first, else
//    first..12 (temporal hours alike about 6).
RingPlan PlanRingDial(const model::Model& model, RingOutput output,
                      platform::Ui& ui);

// The lines of a plan in drawing order: clock or temporal hours, then
// Babylonian and Italian hours.
std::vector<RingLine> PlannedRingLines(const model::Model& model,
                                       const RingPlan& plan);

// The sun's hour angle of a line at a declination for |latitude|.
double RingHourAngle(const RingLine& line, double abs_latitude,
                     double declination);

// Traces one hour line over one band into `pen` (frame mm): the band's
// declination samples, subdivided where the chord would leave the curve
// by more than 0.02 mm, cut exactly where the spot leaves the band (the
// horizon, for the sunrise and sunset lines the horizon less half a
// degree; for corrected lines the horizon and the edge of correctability)
// and at the band's ends. A corrected line marks
// each point where it stops being correctable with a Mark. The sunrise and
// sunset lines (temporal hours 0 and 12, Babylonian and Italian hours 0
// and 24) have no corrected twin: the sun stands on the horizon there. Returns
// the spot at `label_declination` when it lies on the band right of the
// horizontal ray's point, for the hour number.
struct RingTrace {
  bool drawn = false;
  bool label_at = false;
  Point label{};
};
// The values the hour lines of one band share at a declination (its sine
// and cosine, the semi-diurnal arc for |latitude|, the spot's basis),
// computed once per declination while the lines of the band are traced:
// the lines sample the same declinations. Bound to one geometry and band.
class RingBandSamples {
 public:
  RingBandSamples(const RingGeometry& g, const RingBand& band);
  ~RingBandSamples();
  struct Values {
    double sin_d = 0, cos_d = 1;
    double half_day_arc = 90;
    RingSpotBasis basis;
  };
  const Values& At(double declination);
  // The same without keeping them, for a declination no other line
  // samples (the bisections of a line's own edges).
  Values Compute(double declination) const;
  const RingGeometry& geometry() const { return g_; }
  const RingBand& band() const { return band_; }
  // The band's declination samples of the clock and temporal hours, or of
  // the Babylonian and Italian hours (RingBand::HourSamples and
  // HourSystemSamples), taken once.
  const std::vector<double>& Samples(bool hour_systems) const {
    return hour_systems ? system_samples_ : hour_samples_;
  }

  // The sun on the hour line traced last, per declination: the uncorrected
  // and the corrected twin of a line sample largely the same declinations,
  // so its altitude there is computed once for both (ring_lines.cpp).
  class LineMemo;
  LineMemo& line_memo() { return *line_memo_; }

 private:
  const RingGeometry& g_;
  const RingBand& band_;
  double tan_latitude_ = 0;
  std::vector<double> hour_samples_, system_samples_;
  ExactKeyCache<Values> values_;
  std::unique_ptr<LineMemo> line_memo_;
};

RingTrace TraceRingLine(const RingGeometry& g, const RingBand& band,
                        const RingLine& line, bool corrected,
                        double label_declination, PenSink& pen);
// The same with the band's shared values (`samples` of g and band).
RingTrace TraceRingLine(RingBandSamples& samples, const RingLine& line,
                        bool corrected, double label_declination, PenSink& pen);

// The declinations of the date lines: ZodiacDeclinations entries 0..36
// of the year, every second one (10 degrees of ecliptic longitude), those
// at the signs (every sixth) flagged.
struct RingDateLine {
  double declination = 0;
  bool sign = false;
};
std::vector<RingDateLine> RingDateLines(int year);

// The other line work of the band, each as its own named line: the frame
// of each band (role kScale, the outline to cut), the date lines (kDeclination,
// valued by the sun's declination), the lines of the pin holes of the other
// band (kScale) ("on the opposite ring part"). Declinations in names are those
// of the sun at the site (turned for a southern site).
void TraceRingFrameAndDates(const RingGeometry& g, int year, PenSink& pen);

// The pin hole's strip (movable pin hole), fixed on the half of the ring
// opposite the band: x is the arc from the ring's top point on the hole's
// side, y the band's across. The hole's slot runs through the places the
// hole takes for the declinations of the band, RingSlotX at y of the
// declination: straight at R alpha, or with the straight noon line the
// curve of the hole moving along the ring by 2 (hmax - hnoon) with the
// date. Frame mm, before any shift below the band.
double RingSlotX(const RingGeometry& g, double declination);
// The strip's length from the top point: 10 mm beyond the slot's farthest
// place, at most the half circumference.
double RingStripLength(const RingGeometry& g);
// The strip's frame ("pin hole strip frame") and the slot (kRingSlotName,
// traced within the chord tolerance from the upper edge down).
inline constexpr char kRingSlotName[] = "pin hole slot";
void TraceRingHoleSlot(const RingGeometry& g, PenSink& pen);

// The date marks of the slot: for the 1st, 11th and 21st of each month
// the declination of the scale (the sun's, turned for a southern site),
// a tick at y of the band from the slot's place there: the first
// half-year left of it, the second right. Frame mm.
struct RingHoleMark {
  int month = 1;
  int day = 1;
  double declination = 0;  // of the scale
  double y = 0;
  double x1 = 0, x2 = 0;  // the tick
};
std::vector<RingHoleMark> RingHoleScale(const RingGeometry& g, int year);

// The hour systems' texts for the title: " Local Apparent Time" or
// " Temporal hours", then "Italian hour" and "Babylonian hour" when drawn.
std::string RingTitleLine(const model::Model& model, const RingPlan& plan);
// "Latitude = ..., Diameter = ..., Ring Width = ..., Pin Hole at ... deg ,
// Offset of Pin Hole = ..." with the diameter and width times `scale`.
std::string RingDataLine(const model::Model& model, const RingGeometry& g,
                         double scale);

// Colour index of ColorTable for a line (screen and printer; the plot pen
// is index + 1): full clock hours 1, subdivisions 2, full temporal hours 9,
// Babylonian 5, Italian 4, their subdivisions 8, date lines 3 at the
// zodiac signs (`sign`) and 10 between them, the horizon 7, frames and pin
// holes 0. The grey of the corrected twins is drawn with pen 7.
int RingColour(LineRole role, bool sign = false);
// Whether a date line's declination (either sign) is a zodiac sign's, of
// the year's table (astro::ZodiacDeclinations, taken once by the caller).
bool IsZodiacSignDeclination(const astro::ZodiacTable& year_table,
                             double declination);

}  // namespace lumtar::dials
