/*
 * Holds the logic of the solar calculator window. Its input fields are strings, checked when the
 * user leaves one or when `Calculate()` reads them all: site and year go to `model_.parameters`,
 * date, time, azimuth and mode to `state_`. `Calculate()` writes header lines into `result_`, asks
 * any pending zone-meridian question, then dispatches on `CalcMode` to the azimuth-time, position,
 * noon or rise/set routines, which append lines and fill `labels_`. The table, print and time-kind
 * entries run `Calculate()` first and stop when it fails. A failing field gets an error text and
 * takes `focus`.
 */
#include "tables/calculator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "astro/field_readers.h"
#include "astro/format.h"
#include "astro/rise_set.h"
#include "astro/solar_ephemeris.h"
#include "astro/sun_position.h"
#include "tables/month_tables.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::tables {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Caption;
using texts::Language;

// Indents of the result lines: 11 blanks for the azimuth and position results, 9 for the noon
// values.
const std::string kIndent11(11, ' ');
const std::string kIndent9(9, ' ');

// Longitudes and zone meridians beyond this many degrees apart are
// questioned (the same threshold as the site dialog).
constexpr double kZoneWarningDegrees = 15;

std::string Phrase(texts::PhraseId entry, Language l) {
  return std::string(texts::PhraseText(entry, l));
}

std::string RuleLine() {
  // Two blanks and 38 pairs of underscores: 78 characters in all.
  std::string s = "  __";
  for (int i = 0; i < 37; ++i) s += "__";
  return s;
}

std::string Trim(std::string_view s) {
  // Only blanks are trimmed. A text of nothing but blanks gives an empty string, which callers
  // treat as "no input".
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

// The plain real conversion of the window: blanks around the number are
// ignored and "," counts as ".".
std::optional<double> PlainReal(std::string_view text) {
  std::string s = Trim(text);
  // "48,5" reads as 48.5.
  for (char& c : s)
    if (c == ',') c = '.';
  return astro::ParseDecimal(s);
}

std::optional<int> PlainInteger(std::string_view text) {
  return astro::ParseInteger(Trim(text));
}

// A rise/set text with its unit; texts that are not times (" -----",
// "always seen" ...) stand alone, padded to the width of a time and unit.
std::string EventText(bool found, const std::string& text) {
  if (found) return text + " hh:min";
  std::string s = text;
  // A text that is not a time is padded with blanks to 13 characters so the column after it lines
  // up: " -----" gets 7 blanks.
  if (s.size() < 13) s.append(13 - s.size(), ' ');
  return s;
}

std::string ZoneQuestion(Language l) {
  // The three question lines are joined with CR LF.
  return std::string(texts::RawText(texts::kZoneMeridianFarFromLongitude, l)) +
         "\r\n" +
         std::string(texts::RawText(texts::kMoreThanFifteenDegrees, l)) +
         "\r\n" + std::string(texts::RawText(texts::kAreValuesCorrect, l));
}

}  // namespace

CalcState StartupCalcState(int today_month, int today_day) {
  // Only the date comes from today; every other field keeps CalcState's defaults.
  CalcState s;
  s.CalcMonth = today_month;
  s.CalcDay = today_day;
  return s;
}

// Accepts h, h:m or h:m:s, with one or two digits per part. "7:", "7::5", a blank or a fourth part
// is rejected. "7:5" gives 7 + 5/60 = 7.0833 h. Callers trim the text first.
std::optional<double> ParseTimeOfDay(std::string_view text) {
  int parts[3] = {0, 0, 0};
  int count = 0;
  int digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (++digits > 2) return std::nullopt;
      parts[count] = parts[count] * 10 + (c - '0');
    } else if (c == ':') {
      if (digits == 0 || count == 2) return std::nullopt;
      ++count;
      digits = 0;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  if (parts[1] > 59 || parts[2] > 59) return std::nullopt;
  // 24:00:00 is the end of the day; later hours are no time of day.
  if (parts[0] > 24 || (parts[0] == 24 && parts[1] + parts[2] > 0))
    return std::nullopt;
  return parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
}

