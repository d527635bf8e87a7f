#include "tables/month_tables.h"

#include <cmath>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/format.h"
#include "astro/pascal_math.h"
#include "astro/time_scales.h"
#include "texts/months.h"
#include "texts/pair_texts.h"
#include "texts/text_table.h"

namespace lumtar::tables {
namespace {

using texts::Language;

constexpr int kMonthAuthorIndent = 55;
constexpr int kMonthBlankLine = 60;
constexpr int kHalfYearBlankLine = 110;
constexpr int kHalfYearColumn = 21;  // one month with its separating blank

std::string Phrase(texts::PhraseId entry, Language l) {
  return std::string(texts::PhraseText(entry, l));
}

// "Position: latitude 47.25°, longitude -9.59° (east negative)".
std::string PositionLine(const model::Model& m) {
  const Language l = m.Language;
  return Phrase(texts::kPositionPrefix, l) +
         std::string(texts::RawText(texts::kSiteLatitudePrefix, l)) +
         astro::FormatFixed(4, 2, m.parameters.Latitude) +
         std::string(texts::RawText(texts::kSiteLongitudePrefix, l)) +
         astro::FormatFixed(4, 2, m.parameters.Longitude) +
         std::string(texts::RawText(texts::kEastNegativeSuffix, l));
}

// "  All times are standard time (= UT +   1 h) and not DST !"
std::string ZoneLine(const model::Model& m) {
  const Language l = m.Language;
  return Phrase(texts::kAllTimesStandardTime, l) +
         ZoneOffsetText(m.parameters.ZoneMeridian) +
         Phrase(texts::kNotDstNote, l);
}

// The two texts of one object in the order of its fragment (twilight:
// evening end first). A day without any event shows the phrase once.
void AddEventCells(const astro::RiseSetResult& r, bool twilight,
                   std::vector<std::string>& parts) {
  if (!r.rise_found && !r.set_found) {
    parts.push_back(r.fragment);
    parts.emplace_back();
    return;
  }
  parts.push_back(twilight ? r.setting_text : r.rising_text);
  parts.push_back((twilight ? r.rising_text : r.setting_text) + " ");
}

// A heading line as shown, with one CSV cell per column of the rows below
// it (so its cells, unlike a row's, need not join to the line).
void AddHeading(TableText& t, std::string line,
                std::vector<std::string> column_names,
                bool month_header = false) {
  if (month_header) t.header_line = static_cast<int>(t.lines.size());
  t.lines.push_back(std::move(line));
  t.cells.push_back(std::move(column_names));
}

// The words of a heading line, split at blanks (and at "/" in the line of
// units: "rise/ set").
std::vector<std::string> Words(const std::string& line, bool at_slash) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line + ' ') {
    if (c == ' ' || (at_slash && c == '/')) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// One CSV name per column of the month table's rows (day, sun rise and
// set, twilight end and begin, moon rise and set, EoT, declination): the
// heading's six words with each object over both its columns, or the
// units' eight words after the day's column. A text of another shape
// keeps its fixed split.
std::vector<std::string> ColumnNames(const std::string& line,
                                     std::vector<std::string> fixed,
                                     bool heading) {
  const std::vector<std::string> w = Words(line, !heading);
  if (heading && w.size() == 6)
    return {w[0], w[1], w[1], w[2], w[2], w[3], w[3], w[4], w[5]};
  if (!heading && w.size() == 8) {
    std::vector<std::string> names = {""};
    names.insert(names.end(), w.begin(), w.end());
    return names;
  }
  return fixed;
}

}  // namespace

astro::TwilightKind TwilightOf(const model::Model& model) {
  switch (model.TwilightKind) {
    case 0:
      return astro::TwilightKind::kCivil;
    case 1:
      return astro::TwilightKind::kNautical;
    default:
      return astro::TwilightKind::kAstronomical;
  }
}

std::string TwilightName(astro::TwilightKind kind, Language language) {
  return Phrase(texts::kCivilTwilight + static_cast<int>(kind), language);
}

std::string ZoneOffsetText(double zone_meridian) {
  const double hours = astro::ZoneOffsetHours(zone_meridian);
  const long long minutes = std::llround(std::fabs(hours) * 60);
  std::string magnitude = std::to_string(minutes / 60);
  if (minutes % 60 != 0) {
    magnitude += ':';
    if (minutes % 60 < 10) magnitude += '0';
    magnitude += std::to_string(minutes % 60);
  }
  if (magnitude.size() < 4) magnitude.insert(0, 4 - magnitude.size(), ' ');
  return std::string(hours < 0 ? " -" : " +") + magnitude + " h)";
}

void TakeSkylineRiseSet(const SunRiseSetSource& skyline, int day, int month,
                        int year, Language language,
                        astro::RiseSetResult& sun) {
  const SkylineTimes times = skyline(day, month, year);
  sun.rise_found = times.rise.has_value();
  sun.set_found = times.set.has_value();
  sun.rising = times.rise.value_or(0);
  sun.setting = times.set.value_or(0);
  sun.above_at_start = times.up_all_day;
  sun.incomplete = !(sun.rise_found && sun.set_found);
  if (sun.rise_found || sun.set_found) {
    constexpr const char* kMissing = " -----";
    sun.rising_text =
        sun.rise_found ? astro::FormatHoursMinutes(sun.rising) : kMissing;
    sun.setting_text =
        sun.set_found ? astro::FormatHoursMinutes(sun.setting) : kMissing;
    sun.fragment = sun.rising_text + sun.setting_text + " ";
  } else {
    // "always seen" or "not visible", as for the level horizon.
    sun.rising_text = sun.setting_text = sun.fragment = Phrase(
        times.up_all_day ? texts::kAlwaysSeen : texts::kNotVisible, language);
  }
}

std::string SkylineNote(Language language) {
  return texts::TextById(texts::kIncludeSkyline, language);
}

TableText BuildMonthTable(const model::Model& model, int month,
                          const SunRiseSetSource& skyline) {
  const Language l = model.Language;
  const auto& p = model.parameters;
  const int year = p.Year;
  const astro::TwilightKind twilight = TwilightOf(model);

  TableText t;
  t.Add(Phrase(texts::kRiseSetSunMoonFor, l) +
        std::string(texts::RawText(texts::kJanuaryHeading + (month - 1), l)) +
        " " + astro::FormatFixed(4, 0, year));
  t.Add(PositionLine(model));
  // The column headings, split where the rows below them are.
  const std::vector<int> widths = {4, 7, 7, 6, 7, 6, 7, 6};
  auto split = [&](const std::string& line) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (int w : widths) {
      parts.push_back(at < line.size() ? line.substr(at, w) : "");
      at += w;
    }
    parts.push_back(at < line.size() ? line.substr(at) : "");
    return parts;
  };
  const std::string heading = Phrase(texts::kRiseSetTableHeading, l);
  const std::string units = Phrase(texts::kRiseSetTableUnits, l);
  AddHeading(t, heading, ColumnNames(heading, split(heading), true), true);
  AddHeading(t, units, ColumnNames(units, split(units), false));

