/*
 * Builds a yearly table with 31 day rows by 12 month columns for the model's Year. Each cell,
 * computed for noon at zone time, holds the equation of time (plain or with a longitude
 * correction), the declination, or the clock time of the meridian passage. A header of title and
 * note lines, chosen by the table kind, comes first. Then a month header line is split into cells,
 * followed by the day rows as cells. Dates in the Gregorian gap show dashes, and dates that do not
 * exist stay blank.
 */
#include "tables/year_table.h"

#include <cmath>
#include <string>

#include "astro/format.h"
#include "texts/months.h"
#include "texts/pair_texts.h"

namespace lumtar::tables {
namespace {

using texts::Language;

// Cell widths without the separating blank.
constexpr int kCellWidth = 6;
constexpr int kNoonCellWidth = 8;
constexpr int kAuthorIndent = 68;

std::string Phrase(texts::PhraseId entry, Language l) {
  return std::string(texts::PhraseText(entry, l));
}

// `correction_deg` is the longitude correction, which is zero for the kinds without one. Every
// cell has the kind's width, including a date that is missing.
std::string Cell(YearTableKind kind, int day, int month, int year,
                 double correction_deg, double zone_meridian) {
  const int width =
      kind == YearTableKind::kMeridianPassage ? kNoonCellWidth : kCellWidth;
  // Days dropped at the calendar change are marked, which sets them apart from dates a month never
  // has.
  if (InGregorianGap(day, month, year)) {
    // With its separating blank: "   ----", and two blanks more for the
    // wider cells of the meridian passage.
    return kind == YearTableKind::kMeridianPassage ? "  ----  " : "  ----";
  }
  if (!DateExists(day, month, year)) return std::string(width, ' ');
  const astro::SolarState sun =
      NoonZoneTimeSun(day, month, year, zone_meridian);
  switch (kind) {
    case YearTableKind::kEquationOfTime:
    case YearTableKind::kEotWithLongitude:
      // The EoT less the correction. The plain EoT table receives 0 here, so it shows the bare
      // value.
      return astro::FormatEotMinSec(sun.eot_deg - correction_deg);
    case YearTableKind::kDeclination:
      // Rounded to thousandths first, then shown with two decimals.
      return astro::FormatFixed(width, 2,
                                std::round(sun.declination_deg * 1000) / 1000);
    case YearTableKind::kMeridianPassage:
      // The offset is the correction minus the EoT, the opposite sign of the EoT cells.
      return MeridianPassageText(correction_deg - sun.eot_deg);
  }
  return std::string(width, ' ');
}

}  // namespace

// A signed offset in degrees becomes a time of day, at 15° per hour. For example, -3.75° gives 12
// - 0.25 h = 11.75 h = 42300 s, shown as 11:45:00.
std::string MeridianPassageText(double offset_deg) {
  // 12 h + d/15 h in whole seconds of a day.
  long long s = std::llround((12.0 + offset_deg / 15.0) * 3600.0);
  constexpr long long kDay = 24 * 3600;
  // The double modulo keeps even negative or over-long seconds within 0..86399, so the time wraps
  // around midnight.
  s = ((s % kDay) + kDay) % kDay;
  const long long h = s / 3600, m = s / 60 % 60, sec = s % 60;
  std::string t;
  for (long long v : {h, m, sec}) {
    if (!t.empty()) t += ':';
    if (v < 10) t += '0';
    t += std::to_string(v);
  }
  return t;
}

TableText BuildYearTable(const model::Model& model, YearTableKind kind) {
  const Language l = model.Language;
  const int year = model.parameters.Year;
  const double longitude = model.parameters.Longitude;
  const double zone = model.parameters.ZoneMeridian;
  const bool corrected = kind == YearTableKind::kEotWithLongitude ||
                         kind == YearTableKind::kMeridianPassage;
  // Longitude correction k = longitude - zone meridian (degrees).
  const double k = corrected ? longitude - zone : 0.0;
  // Four wide with no decimals, so years below 1000 are padded with blanks.
  const std::string year_text = astro::FormatFixed(4, 0, year);

  TableText t;
  switch (kind) {
    case YearTableKind::kMeridianPassage:
      t.Add(Phrase(texts::kMeridianPassageTitle, l));
      break;
    case YearTableKind::kDeclination:
      t.Add(Phrase(texts::kDeclinationTableFor, l) + year_text + "  " +
            Phrase(texts::kZoneMeridianOpen, l) +
            astro::FormatFixed(6, 1, zone) + "° )");
      break;
    case YearTableKind::kEotWithLongitude:
      t.Add(Phrase(texts::kEotWithLongitudeCorrectionFor, l) + year_text);
      break;
    case YearTableKind::kEquationOfTime:
      t.Add(Phrase(texts::kEotTableFor, l) + year_text + "  " +
            Phrase(texts::kZoneMeridianOpen, l) +
            astro::FormatFixed(5, 1, zone) + "° )");
      break;
  }
  t.Add(" ");
  t.Add(" ");
  switch (kind) {
    case YearTableKind::kDeclination:
      t.Add(" ");
      break;
    case YearTableKind::kEotWithLongitude:
      t.Add(Phrase(texts::kCivilTimeNote, l));
      break;
    case YearTableKind::kEquationOfTime:
      t.Add(Phrase(texts::kEotDefinitionNote, l));
      break;
    case YearTableKind::kMeridianPassage:
      break;
  }
  t.Add(kind == YearTableKind::kMeridianPassage
            ? Phrase(texts::kStandardTimeNoDstNote, l) + year_text
            : Phrase(texts::kValuesForNoonStandardTime, l));
  // The correction line gives the longitude and the correction converted to min:sec. A table
  // without a correction gets a blank line here, so every kind has the same number of lines before
  // the month header.
  if (corrected) {
    t.Add(Phrase(texts::kLongitudeCorrectionLabel, l) +
          astro::FormatFixed(7, 2, longitude) +
          "° = " + astro::FormatEotMinSec(k) + " min:sec  " +
          Phrase(texts::kZoneMeridianOpen, l) + astro::FormatFixed(6, 1, zone) +
          "° )");
  } else {
    t.Add(" ");
  }
  t.Add(" ");

  const bool noon = kind == YearTableKind::kMeridianPassage;
  // A cell width plus its separating blank. The header is split into a 3-character lead, matching
  // the "dd." day label, followed by 12 fields of that width.
  const int column = (noon ? kNoonCellWidth : kCellWidth) + 1;
  const std::string header(noon ? texts::NoonTableMonthHeader(l)
                                : texts::YearTableMonthHeader(l));
  t.AddHeader(SplitFixed(header, 3, column, 12));

  for (int day = 1; day <= 31; ++day) {
    // A blank line before days 1, 6, 11, 16, 21 and 26, which groups the days by five. Day 31
    // joins the group before it.
    if (day % 5 == 1 && day != 31) t.Add(" ");
    std::vector<std::string> parts;
    parts.reserve(13);
    parts.push_back(astro::FormatFixed(2, 0, day) + ".");
    for (int month = 1; month <= 12; ++month)
      parts.push_back(" " + Cell(kind, day, month, year, k, zone));
    t.AddCells(std::move(parts));
  }
  t.Add(std::string(kAuthorIndent, ' ') + "Q.Dornwaldner");
  return t;
}

}  // namespace lumtar::tables