std::string TimeOfDayText(double hours) {
  // The value is rounded to whole seconds and clamped to one day, and each part is zero-padded:
  // 7.0833 h gives 25500 s, "07:05:00". 24 h or more gives "24:00:00".
  const long long s = std::clamp(std::llround(hours * 3600), 0LL, 86400LL);
  std::string t;
  for (long long v : {s / 3600, s / 60 % 60, s % 60}) {
    if (!t.empty()) t += ':';
    if (v < 10) t += '0';
    t += std::to_string(v);
  }
  return t;
}

Calculator::Calculator(model::Model& model, CalcState& state, platform::Ui& ui)
    : model_(model), state_(state), ui_(ui) {}

void Calculator::Open() {
  const auto& p = model_.parameters;
  longitude = astro::FormatFixed(13, 6, p.Longitude);
  latitude = astro::FormatFixed(13, 6, p.Latitude);
  year = std::to_string(p.Year);
  zone_meridian = astro::FormatFixed(7, 2, p.ZoneMeridian);
  month = std::to_string(state_.CalcMonth);
  day = std::to_string(state_.CalcDay);
  azimuth = astro::FormatFixed(7, 2, state_.TargetAzimuth);
  time = TimeOfDayText(state_.CalcTimeOfDay);
  // Focus, result lines and labels are reset so nothing of an earlier opening is shown.
  focus.reset();
  result_.clear();
  labels_ = {};

  view_ = {};
  view_.maximised = !model_.NormalWindowSize;
  switch (state_.CalcMode) {
    case kCalcAzimuthTime:
      view_.help_context = 49;
      view_.more_tables_menu = true;
      break;
    case kCalcRiseSet:
      view_.help_context = 28;
      view_.tables_button = true;
      view_.tables_button_text =
          std::string(texts::RawText(texts::kTableButton, language()));
      break;
    case kCalcPosition:
      view_.help_context = 29;
      view_.more_tables_menu = true;
      view_.altitude_graph_button = true;
      break;
    default:  // 8, 16 and 0: equation of time
      view_.help_context = 30;
      view_.eot_graph_button = true;
      view_.tables_button = true;
      view_.tables_button_text =
          std::string(texts::RawText(texts::kShowTablesButton, language()));
      break;
  }
}

void Calculator::UpdateZoneWarning() {
  const auto& p = model_.parameters;
  // Pending when the site lies more than 15° from its zone meridian: 30 against 15 is not
  // questioned, 31 against 15 is. Only the two leave handlers recompute it; `AskZoneWarning` and
  // `Close` consume it.
  model_.ZoneWarningPending =
      std::fabs(p.Longitude - p.ZoneMeridian) > kZoneWarningDegrees;
}

void Calculator::LeaveLatitude() {
  focus.reset();
  // Latitude goes through ReadRealField with the range −90..90, which may talk to the user through
  // `ui_`. On failure the field may get a rewritten text and keeps the focus.
  const auto r = astro::ReadRealField(latitude, model_.parameters.Latitude,
                                      astro::StripAccelerators(texts::RawText(
                                          texts::kLatitudeName, language())),
                                      {-90, 90}, ui_, language());
  if (r.failed) {
    if (r.rewrite) latitude = *r.rewrite;
    focus = Field::kLatitude;
    return;
  }
  model_.parameters.Latitude = r.value;
  latitude = astro::FormatFixed(11, 6, r.value);
}

void Calculator::LeaveLongitude() {
  focus.reset();
  const auto v = PlainReal(longitude);
  // A longitude that does not read or lies beyond ±180 is silently replaced by the stored value's
  // text.
  if (v && std::fabs(*v) <= 180) {
    model_.parameters.Longitude = *v;
  } else {
    longitude = astro::FormatFixed(13, 6, model_.parameters.Longitude);
  }
  UpdateZoneWarning();
}

void Calculator::LeaveZoneMeridian() {
  focus.reset();
  const auto v = PlainReal(zone_meridian);
  if (v && std::fabs(*v) <= 180) {
    model_.parameters.ZoneMeridian = *v;
  } else {
    zone_meridian = astro::FormatFixed(7, 2, model_.parameters.ZoneMeridian);
  }
  UpdateZoneWarning();
}