  const int days = astro::DaysInMonth(month, year);
  for (int day = 1; day <= days; ++day) {
    std::vector<std::string> parts;
    parts.push_back(astro::PadLeft(day, 3) + ".");
    if (InGregorianGap(day, month, year)) {
      parts.push_back(" " + std::string("   ---  "));
      parts.push_back("-");
      parts.push_back("  --- ");
    } else {
      astro::DayRiseSet d =
          astro::RiseSetForDay(day, month, year, p.Latitude, p.Longitude,
                               p.ZoneMeridian, twilight, l);
      if (skyline) TakeSkylineRiseSet(skyline, day, month, year, l, d.sun);
      AddEventCells(d.sun, false, parts);
      AddEventCells(d.twilight, true, parts);
      AddEventCells(d.moon, false, parts);
      parts[1].insert(0, " ");
      const astro::SolarState sun =
          NoonZoneTimeSun(day, month, year, p.ZoneMeridian);
      parts.push_back(astro::FormatEotMinSec(sun.eot_deg));
      parts.push_back(" " + astro::FormatFixed(6, 2, sun.declination_deg));
    }
    t.AddCells(std::move(parts));
    if (day % 5 == 0) t.Add("");
  }

  t.Add(std::string(kMonthBlankLine, ' '));
  t.Add(ZoneLine(model));
  if (skyline) t.Add("  (" + SkylineNote(l) + ")");
  t.Add("   " + Phrase(texts::kTwilightTypeShownMonth, l) +
        TwilightName(twilight, l) + ".");
  t.Add(std::string(kMonthAuthorIndent, ' ') + "Q.Dornwaldner");
  t.Add(std::string(kMonthBlankLine, ' '));
  return t;
}

