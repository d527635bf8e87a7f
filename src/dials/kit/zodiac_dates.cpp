#include "dials/kit/zodiac_dates.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/solar_ephemeris.h"
#include "texts/text_table.h"

namespace lumtar::dials {

namespace {

// Day count of a date in its year, 1 = 1 January.
int DayOf(int day, int month, int year) {
  return static_cast<int>(std::lround(astro::JulianDayNumber(day, month, year) -
                                      astro::JulianDayNumber(0, 1, year)));
}

// "d.m." of a day count of `year`.
std::string DateText(int year, int count) {
  for (int month = 12; month >= 1; --month) {
    const int first = DayOf(1, month, year);
    if (count >= first)
      return std::to_string(count - first + 1) + "." + std::to_string(month) +
             ".";
  }
  return "1.1.";
}

}  // namespace

std::array<int, 12> ZodiacEntryDays(int year, double zone_meridian) {
  const int n = DayOf(31, 12, year);
  // The sun's longitude at the zone's midnight that begins day d (d = n + 1:
  // the one that ends 31 December). Day count x = d is 12 h UT of day d,
  // and the zone's clock is behind UT by zone_meridian / 15 hours.
  std::vector<double> longitude(static_cast<std::size_t>(n) + 2);
  for (int d = 1; d <= n + 1; ++d)
    longitude[static_cast<std::size_t>(d)] =
        astro::SolarEphemeris(year, d - 0.5 + zone_meridian / 360)
            .longitude_deg;
  std::array<int, 12> days{};
  for (int sign = 0; sign < 12; ++sign) {
    // How far the sun stands beyond the sign's start, -180..180 degrees.
    const auto beyond = [&](int d) {
      return std::remainder(longitude[static_cast<std::size_t>(d)] - 30 * sign,
                            360.0);
    };
    int day = 1;  // the sun passes every sign once a year: always found
    for (int d = 1; d <= n; ++d)
      if (beyond(d) < 0 && beyond(d + 1) >= 0) {
        day = d;
        break;
      }
    days[static_cast<std::size_t>(sign)] = day;
  }
  return days;
}

std::vector<std::pair<std::string, std::string>> ZodiacEntryLegend(
    const model::Model& m) {
  const int year = m.parameters.Year;
  const std::array<int, 12> days =
      ZodiacEntryDays(year, m.parameters.ZoneMeridian);
  std::vector<std::pair<std::string, std::string>> legend;
  for (int sign = 0; sign < 12; ++sign)
    legend.push_back({std::string(1, static_cast<char>('^' + sign)),
                      "= " +
                          std::string(texts::RawText(
                              texts::kFirstZodiacSignName + sign, m.Language)) +
                          "  (" +
                          DateText(year, days[static_cast<std::size_t>(sign)]) +
                          " -)"});
  return legend;
}

}  // namespace lumtar::dials