void Calculator::CheckDate() {
  int d = state_.CalcDay;
  // The day field and state change only when the date was actually moved.
  if (astro::MoveOutOfGregorianGap(model_.parameters.Year, state_.CalcMonth, d,
                                   ui_, language())) {
    state_.CalcDay = d;
    day = std::to_string(d);
  }
}

void Calculator::LeaveYear() {
  focus.reset();
  const auto v = PlainInteger(year);
  // A year out of range is ignored, and the field is always rewritten from the model, so " 2024 "
  // becomes "2024".
  if (v && *v >= astro::kFirstYear && *v <= astro::kLastYear) {
    model_.parameters.Year = *v;
  }
  year = std::to_string(model_.parameters.Year);
  CheckDate();
}

void Calculator::LeaveMonth() {
  focus.reset();
  const auto v = PlainInteger(month);
  if (v && *v >= 1 && *v <= 12) state_.CalcMonth = *v;
  month = std::to_string(state_.CalcMonth);
  CheckDate();
}

void Calculator::LeaveDay() {
  focus.reset();
  const auto v = PlainInteger(day);
  // Any day from 1 to 31 is taken whatever the month; `CheckDate` handles only the moved-date
  // case.
  if (v && *v >= 1 && *v <= 31) state_.CalcDay = *v;
  day = std::to_string(state_.CalcDay);
  CheckDate();
}

void Calculator::LeaveTime() {
  focus.reset();
  // An empty time field counts as noon.
  if (Trim(time).empty()) time = "12:00:00";
  const auto t = ParseTimeOfDay(Trim(time));
  if (!t) {
    // An unreadable time shows the error mark and keeps the focus; the stored time stays
    // unchanged.
    time = std::string(texts::RawText(texts::kErrorMark, language()));
    focus = Field::kTime;
    return;
  }
  time = TimeOfDayText(*t);
  state_.CalcTimeOfDay = *t;
}

std::optional<char> Calculator::TimeKey(char key) {
  // A blank typed in the time field becomes a colon, and digits, colon and backspace pass. Enter
  // moves the focus to the Calculate button. Every other key is swallowed.
  if (key == ' ') return ':';
  if ((key >= '0' && key <= '9') || key == ':' || key == '\b') return key;
  if (key == '\r' || key == '\n') focus = Field::kCalculate;
  return std::nullopt;
}

// Applies the leave handlers' checks to every site and date field without messages: latitude is
// checked by its range alone. Azimuth and time are left to the mode routines. `CheckDate` runs
// once, after year, month and day are all in.
void Calculator::ReadAllFields() {
  auto& p = model_.parameters;
  if (const auto v = PlainInteger(year);
      v && *v >= astro::kFirstYear && *v <= astro::kLastYear) {
    p.Year = *v;
  } else {
    year = std::to_string(p.Year);
  }
  if (const auto v = PlainInteger(month); v && *v >= 1 && *v <= 12) {
    state_.CalcMonth = *v;
  } else {
    month = std::to_string(state_.CalcMonth);
  }
  if (const auto v = PlainInteger(day); v && *v >= 1 && *v <= 31) {
    state_.CalcDay = *v;
  } else {
    day = std::to_string(state_.CalcDay);
  }
  if (const auto v = PlainReal(longitude); v && std::fabs(*v) <= 180) {
    p.Longitude = *v;
  } else {
    longitude = astro::FormatFixed(13, 6, p.Longitude);
  }
  if (const auto v = PlainReal(latitude); v && std::fabs(*v) <= 90) {
    p.Latitude = *v;
  } else {
    latitude = astro::FormatFixed(11, 6, p.Latitude);
  }
  if (const auto v = PlainReal(zone_meridian); v && std::fabs(*v) <= 180) {
    p.ZoneMeridian = *v;
  } else {
    zone_meridian = astro::FormatFixed(7, 2, p.ZoneMeridian);
  }
  CheckDate();
}

