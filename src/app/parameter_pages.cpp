/*
 * Links the parameter pages' check boxes, lists and hour ranges to model state, and describes
 * which of them each page shows. LayoutOfPage gives a page's toggles, choices, ranges and
 * date-line box. The get and set functions then read and write the model through two private
 * switches. FlagOf resolves plain option flags, and RefsOf resolves each hour range's from, to and
 * interval fields. A choice's valid indices are set by the item count of its ChoiceTextsOf list,
 * and range bounds by RangeSpecOf, so the lists and the setters must change together.
 */
#include "app/parameter_pages.h"

#include <algorithm>

#include "app/catalogue_rules.h"
#include "texts/text_names.h"

namespace lumtar::app {
namespace {

using T = PageToggle;
using C = PageChoice;
using R = HourRange;

// Returns the bool in `o` behind a toggle that is stored as one flag. The three toggles held
// elsewhere (HourTimeKind or the window) return null, so callers test them first.
// kWholeYearQuadrant shares OneHourLineBand with the ring page's one-band choice.
bool* FlagOf(model::LineOptions& o, PageToggle t) {
  switch (t) {
    case T::kShowHourLines:
      return &o.ShowHourLines;
    case T::kShowMeanHourLines:
      return &o.ShowMeanHourLines;
    case T::kHourLinesToFootPoint:
      return &o.HourLinesToFootPoint;
    case T::kShowAnalemmaMarks:
      return &o.ShowAnalemmaMarks;
    case T::kShowBabylonianHours:
      return &o.ShowBabylonianHours;
    case T::kShowItalianHours:
      return &o.ShowItalianHours;
    case T::kShowTemporalHours:
      return &o.ShowTemporalHours;
    case T::kExtendTemporalHours:
      return &o.ExtendTemporalHours;
    case T::kShowAltitudeLines:
      return &o.ShowAltitudeLines;
    case T::kShowPoleTriangle:
      return &o.ShowPoleTriangle;
    case T::kConstructWithEoT:
      return &o.ConstructWithEoT;
    case T::kQuadrantMirrored:
      return &o.QuadrantMirrored;
    case T::kJanuaryOutside:
      return &o.JanuaryOutside;
    case T::kWholeYearQuadrant:
      return &o.OneHourLineBand;
    case T::kFullYearScale:
      return &o.FullYearScale;
    case T::kHourLinesMeanTime:
      return &o.HourLinesMeanTime;
    case T::kHidokeiVerticalFace:
      return &o.HidokeiVerticalFace;
    case T::kHourLinesLocalMeridian:
      return &o.HourLinesLocalMeridian;
    case T::kMeanTimeLocalMeridian:
      return &o.MeanTimeLocalMeridian;
    case T::kAzimuthDateCircles:
      return &o.AzimuthDateCircles;
    case T::kNoonLineHorizontal:
      return &o.NoonLineHorizontal;
    case T::kSecondPlane:
      return &o.SecondPlaneEnabled;
    case T::kZoneTime:
    case T::kTemporalInsteadOfClock:
    case T::kShowSunshineLines:
      return nullptr;
  }
  // Reached only for a value outside the enum; the caller then treats the toggle as off or ignores
  // it.
  return nullptr;
}

// Interval lists: hour lines 60..10 min, the other hour systems 60..15 min,
// temporal hours 1..1/4 h, altitude lines 10..2.5 degrees.
// `count` texts that follow each other in the table from `first` on.
std::vector<texts::TextId> TextRun(texts::TextId first, int count) {
  std::vector<texts::TextId> run;
  for (int k = 0; k < count; ++k) run.push_back(first + k);
  return run;
}
// Apparent and mean ranges take the five-entry list; Babylonian, Italian and kHours take the first
// four entries of the same run.
const std::vector<texts::TextId> kMinutes5 =
    TextRun(texts::kInterval60Minutes, 5);
const std::vector<texts::TextId> kMinutes4 =
    TextRun(texts::kInterval60Minutes, 4);
const std::vector<texts::TextId> kTemporalSteps =
    TextRun(texts::kIntervalOneHour, 4);
const std::vector<texts::TextId> kAltitudeSteps =
    TextRun(texts::kInterval10Degrees, 3);

// In every RefsOf result exactly one of the two interval pointers is set, and readers test
// interval_digit first.
struct RangeRefs {
  std::int32_t* from;
  std::int32_t* to;
  char* interval_digit;         // stored as a digit, or
  std::uint8_t* interval_byte;  // as a byte
};

// Apparent and mean subdivisions live in the options as ASCII digits; every other range keeps its
// interval as a byte in the times.
RangeRefs RefsOf(model::Model& m, HourRange r) {
  auto& t = m.times;
  auto& o = m.options;
  switch (r) {
    case R::kApparent:
      return {&t.ApparentHoursFrom, &t.ApparentHoursTo,
              &o.ApparentHourSubdivisions, nullptr};
    case R::kMean:
      return {&t.MeanHoursFrom, &t.MeanHoursTo, &o.MeanHourSubdivisions,
              nullptr};
    case R::kBabylonian:
      return {&t.BabylonianFrom, &t.BabylonianTo, nullptr,
              &t.BabylonianSubdivisions};
    case R::kItalian:
      return {&t.ItalianFrom, &t.ItalianTo, nullptr, &t.ItalianSubdivisions};
    case R::kPlanarTemporal:
      return {&t.PlanarTemporalFrom, &t.PlanarTemporalTo, nullptr,
              &t.PlanarTemporalSubdivisions};
    case R::kAltitude:
      return {&t.AltitudeLinesFrom, &t.AltitudeLinesTo, nullptr,
              &t.AltitudeLineStep};
    case R::kHours:
      return {&t.HourLinesFrom, &t.HourLinesTo, nullptr, &t.HourSubdivisions};
    case R::kTemporal:
      return {&t.TemporalHoursFrom, &t.TemporalHoursTo, nullptr,
              &t.TemporalSubdivisions};
  }
  // Fallback for a value outside the enum: the generic hour-line range.
  return {&t.HourLinesFrom, &t.HourLinesTo, nullptr, &t.HourSubdivisions};
}

}  // namespace

// kConstructWithEoT and kHourLinesMeanTime share one label; no layout below lists both on the same
// page.
texts::TextId ToggleLabelId(PageToggle t) {
  switch (t) {
    case T::kShowHourLines:
      return texts::kHourLinesWithoutEotToggle;
    case T::kShowMeanHourLines:
      return texts::kHourLinesWithEotToggle;
    case T::kHourLinesToFootPoint:
      return texts::kHourLinesToStyleOrigin;
    case T::kShowAnalemmaMarks:
      return texts::kAnalemmaMarksToggle;
    case T::kShowBabylonianHours:
      return texts::kBabylonianHoursToggle;
    case T::kShowItalianHours:
      return texts::kItalianHoursToggle;
    case T::kShowTemporalHours:
      return texts::kTemporalHoursToggle;
    case T::kExtendTemporalHours:
      return texts::kExtendTemporalHoursToggle;
    case T::kShowAltitudeLines:
      return texts::kAltitudeLinesToggle;
    case T::kShowPoleTriangle:
      return texts::kDrawPolarTriangle;
    case T::kConstructWithEoT:
    case T::kHourLinesMeanTime:
      return texts::kConstructionWithEotToggle;
    case T::kZoneTime:
      return texts::kZoneTimeToggle;
    case T::kQuadrantMirrored:
      return texts::kLeftQuadrantMirroredToggle;
    case T::kJanuaryOutside:
      return texts::kJanuaryOutsideToggle;
    case T::kWholeYearQuadrant:
      return texts::kWholeYearQuadrantToggle;
    case T::kFullYearScale:
      return texts::kMonthAxisWholeYearToggle;
    case T::kHidokeiVerticalFace:
      return texts::kVerticalFaceToggle;
    case T::kHourLinesLocalMeridian:
      return texts::kLocalTimeToggle;
    case T::kMeanTimeLocalMeridian:
      return texts::kMeanTimeLocalMeridianToggle;
    case T::kAzimuthDateCircles:
      return texts::kDateCirclesToggle;
    case T::kNoonLineHorizontal:
      return texts::kNoonLineHorizontalToggle;
    case T::kSecondPlane:
      return texts::kSecondPlaneToggle;
    case T::kTemporalInsteadOfClock:
      return texts::kTemporalInsteadOfClockToggle;
    case T::kShowSunshineLines:
      return texts::kSunshineLinesToggle;
  }
  return texts::kHourLinesWithoutEotToggle;
}

// Zone time and temporal-instead-of-clock compare the same HourTimeKind, so at most one of them
// reads as on.
bool ToggleValue(const model::Model& model, PageToggle t) {
  if (t == T::kZoneTime)
    return model.options.HourTimeKind == model::kHourTimeZone;
  if (t == T::kTemporalInsteadOfClock)
    return model.options.HourTimeKind == model::kHourTimeTemporal;
  if (t == T::kShowSunshineLines) return model.window.ShowSunshineLines;
  // FlagOf takes a mutable reference; the pointer is only read here.
  auto& o = const_cast<model::LineOptions&>(model.options);
  const bool* flag = FlagOf(o, t);
  // A toggle with no flag (null) reads as off.
  return flag && *flag;
}

// Switching either HourTimeKind toggle off sets local time, whatever kind was active. For example,
// with temporal hours active, switching zone time off still leaves local time.
void SetToggle(model::Model& model, PageToggle t, bool on) {
  if (t == T::kZoneTime) {
    model.options.HourTimeKind =
        on ? model::kHourTimeZone : model::kHourTimeLocal;
  } else if (t == T::kTemporalInsteadOfClock) {
    model.options.HourTimeKind =
        on ? model::kHourTimeTemporal : model::kHourTimeLocal;
  } else if (t == T::kShowSunshineLines) {
    model.window.ShowSunshineLines = on;
  } else if (bool* flag = FlagOf(model.options, t)) {
    *flag = on;
  }
}

// Returns the box title and item texts; the item count is the range SetChoice accepts. The
// quadrant layout extends the date-circle list with a third item. Sawyer and Peaucellier share
// four items and differ only in title.
ChoiceTexts ChoiceTextsOf(PageChoice c) {
  switch (c) {
    case C::kDateLineMode:
      return {texts::kDateLinesBox, TextRun(texts::kDateLinesOnePerMonth, 4)};
    case C::kAnalemmaMarkDays:
      return {texts::kAnalemmaDaysBox,
              TextRun(texts::kAnalemmaDaysFirstOnly, 5)};
    case C::kPlanarTime:
      return {texts::kHourLinesTimeBox,
              {texts::kLocalTimeWord, texts::kZoneMeridianTimeWord}};
    case C::kTimeKind:
      return {texts::kTimeBox,
              {texts::kLocalTimeWord, texts::kZoneMeridianTimeWord,
               texts::kTemporalHoursLead}};
    case C::kDateCircles:
      return {texts::kDateCirclesBox,
              {texts::kDateCirclesByMonths, texts::kDateCirclesByZodiac}};
    case C::kQuadrantLayout:
      return {texts::kDateCirclesBox,
              {texts::kDateCirclesByMonths, texts::kDateCirclesByZodiac,
               texts::kGunterQuadrantTitle}};
    case C::kSawyerTimeMode:
    case C::kPeaucellierTimeMode:
      return {c == C::kSawyerTimeMode ? texts::kSawyerShowsBox
                                      : texts::kHourLinesTimeBox,
              {texts::kLocalApparentTime, texts::kApparentTimeAtZoneMeridian,
               texts::kLocalMeanTimeCurved, texts::kLocalMeanTimeStraight}};
    case C::kSawyerDateLines:
      return {texts::kSawyerDateLinesBox,
              TextRun(texts::kSawyerDateLinesOnePerMonth, 3)};
    case C::kConePlane:
      return {texts::kPlaneBox,
              {texts::kHorizontalPlaneItem, texts::kVerticalPlaneItem,
               texts::kInclinedFaceItem}};
    case C::kLightMark:
      return {texts::kLightMarkBox, TextRun(texts::kLightMarkUncorrected, 3)};
    case C::kRingHours:
      return {texts::kHourLinesGroupTitle,
              {texts::kAllHourLinesInOneScale, texts::kTemporalHoursLead,
               texts::kRingTwoBandsFixed}};
  }
  return {texts::kDateLinesBox, {}};
}

// Maps stored values onto a list index, clamping so that an out-of-range stored value selects an
// end item instead of none.
int ChoiceValue(const model::Model& model, PageChoice c) {
  const auto& o = model.options;
  switch (c) {
    case C::kDateLineMode:
      // DateLineMode is a digit char read directly here, while SetChoice writes it through
      // DateLineModeOfListIndex; a stored '7' shows index 3.
      return std::clamp(o.DateLineMode - '0', 0, 3);
    case C::kAnalemmaMarkDays:
      return std::min<int>(o.AnalemmaMarkDays, 4);
    case C::kPlanarTime:
      return o.ApparentAtSite ? 0 : 1;
    case C::kTimeKind:
      return std::min<int>(o.HourTimeKind, 2);
    case C::kDateCircles:
      // Only the zodiac mode maps to 1; any other stored mode, including the quadrant's third
      // layout, shows as months here.
      return o.DateCircleMode == model::kZodiacDateCircles ? 1 : 0;
    case C::kQuadrantLayout:
      return std::min<int>(o.DateCircleMode, 2);
    case C::kSawyerTimeMode:
    case C::kPeaucellierTimeMode:
      return std::min<int>(model.parameters.SawyerTimeMode, 3);
    case C::kSawyerDateLines:
      return std::min<int>(model.window.SawyerDateLines, 2);
    case C::kConePlane:
      // Wraps rather than clamps: a stored 4 shows as item 1.
      return o.ConePlane % 3;
    case C::kLightMark:
      return std::min<int>(o.LightOffsetCorrection, 2);
    case C::kRingHours:
      // The variant drawn: temporal hours, else one band with a movable
      // pin hole, else the fixed ring with two bands.
      if (o.HourTimeKind == model::kHourTimeTemporal) return 1;
      return o.OneHourLineBand ? 0 : 2;
  }
  return 0;
}

// Writes the option behind a list selection; an index outside the choice's item list is ignored
// and leaves the model unchanged.
void SetChoice(model::Model& model, PageChoice c, int index) {
  const int count = static_cast<int>(ChoiceTextsOf(c).item_ids.size());
  if (index < 0 || index >= count) return;
  auto& o = model.options;
  const auto byte = static_cast<std::uint8_t>(index);
  switch (c) {
    case C::kDateLineMode:
      o.DateLineMode = DateLineModeOfListIndex(index);
      break;
    case C::kAnalemmaMarkDays:
      o.AnalemmaMarkDays = byte;
      break;
    case C::kPlanarTime:
      o.ApparentAtSite = index == 0;
      break;
    case C::kTimeKind:
      o.HourTimeKind = byte;
      break;
    case C::kDateCircles:
    case C::kQuadrantLayout:
      // Both date-circle lists write the same field; only the quadrant list can store 2.
      o.DateCircleMode = byte;
      break;
    case C::kSawyerTimeMode:
    case C::kPeaucellierTimeMode:
      // Both time-mode lists write through SetSawyerTimeMode with the same four indices.
      SetSawyerTimeMode(model, index);
      break;
    case C::kSawyerDateLines:
      model.window.SawyerDateLines = byte;
      break;
    case C::kConePlane:
      o.ConePlane = byte;
      break;
    case C::kLightMark:
      o.LightOffsetCorrection = byte;
      break;
    case C::kRingHours:
      // Indices 0..2 of the ring list, read back by ChoiceValue's kRingHours case.
      SetRingHourChoice(model, index);
      break;
  }
}

// Gives each range its title, the bounds SetRangeFrom and SetRangeTo clamp to, and its interval
// list. Altitude runs 10..90; temporal hours run 0..12; the others run 0..24.
HourRangeSpec RangeSpecOf(HourRange r) {
  switch (r) {
    case R::kApparent:
      return {texts::kApparentTimeRangeTitle, 0, 24, 1, kMinutes5};
    case R::kMean:
      return {texts::kMeanTimeRangeTitle, 0, 24, 1, kMinutes5};
    case R::kBabylonian:
      return {texts::kBabylonianRangeTitle, 0, 24, 1, kMinutes4};
    case R::kItalian:
      return {texts::kItalianRangeTitle, 0, 24, 1, kMinutes4};
    case R::kPlanarTemporal:
    case R::kTemporal:
      return {texts::kTemporalRangeTitle, 0, 12, 1, kTemporalSteps};
    case R::kAltitude:
      return {texts::kAltitudeRangeTitle, 10, 90, 10, kAltitudeSteps};
    case R::kHours:
      return {texts::kHourLinesGroupTitle, 0, 24, 1, kMinutes4};
  }
  return {texts::kHourLinesGroupTitle, 0, 24, 1, kMinutes4};
}

HourRangeValue RangeValue(const model::Model& model, HourRange r) {
  // RefsOf needs a mutable model; the references are only read here.
  const RangeRefs refs = RefsOf(const_cast<model::Model&>(model), r);
  const int last = static_cast<int>(RangeSpecOf(r).interval_ids.size()) - 1;
  // A stored digit beyond the list (legacy 5 and 6) means the last entry.
  const int interval =
      refs.interval_digit ? *refs.interval_digit - '0' : *refs.interval_byte;
  // From and to are returned as stored; only the interval is clamped. A digit '6' on a five-entry
  // list gives 4.
  return {*refs.from, *refs.to, std::clamp(interval, 0, last)};
}

void SetRangeFrom(model::Model& model, HourRange r, int value) {
  const HourRangeSpec s = RangeSpecOf(r);
  *RefsOf(model, r).from = std::clamp(value, s.first, s.last);
}

void SetRangeTo(model::Model& model, HourRange r, int value) {
  const HourRangeSpec s = RangeSpecOf(r);
  *RefsOf(model, r).to = std::clamp(value, s.first, s.last);
}

void SetRangeInterval(model::Model& model, HourRange r, int index) {
  const int count = static_cast<int>(RangeSpecOf(r).interval_ids.size());
  // An index past the interval list is ignored, so the stored interval stays as it was.
  if (index < 0 || index >= count) return;
  const RangeRefs refs = RefsOf(model, r);
  if (refs.interval_digit) {
    *refs.interval_digit = static_cast<char>('0' + index);
  } else {
    *refs.interval_byte = static_cast<std::uint8_t>(index);
  }
}

// Choice 1 selects temporal hours and clears the one-band flag. Any other value keeps zone or
// local time, falls back from temporal to local, and sets one band only for 0. A value such as 3
// therefore acts like 2, and ChoiceValue then reads it back as 2.
void SetRingHourChoice(model::Model& model, int choice) {
  auto& o = model.options;
  if (choice == 1) {
    o.HourTimeKind =
        model::kHourTimeTemporal;  // temporal hours (and so no zone time)
    o.OneHourLineBand = false;
    return;
  }
  // Clock hours: on one band with a movable pin hole (0) or on the fixed
  // ring's two bands (2).
  if (o.HourTimeKind == model::kHourTimeTemporal)
    o.HourTimeKind = model::kHourTimeLocal;
  o.OneHourLineBand = choice == 0;
}

namespace {

// The plain and umbrella planar pages: the same choices and ranges; the
// umbrella has no lines to the foot point, no continuation of the temporal
// hours and no pole triangle.
PageLayout PlanarPageLayout(bool umbrella) {
  // Builds both planar layouts from one list of choices and ranges; only the toggles differ.
  PageLayout l;
  if (umbrella)
    l.toggles = {T::kShowHourLines,     T::kShowMeanHourLines,
                 T::kShowAnalemmaMarks, T::kShowBabylonianHours,
                 T::kShowItalianHours,  T::kShowTemporalHours,
                 T::kShowAltitudeLines, T::kShowSunshineLines};
  else
    l.toggles = {T::kShowHourLines,        T::kShowMeanHourLines,
                 T::kHourLinesToFootPoint, T::kShowAnalemmaMarks,
                 T::kShowBabylonianHours,  T::kShowItalianHours,
                 T::kShowTemporalHours,    T::kExtendTemporalHours,
                 T::kShowAltitudeLines,    T::kShowSunshineLines,
                 T::kShowPoleTriangle};
  // The date-line mode, the time of the hour lines and the analemma mark days.
  l.choices = {C::kDateLineMode, C::kPlanarTime, C::kAnalemmaMarkDays};
  // Planar temporal hours use their own stored range (kPlanarTemporal), separate from the other
  // pages' kTemporal.
  l.ranges = {R::kApparent, R::kMean,           R::kBabylonian,
              R::kItalian,  R::kPlanarTemporal, R::kAltitude};
  l.date_lines = true;
  return l;
}

// The cylinder page; the hat and radial-gnomon dials (`mean_meridian`)
// choose the meridian of their mean-time lines apart from the clock
// hours'.
PageLayout CylinderPageLayout(bool expert, bool mean_meridian) {
  // The order of toggles is their display order: the expert toggles go between the temporal hours
  // and the altitude lines, while the expert ranges go after the clock and temporal ranges.
  PageLayout l;
  l.toggles = {T::kShowHourLines, T::kShowTemporalHours};
  l.ranges = {R::kHours, R::kTemporal};
  // Babylonian and Italian hours on the cylinder only for experts.
  if (expert) {
    l.toggles.push_back(T::kShowBabylonianHours);
    l.toggles.push_back(T::kShowItalianHours);
    l.ranges.push_back(R::kBabylonian);
    l.ranges.push_back(R::kItalian);
  }
  for (T t : {T::kShowAltitudeLines, T::kFullYearScale, T::kHourLinesMeanTime,
              T::kHourLinesLocalMeridian})
    l.toggles.push_back(t);
  if (mean_meridian) l.toggles.push_back(T::kMeanTimeLocalMeridian);
  return l;
}

}  // namespace

// Gives the controls of a page, in display order. kNone and values outside the enum get an empty
// layout.
PageLayout LayoutOfPage(model::ParameterPage page, const model::Model& model) {
  using P = model::ParameterPage;
  PageLayout l;
  switch (page) {
    case P::kPlanar:
    case P::kUmbrella:
      return PlanarPageLayout(page == P::kUmbrella);
    case P::kAltitude:
      l.toggles = {T::kConstructWithEoT, T::kQuadrantMirrored,
                   T::kJanuaryOutside, T::kWholeYearQuadrant};
      l.choices = {C::kTimeKind, C::kQuadrantLayout};
      l.ranges = {R::kHours, R::kTemporal};
      // Without expert mode the quadrant page shows an explanatory caption.
      if (!model.ExpertMode) l.caption = texts::kQuadrantExpertModeCaption;
      break;
    case P::kAzimuthal:
      l.toggles = {T::kConstructWithEoT,  T::kZoneTime,
                   T::kJanuaryOutside,    T::kAzimuthDateCircles,
                   T::kShowTemporalHours, T::kShowBabylonianHours,
                   T::kShowItalianHours};
      l.choices = {C::kDateCircles};
      l.ranges = {R::kHours, R::kTemporal, R::kBabylonian, R::kItalian};
      break;
    case P::kCylinder:
      return CylinderPageLayout(model.ExpertMode != 0,
                                model.selectors.CylinderVariant != 0);
    case P::kHidokei:
      l.toggles = {T::kTemporalInsteadOfClock, T::kFullYearScale,
                   T::kHourLinesMeanTime, T::kHidokeiVerticalFace,
                   T::kHourLinesLocalMeridian};
      l.ranges = {R::kHours, R::kTemporal};
      break;
    case P::kRing:
      // The ring reads local apparent time; its hour systems beside the
      // clock or temporal hours are the Babylonian and Italian hours.
      l.toggles = {T::kNoonLineHorizontal, T::kShowBabylonianHours,
                   T::kShowItalianHours};
      l.choices = {C::kRingHours, C::kLightMark};
      l.ranges = {R::kHours, R::kTemporal, R::kBabylonian, R::kItalian};
      break;
    case P::kSawyer:
      // The page of the Sawyer decliner and of the Peaucellier dial.
      l.choices = {
          model.DialKind == 'p' ? C::kPeaucellierTimeMode : C::kSawyerTimeMode,
          C::kSawyerDateLines};
      l.ranges = {R::kHours};
      break;
    case P::kCompressed:
      l.toggles = {T::kZoneTime, T::kShowAnalemmaMarks, T::kSecondPlane};
      l.choices = {C::kConePlane, C::kDateLineMode};
      l.ranges = {R::kMean};
      // The compressed and mean-time pages differ only by the second-plane toggle.
      l.date_lines = true;
      break;
    case P::kMeanTime:
      l.toggles = {T::kZoneTime, T::kShowAnalemmaMarks};
      l.choices = {C::kConePlane, C::kDateLineMode};
      l.ranges = {R::kMean};
      l.date_lines = true;
      break;
    case P::kNone:
      break;
  }
  return l;
}

// Joins the date lines with '\n' and no trailing newline; an empty list gives an empty string.
std::string DateLineText(const model::Model& model) {
  std::string text;
  for (const auto& line : model.DateLineList) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// Replaces the whole date-line list with the lines of `text`. Each line loses one trailing '\r',
// and lines that are empty or all spaces are dropped; other lines keep their leading spaces. For
// example, "a\r\n \nb\n" gives ["a", "b"].
void SetDateLineText(model::Model& model, std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Using <= also handles the part after the last newline. After a trailing '\n', start equals
  // size, the empty line is dropped, and the loop ends when start passes size.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') != std::string::npos)
      lines.push_back(std::move(line));
    start = end + 1;
  }
  // A DateLineText round trip gives back the same list, because blank lines are never stored.
  model.DateLineList = std::move(lines);
}

}  // namespace lumtar::app