TableText BuildHalfYearTable(const model::Model& model, int first_month_index,
                             const SunRiseSetSource& skyline) {
  const Language l = model.Language;
  const auto& p = model.parameters;
  const int year = p.Year;
  const int first = first_month_index >= 6 ? 7 : 1;

  TableText t;
  t.Add(std::string(texts::RawText(texts::kHalfYearTableHeading, l)) +
        astro::FormatFixed(4, 0, year));
  t.Add("  " + PositionLine(model));
  t.Add(ZoneLine(model));
  if (skyline) t.Add("  (" + SkylineNote(l) + ")");
  t.Add(" ");
  // Shown: a month name over its three columns; in CSV the name and the
  // unit of each column (rise, set, EoT) in a cell of its own.
  std::string names_line = "    ";
  std::string units_line = "    ";
  std::vector<std::string> names = {""};
  std::vector<std::string> units = {""};
  const std::string month_units(texts::RawText(texts::kRiseSetEotColumns, l));
  for (int month = first; month < first + 6; ++month) {
    const std::string name(texts::MonthName(month, l));
    const int left = (kHalfYearColumn - static_cast<int>(name.size())) / 2;
    names_line += std::string(left, ' ') + name +
                  std::string(kHalfYearColumn - left - name.size(), ' ');
    units_line += month_units;
    std::vector<std::string> w = Words(month_units, false);
    w.resize(3);
    for (int k = 0; k < 3; ++k) {
      names.push_back(name);
      units.push_back(w[k]);
    }
  }
  AddHeading(t, names_line, std::move(names), true);
  AddHeading(t, units_line, std::move(units));

  const astro::RiseSetContext context{
      astro::RiseAltitudes(TwilightOf(model)), astro::SinDeg(p.Latitude),
      astro::CosDeg(p.Latitude), p.Longitude, l};
  for (int day = 1; day <= 31; ++day) {
    std::vector<std::string> parts;
    parts.push_back(astro::PadLeft(day, 3) + ".");
    for (int month = first; month < first + 6; ++month) {
      if (!DateExists(day, month, year)) {
        parts.push_back("       -------       ");
        parts.emplace_back();
        parts.emplace_back();
        continue;
      }
      // 0 h zone time of the date; the modified Julian date follows the
      // calendar dates across the reform.
      const double mjd0 = astro::ModifiedJulianDate(day, month, year, 0) -
                          astro::ZoneOffsetDays(p.ZoneMeridian);
      astro::RiseSetResult sun =
          astro::RiseSetSearch(astro::RiseObject::kSun, mjd0, context);
      if (skyline) TakeSkylineRiseSet(skyline, day, month, year, l, sun);
      const astro::SolarState noon =
          NoonZoneTimeSun(day, month, year, p.ZoneMeridian);
      if (sun.rise_found || sun.set_found) {
        parts.push_back(" " + sun.rising_text);
        parts.push_back(sun.setting_text);
      } else {
        parts.push_back(" " + sun.fragment);
        parts.emplace_back();
      }
      parts.push_back(" " + astro::FormatEotMinSec(noon.eot_deg) + " ");
    }
    t.AddCells(std::move(parts));
    if (day % 5 == 0 && day != 30) t.Add("");
  }
  t.Add(std::string(kHalfYearBlankLine, ' '));
  t.Add(std::string(kHalfYearBlankLine, ' ') + "Q.Dornwaldner");
  return t;
}

}  // namespace lumtar::tables