bool Calculator::AskZoneWarning() {
  // Anything but Yes leaves the warning pending, so the question comes again at the next
  // calculation or at closing.
  if (!model_.ZoneWarningPending) return true;
  if (ui_.Message(Caption::kWarning, ZoneQuestion(language()),
                  Buttons::kYesNo) != Answer::kYes)
    return false;
  model_.ZoneWarningPending = false;
  return true;
}

void Calculator::Fail(Field field, std::string text) {
  // Only the time field takes this route; every other field's message goes to the azimuth field.
  if (field == Field::kTime) {
    time = std::move(text);
  } else {
    azimuth = std::move(text);
  }
  focus = field;
  // The result is cleared so a failed calculation leaves nothing to print.
  result_.clear();
}

bool Calculator::Calculate() {
  const Language l = language();
  // Printing is enabled even when this calculation then fails.
  print_enabled_ = true;
  focus.reset();
  ReadAllFields();
  const auto& p = model_.parameters;

  labels_ = {};
  result_.clear();
  // Header: blank line, rule, blank line, date, latitude, longitude with zone meridian, blank
  // line.
  result_.push_back(" ");
  result_.push_back(RuleLine());
  result_.push_back(" ");
  result_.push_back(Phrase(texts::kResultDate, l) +
                    astro::FormatFixed(4, 0, p.Year) + "-" +
                    astro::FormatFixed(2, 0, state_.CalcMonth) + "-" +
                    astro::FormatFixed(2, 0, state_.CalcDay));
  result_.push_back(Phrase(texts::kResultLatitude, l) +
                    astro::FormatFixed(6, 2, p.Latitude) +
                    Phrase(texts::kDegreeUnit, l));
  result_.push_back(Phrase(texts::kResultLongitude, l) +
                    astro::FormatFixed(7, 2, p.Longitude) +
                    Phrase(texts::kResultZoneMeridian, l) +
                    astro::FormatFixed(6, 1, p.ZoneMeridian) +
                    Phrase(texts::kDegreeUnit, l));
  result_.push_back(" ");

  // Declining the zone question drops the header as well, and callers such as ShowTables and Print
  // stop.
  if (!AskZoneWarning()) {
    result_.clear();
    return false;
  }
  // Only the azimuth and position modes can fail here; `Fail` has already cleared the result, and
  // no closing rule is added.
  switch (state_.CalcMode) {
    case kCalcAzimuthTime:
      if (!CalculateAzimuthTime()) return false;
      break;
    case kCalcPosition:
      if (!CalculatePosition()) return false;
      break;
    case kCalcRiseSet:
      CalculateNoonValues();
      RiseSetDisplay();
      break;
    default:
      CalculateNoonValues();
      break;
  }
  result_.push_back(RuleLine());
  return true;
}

bool Calculator::CalculateAzimuthTime() {
  const Language l = language();
  const auto& p = model_.parameters;
  // A blank azimuth asks for input; text that does not read as a number, or lies beyond ±180, gets
  // the error mark.
  if (Trim(azimuth).empty()) {
    Fail(Field::kAzimuth, Phrase(texts::kInputQuestion, l));
    return false;
  }
  const auto a = PlainReal(azimuth);
  if (!a || std::fabs(*a) > 180) {
    Fail(Field::kAzimuth, std::string(texts::RawText(texts::kErrorMark, l)));
    return false;
  }
  state_.TargetAzimuth = *a;
  result_.push_back(kIndent11 + Phrase(texts::kResultAzimuth, l) + kIndent11 +
                    astro::FormatFixed(7, 2, state_.TargetAzimuth) + "  " +
                    Phrase(texts::kDegreeUnit, l));
  result_.push_back(kIndent11 + Phrase(texts::kEastNegativeNote, l));
  const astro::AzimuthTime t = astro::TimeForAzimuth(
      {p.Latitude, p.Longitude, p.ZoneMeridian}, state_.CalcDay,
      state_.CalcMonth, p.Year, state_.TargetAzimuth, ui_, l);
  labels_.time = t.text;
  result_.push_back(kIndent11 + Phrase(texts::kSunPositionReachedAt, l) +
                    Trim(t.text));
  // The altitude line is shown only above the horizon, while the label always gets the altitude,
  // rounded to one decimal: 12.46 becomes "12.5".
  if (t.altitude_deg > 0) {
    result_.push_back(
        kIndent11 + Phrase(texts::kResultSunAltitude, l) +
        astro::FormatFixed(5, 2, std::round(t.altitude_deg * 100) / 100) +
        "  " + Phrase(texts::kDegreeUnit, l));
  } else {
    result_.push_back(kIndent11 + Phrase(texts::kSunBelowHorizon, l));
  }
  labels_.altitude =
      astro::FormatFixed(5, 1, std::round(t.altitude_deg * 10) / 10) +
      Phrase(texts::kDegreeUnit, l);
  return true;
}

