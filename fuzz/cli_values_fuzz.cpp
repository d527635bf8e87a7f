// libFuzzer target: the value parsers of lumtar-cli's options on arbitrary
// text (ParseDecimal, ParseReal, ParseAngle, ParseDate, ParseClock). The
// first byte chooses the parser, the rest is the value. Beyond the
// sanitizers it checks that a parser either returns a value inside its
// documented range (a date that exists, a time within the day) or throws
// ArgumentError, and nothing else.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "astro/calendar.h"
#include "astro/field_readers.h"
#include "cli/options.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "cli_values_fuzz: %s\n", what.c_str());
  std::abort();
}

void InRange(double v, double min, double max, const char* what) {
  if (!std::isfinite(v) || v < min || v > max)
    Fail(std::string(what) + " out of its range: " + std::to_string(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  using namespace lumtar;
  try {
    switch (data[0] % 6) {
      case 0:
        if (const auto v = astro::ParseDecimal(text); v && std::isnan(*v))
          Fail("ParseDecimal gave NaN");
        break;
      case 1:
        InRange(cli::ParseReal("x", text, -1000, 1000), -1000, 1000,
                "ParseReal");
        break;
      case 2:
        InRange(cli::ParseAngle("lat", text, -90, 90, 'N', 'S'), -90, 90,
                "ParseAngle (latitude)");
        break;
      case 3:
        InRange(cli::ParseAngle("lon", text, -180, 180, 'W', 'E'), -180, 180,
                "ParseAngle (longitude)");
        break;
      case 4: {
        const cli::Date d = cli::ParseDate("date", text);
        if (d.year < astro::kFirstYear || d.year > astro::kLastYear ||
            d.month < 1 || d.month > 12 || d.day < 1 ||
            d.day > astro::DaysInMonth(d.month, d.year))
          Fail("ParseDate gave a day that does not exist");
        break;
      }
      case 5:
        InRange(cli::ParseClock("time", text), 0, 24, "ParseClock");
        break;
    }
  } catch (const cli::ArgumentError&) {
    // A value refused with its message.
  }
  return 0;
}