bool Calculator::CalculatePosition() {
  const Language l = language();
  const auto& p = model_.parameters;
  if (Trim(time).empty()) {
    Fail(Field::kTime, Phrase(texts::kInputQuestion, l));
    return false;
  }
  const auto t = ParseTimeOfDay(Trim(time));
  if (!t) {
    Fail(Field::kTime, std::string(texts::RawText(texts::kErrorMark, l)));
    return false;
  }
  state_.CalcTimeOfDay = *t;
  result_.push_back(kIndent11 + Phrase(texts::kResultTime, l) + time);
  // Day number within the year, counted from day 0 of January, so 1 January gives 1 and 1 February
  // gives 32.
  const int d = static_cast<int>(std::trunc(
      astro::ModifiedJulianDate(state_.CalcDay, state_.CalcMonth, p.Year, 0) -
      astro::ModifiedJulianDate(0, 1, p.Year, 0)));
  // Every choice other than the two local kinds counts as zone time.
  const astro::TimeKind kind = time_kind == TimeKindChoice::kLocalApparent
                                   ? astro::TimeKind::kLocalApparent
                               : time_kind == TimeKindChoice::kLocalMean
                                   ? astro::TimeKind::kLocalMean
                                   : astro::TimeKind::kZone;
  const astro::SunPlace s =
      astro::SunPositionForClock(kind, p.Year, d, state_.CalcTimeOfDay,
                                 p.Latitude, p.Longitude, p.ZoneMeridian);
  const std::string eot = astro::FormatEotMinSec(s.eot_deg);
  labels_.altitude = astro::FormatFixed(7, 2, s.altitude_deg);
  labels_.azimuth = astro::FormatFixed(7, 2, s.azimuth_deg);
  labels_.equation_of_time = eot + "  min:sec";
  // Declination is rounded to two decimals before formatting: 12.346 gives 12.35.
  labels_.declination =
      astro::FormatFixed(7, 2, std::round(s.declination_deg * 100) / 100) +
      " deg ";
  result_.push_back(kIndent11 + Phrase(texts::kResultSunAltitude, l) +
                    astro::FormatFixed(6, 2, s.altitude_deg) +
                    Phrase(texts::kDegreeUnit, l) + "    " +
                    Phrase(texts::kResultSunDeclinationShort, l) +
                    astro::FormatFixed(6, 2, s.declination_deg) +
                    Phrase(texts::kDegreeUnit, l));
  result_.push_back(
      kIndent11 + Phrase(texts::kResultAzimuth, l) +
      astro::FormatFixed(7, 2, s.azimuth_deg) + Phrase(texts::kDegreeUnit, l) +
      "    " + Phrase(texts::kResultEquationOfTime, l) + " " + eot + " mm:ss");
  result_.push_back(kIndent11 + Phrase(texts::kEastNegativeNote, l));
  return true;
}

void Calculator::CalculateNoonValues() {
  const Language l = language();
  const auto& p = model_.parameters;
  // 12 h zone time of the calculator's date.
  const double x =
      astro::ModifiedJulianDate(state_.CalcDay, state_.CalcMonth, p.Year, 0) -
      astro::ModifiedJulianDate(0, 1, p.Year, 0) -
      astro::ZoneOffsetDays(p.ZoneMeridian);
  const astro::SolarState s = astro::SolarEphemeris(p.Year, x);
  const std::string eot = astro::FormatEotMinSec(s.eot_deg);
  const std::string dec = astro::FormatFixed(6, 2, s.declination_deg);
  labels_.equation_of_time = eot + "  min:sec";
  labels_.declination = dec + Phrase(texts::kDegreeUnit, l);
  // In rise/set mode declination and equation of time share one line and the noon note is left
  // out, since the rise/set lines follow.
  if (state_.CalcMode == kCalcRiseSet) {
    result_.push_back("    " + Phrase(texts::kResultSunDeclination, l) + dec +
                      Phrase(texts::kDegreeUnit, l) + "      " +
                      Phrase(texts::kResultEquationOfTime, l) + eot +
                      " min:sec");
    return;
  }
  result_.push_back(kIndent9 + Phrase(texts::kResultSunDeclination, l) + dec +
                    Phrase(texts::kDegreeUnit, l));
  result_.push_back(kIndent9 + Phrase(texts::kResultEquationOfTime, l) + eot +
                    " mm:ss");
  result_.push_back(std::string(25, ' ') +
                    Phrase(texts::kValuesForNoonNote, l));
}

void Calculator::RiseSetDisplay() {
  const Language l = language();
  const auto& p = model_.parameters;
  const astro::TwilightKind twilight = TwilightOf(model_);
  astro::DayRiseSet d =
      astro::RiseSetForDay(state_.CalcDay, state_.CalcMonth, p.Year, p.Latitude,
                           p.Longitude, p.ZoneMeridian, twilight, l);
  const SunRiseSetSource skyline = ActiveSkyline();
  // With an active skyline the sun's times come from it instead of the plain horizon, and a note
  // line follows the sunrise line.
  if (skyline)
    TakeSkylineRiseSet(skyline, state_.CalcDay, state_.CalcMonth, p.Year, l,
                       d.sun);
  // Labels always get the unit, even for texts that are not times; only the result lines pad those
  // through EventText.
  labels_.sunrise = d.sun.rising_text + " hh:min";
  labels_.sunset = d.sun.setting_text + " hh:min";
  labels_.twilight_begin = d.twilight.rising_text + " hh:min";
  labels_.twilight_end = d.twilight.setting_text + " hh:min";
  labels_.moonrise = d.moon.rising_text + " hh:min";
  labels_.moonset = d.moon.setting_text + " hh:min";
  result_.push_back(Phrase(texts::kResultSunrise, l) +
                    EventText(d.sun.rise_found, d.sun.rising_text) +
                    Phrase(texts::kResultSunset, l) +
                    EventText(d.sun.set_found, d.sun.setting_text));
  if (skyline)
    result_.push_back(std::string(24, ' ') + "(" + SkylineNote(l) + ")");
  result_.push_back(Phrase(texts::kResultTwilightBegins, l) +
                    EventText(d.twilight.rise_found, d.twilight.rising_text) +
                    Phrase(texts::kResultTwilightEnds, l) +
                    EventText(d.twilight.set_found, d.twilight.setting_text));
  result_.push_back(std::string(24, ' ') + "[" +
                    Phrase(texts::kTwilightTypeShown, l) +
                    TwilightName(twilight, l) + "]");
  result_.push_back("    " + Phrase(texts::kResultMoonrise, l) +
                    EventText(d.moon.rise_found, d.moon.rising_text) +
                    std::string(5, ' ') + Phrase(texts::kResultMoonset, l) +
                    EventText(d.moon.set_found, d.moon.setting_text));
}

SunRiseSetSource Calculator::ActiveSkyline() const {
  // The skyline is used only when it is switched on and a source is set. A refusal reason is shown
  // as information, and the plain horizon is used instead.
  if (!state_.IncludeSkyline || !skyline_) return {};
  if (skyline_refusal_) {
    if (const std::optional<std::string> why = skyline_refusal_()) {
      ui_.Message(Caption::kInformation, *why);
      return {};
    }
  }
  return skyline_;
}

bool Calculator::ChooseTimeKind(TimeKindChoice kind) {
  // Changing the time kind recalculates at once; the return value is Calculate's.
  time_kind = kind;
  return Calculate();
}

void Calculator::ChooseTwilight(int twilight_kind) {
  // A kind outside 0..2 becomes 2. Only rise/set mode recalculates, since it alone shows the
  // twilight.
  model_.TwilightKind = static_cast<std::uint8_t>(
      twilight_kind >= 0 && twilight_kind <= 2 ? twilight_kind : 2);
  if (state_.CalcMode == kCalcRiseSet) Calculate();
}

void Calculator::ChooseSkyline(bool on) {
  state_.IncludeSkyline = on;
  if (state_.CalcMode == kCalcRiseSet) Calculate();
}

std::optional<Calculator::TablesRequest> Calculator::ShowTables() {
  if (!Calculate()) return std::nullopt;
  // The graph mode is switched to the equation-of-time mode in `state_` and stays so. Rise/set
  // gives the month table of the calculator's month, equation of time the year table of the chosen
  // kind; the other modes give no table.
  if (state_.CalcMode == kCalcEotGraph) state_.CalcMode = kCalcEquationOfTime;
  TablesRequest r;
  if (state_.CalcMode == kCalcRiseSet) {
    // The user's twilight choice is kept for the month table.
    r.month_table = true;
    r.month = state_.CalcMonth;
    r.table = BuildMonthTable(model_, state_.CalcMonth, ActiveSkyline());
    return r;
  }
  if (state_.CalcMode == kCalcEquationOfTime) {
    r.kind = state_.YearTableKind;
    r.table = BuildYearTable(model_, state_.YearTableKind);
    return r;
  }
  return std::nullopt;
}

std::optional<Calculator::TablesRequest> Calculator::ChooseMoreTables(
    MoreTables entry) {
  // Each menu entry changes the window's mode, and for year tables also the table kind, before the
  // tables are built, so choosing one from position mode leaves that mode.
  switch (entry) {
    case MoreTables::kRiseSet:
      state_.CalcMode = kCalcRiseSet;
      break;
    case MoreTables::kEquationOfTime:
      state_.CalcMode = kCalcEquationOfTime;
      state_.YearTableKind = YearTableKind::kEquationOfTime;
      break;
    case MoreTables::kDeclination:
      state_.CalcMode = kCalcEquationOfTime;
      state_.YearTableKind = YearTableKind::kDeclination;
      break;
    case MoreTables::kNoon:
      state_.CalcMode = kCalcEquationOfTime;
      state_.YearTableKind = YearTableKind::kMeridianPassage;
      break;
  }
  return ShowTables();
}

void Calculator::Print(TextChannel& channel) {
  if (!Calculate()) return;
  // Yes writes and, when the write succeeds, closes the channel; No only writes; Cancel writes
  // nothing and keeps the result. After a write the result is cleared.
  const Answer a = ui_.Message(
      Caption::kQuestion,
      texts::MessageText(texts::kPrintWithFormFeedQuestion, language()),
      Buttons::kYesNoCancel);
  if (a == Answer::kYes) {
    if (channel.Write(result_, ui_, language())) channel.Close(ui_, language());
    result_.clear();
  } else if (a == Answer::kNo) {
    channel.Write(result_, ui_, language());
    result_.clear();
  }
}

void Calculator::PrintWithFormFeed(TextChannel& channel) {
  if (!Calculate()) return;
  if (channel.Write(result_, ui_, language())) channel.Close(ui_, language());
  result_.clear();
}

void Calculator::PrintWithoutFormFeed(TextChannel& channel) {
  if (!Calculate()) return;
  channel.Write(result_, ui_, language());
  result_.clear();
}

void Calculator::PrintPage(TextChannel& channel) {
  // Closes the channel without calculating, for lines written earlier without a form feed.
  channel.Close(ui_, language());
}

bool Calculator::Close() {
  focus.reset();
  // The same zone question as in `Calculate`; refusing keeps the window open with the focus on the
  // Close button.
  if (model_.ZoneWarningPending) {
    if (ui_.Message(Caption::kWarning, ZoneQuestion(language()),
                    Buttons::kYesNo) != Answer::kYes) {
      focus = Field::kClose;
      return false;
    }
    model_.ZoneWarningPending = false;
  }
  return true;
}

}  // namespace lumtar::tables
