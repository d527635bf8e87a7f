// The check of a coordinate list against the simulated sun: reading the
// list, the names of its lines, and the figures for a dial whose drawing
// is right and for one with a planted error.
#include "app/verify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/verify_drawn.h"
#include "platform/scripted_ui.h"
#include "test_support.h"

namespace lumtar::app {
namespace {

TEST(ReadCoordinateList, HeaderThenBlocks) {
  const std::string text =
      "Coordinate list: horizontal SUNDIAL\r\n"
      "Latitude =  47.25 deg\r\n"
      "  8:00   -43.54   -0.950\r\n"
      "\r\n"
      "Coordinates of the lines in mm relative to the gnomon foot O (x to "
      "the right, y up)\r\n"
      "\r\n"
      "apparent time 8:00\r\n"
      "    -12.50     30.00\r\n"
      "     -1.25      4.5\r\n"
      "\r\n"
      "analemma 13:00, marks\r\n"
      "      3.00     -2.00\r\n";
  const ListReading r = ReadCoordinateList(text);
  ASSERT_EQ(r.error_line, 0) << r.error;
  ASSERT_EQ(r.blocks.size(), 2u);
  EXPECT_EQ(r.blocks[0].name, "apparent time 8:00");
  EXPECT_EQ(r.blocks[0].line, 7);
  ASSERT_EQ(r.blocks[0].points.size(), 2u);
  EXPECT_DOUBLE_EQ(r.blocks[0].points[0].x, -12.5);
  EXPECT_DOUBLE_EQ(r.blocks[0].points[1].y, 4.5);
  EXPECT_EQ(r.blocks[1].name, "analemma 13:00, marks");
  EXPECT_EQ(r.blocks[1].points.size(), 1u);
}

TEST(ReadCoordinateList, WindowsBytesAndNoHeader) {
  // "Gnomonhöhe" in Windows-1252, LF line ends, no header at all.
  const std::string text =
      "date line 21.6.\n  1.00  2.00\n  3.00  4.00\n\nGnomonh\xF6he\n 1 2\n";
  const ListReading r = ReadCoordinateList(text);
  ASSERT_EQ(r.error_line, 0) << r.error;
  ASSERT_EQ(r.blocks.size(), 2u);
  EXPECT_EQ(r.blocks[1].name, "Gnomonh\xC3\xB6he");
}

// A list that is not well-formed names the offending line.
// A message quotes a short, printable piece of the offending line, however
// long the line (a 2 GB line was once printed back whole).
TEST(ReadCoordinateList, AMessageQuotesAShortPiece) {
  const std::string name = "\x1b[2J" + std::string(1 << 20, 'n');
  const ListReading r = ReadCoordinateList(name + "\n\nnext\n1 2\n");
  EXPECT_EQ(r.error_line, 1);
  EXPECT_LT(r.error.size(), 100u) << r.error.size();
  EXPECT_EQ(r.error.find('\x1b'), std::string::npos);
  EXPECT_NE(r.error.find("?[2Jnnn"), std::string::npos) << r.error;
}

// A list of a million line ends is refused without a string per line.
TEST(ReadCoordinateList, ManyEmptyLinesAreNoBlock) {
  const ListReading r = ReadCoordinateList(std::string(1 << 20, '\r'));
  EXPECT_EQ(r.error_line, (1 << 20) + 1);
  EXPECT_TRUE(r.blocks.empty());
}

TEST(ReadCoordinateList, MalformedListsNameTheLine) {
  const struct {
    const char* text;
    int line;
    const char* why;
  } cases[] = {
      {"apparent time 9:00\r\n 1.00 2.00\r\n 3.00\r\n", 3, "one number"},
      {"apparent time 9:00\r\n 1.00 2.00 3.00\r\n", 2, "three numbers"},
      {"apparent time 9:00\r\n 1,00 2,00\r\n", 2, "decimal comma"},
      {"apparent time 9:00\r\n 1.00 2.0x\r\n", 2, "not a number"},
      {"\r\n 1.00 2.00\r\n", 2, "a point without a block"},
      {"apparent time 9:00\r\n\r\ndate line 21.6.\r\n 1 2\r\n", 1,
       "a block without points"},
      {"apparent time 9:00\r\ndate line 21.6.\r\n 1 2\r\n", 1,
       "a name right after a name"},
      {"a\r\n 1 2\r\n\r\nlast block\r\n", 4, "the last block empty"},
      {"apparent time 9:00\r\n 1 2e5\r\n", 2, "an exponent"},
      {"apparent time 9:00\r\n 1 2000000\r\n", 2, "beyond 1000000 mm"},
      {"\r\n\r\n", 3, "no block at all"},
  };
  for (const auto& c : cases) {
    const ListReading r = ReadCoordinateList(c.text);
    EXPECT_EQ(r.error_line, c.line) << c.why << ": " << r.error;
    EXPECT_FALSE(r.error.empty()) << c.why;
    EXPECT_TRUE(r.blocks.empty()) << c.why;
  }
}

// The cylinder and altitude dials state their own origin and axes; the
// header ends there all the same.
TEST(ReadCoordinateList, HeaderOfAnotherFamily) {
  const std::string text =
      "Coordinate list: Cylinder Sundial (Hat Dial)\r\n"
      "Gnomon height = 70.00 mm\r\n"
      "\r\n"
      "Coordinates in mm on the unrolled mantle, origin O on the top edge\r\n"
      "\r\n"
      "apparent time of the zone meridian 10:00\r\n"
      "      1.00      2.00\r\n";
  const ListReading r = ReadCoordinateList(text);
  ASSERT_EQ(r.error_line, 0) << r.error;
  ASSERT_EQ(r.blocks.size(), 1u);
  EXPECT_EQ(r.blocks[0].line, 6);
}

// The header is kept: a list's month axis is read from it.
TEST(ReadCoordinateList, KeepsTheHeader) {
  const std::string text =
      "Coordinate list: Cylinder Sundial (Shepherds' Dial)\r\n"
      "  Month axis: 21.6. - 21.12., 150.00 mm  \r\n"
      "Coordinates of the lines in mm on the unrolled mantle\r\n"
      "\r\n"
      "apparent time 10:00\r\n"
      "      1.00      2.00\r\n";
  const ListReading r = ReadCoordinateList(text);
  ASSERT_EQ(r.error_line, 0) << r.error;
  ASSERT_EQ(r.header.size(), 2u);
  EXPECT_EQ(r.header[1], "Month axis: 21.6. - 21.12., 150.00 mm");
  EXPECT_TRUE(
      ReadCoordinateList("apparent time 10:00\r\n 1 2\r\n").header.empty());
}

// The month axis of a header, in either language; anything else leaves
// the whole year.
TEST(ListDayRange, MonthAxisOfTheHeader) {
  const struct {
    const char* line;
    int first, last;  // 0: no range
    const char* why;
  } cases[] = {
      {"Month axis: 21.6. - 21.12., 150.00 mm", 173, 356, "half year 2020"},
      {"Monatsachse: 21.6. - 21.12., 150.00 mm", 173, 356, "German"},
      {"Month axis: 1.1. - 31.12., 300.00 mm", 1, 366, "whole leap year"},
      {"Month axis: 21.12. - 21.6., 150.00 mm", 0, 0, "backwards"},
      {"Month axis: 31.2. - 21.6., 150.00 mm", 0, 0, "no such date"},
      {"Month axis: 21.6., 150.00 mm", 0, 0, "one date"},
      {"Gnomon height = 70 mm", 0, 0, "no axis"},
  };
  for (const auto& c : cases) {
    const auto r = ListDayRange({"Coordinate list: a dial", c.line}, 2020);
    if (c.first == 0) {
      EXPECT_FALSE(r.has_value()) << c.why;
      continue;
    }
    ASSERT_TRUE(r.has_value()) << c.why;
    EXPECT_EQ(r->first, c.first) << c.why;
    EXPECT_EQ(r->last, c.last) << c.why;
  }
}

// Hour lines are sampled on the days of the range only; a date line
// outside it has no moments.
TEST(LineMoments, OnlyTheDaysOfTheRange) {
  model::Model m;
  const DayRange half{173, 356};
  const auto moments =
      LineMoments(*ParseLineName("apparent time 10:00"), m, half);
  ASSERT_EQ(moments.size(), 184u);
  EXPECT_EQ(moments.front().day, 173);
  EXPECT_EQ(moments.back().day, 356);
  EXPECT_TRUE(LineMoments(*ParseLineName("date line 21.3."), m, half).empty());
  EXPECT_EQ(LineMoments(*ParseLineName("date line 21.9."), m, half).size(),
            721u);
}

// An hour line may name its meridian; the name then decides, not the
// model's option.
TEST(ParseLineName, MeridianInTheName) {
  const struct {
    const char* name;
    double value;
    std::optional<bool> local;
  } cases[] = {
      {"apparent time of the zone meridian 10:00", 10, false},
      {"apparent time of zone meridian 13:30", 13.5, false},
      {"mean time of the local meridian 9:00", 9, true},
      {"apparent time 11:00", 11, std::nullopt},
      // The clock names of the shepherd's dial and the Hidokei.
      {"local apparent time 9:30", 9.5, true},
      {"local mean time 16:00", 16, true},
      {"zone time 10:00", 10, false},
  };
  for (const auto& c : cases) {
    const auto l = ParseLineName(c.name);
    ASSERT_TRUE(l.has_value()) << c.name;
    EXPECT_DOUBLE_EQ(l->value, c.value) << c.name;
    EXPECT_EQ(l->local_meridian, c.local) << c.name;
  }
  EXPECT_EQ(ParseLineName("zone time 10:00")->family, LineFamily::kMeanTime);
  EXPECT_EQ(ParseLineName("local apparent time 9:30")->family,
            LineFamily::kApparentTime);
}

TEST(ParseLineName, FamiliesValuesAndPieces) {
  const struct {
    const char* name;
    LineFamily family;
    double value;
    const char* line;
  } cases[] = {
      {"apparent time 14:30", LineFamily::kApparentTime, 14.5,
       "apparent time 14:30"},
      {"apparent time 8:10, part 2", LineFamily::kApparentTime, 8 + 10 / 60.0,
       "apparent time 8:10"},
      {"apparent time 8:10, Teil 12", LineFamily::kApparentTime, 8 + 10 / 60.0,
       "apparent time 8:10"},
      {"wahre Zeit 9:00", LineFamily::kApparentTime, 9, "wahre Zeit 9:00"},
      {"mean time 15:20", LineFamily::kMeanTime, 15 + 20 / 60.0,
       "mean time 15:20"},
      {"analemma 13:00", LineFamily::kAnalemma, 13, "analemma 13:00"},
      {"analemma 13:00, marks", LineFamily::kAnalemmaMarks, 13,
       "analemma 13:00"},
      {"temporal hour 2.50", LineFamily::kTemporalHour, 2.5,
       "temporal hour 2.50"},
      {"Babylonian hour 10", LineFamily::kBabylonianHour, 10,
       "Babylonian hour 10"},
      // Two decimals of the 20- and 10-minute lines: whole minutes.
      {"Italian hour 18.33", LineFamily::kItalianHour, 18 + 20 / 60.0,
       "Italian hour 18.33"},
      {"Babylonian hour 7.17", LineFamily::kBabylonianHour, 7 + 10 / 60.0,
       "Babylonian hour 7.17"},
      {"temporal hour 4.67", LineFamily::kTemporalHour, 4 + 40 / 60.0,
       "temporal hour 4.67"},
      // A maker's value that is no whole minute stays as it is.
      {"Italian hour 18.41", LineFamily::kItalianHour, 18.41,
       "Italian hour 18.41"},
      {"altitude 37.5", LineFamily::kAltitude, 37.5, "altitude 37.5"},
      {"sunshine 14 h", LineFamily::kSunshine, 14, "sunshine 14 h"},
      {"azimuth -180", LineFamily::kAzimuth, -180, "azimuth -180"},
      {"declination line -20.15 (solar longitude 240), part 2",
       LineFamily::kDeclination, -20.15,
       "declination line -20.15 (solar longitude 240)"},
  };
  for (const auto& c : cases) {
    const auto n = ParseLineName(c.name);
    ASSERT_TRUE(n.has_value()) << c.name;
    EXPECT_EQ(n->family, c.family) << c.name;
    EXPECT_NEAR(n->value, c.value, 1e-12) << c.name;
    EXPECT_EQ(n->line, c.line) << c.name;
  }
  const auto d = ParseLineName("date line  7.7., part 1");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->family, LineFamily::kDateLine);
  EXPECT_EQ(d->day, 7);
  EXPECT_EQ(d->month, 7);
  const auto d2 = ParseLineName("date line 23.09.");
  ASSERT_TRUE(d2.has_value());
  EXPECT_EQ(d2->day, 23);
  EXPECT_EQ(d2->month, 9);
  for (const char* other :
       {"horizon line", "pole triangle", "substyle",
        "apparent time 14:30 to the foot point", "apparent time 25:00",
        "apparent time 9:75", "date line 31.4.", "date line 21.13.",
        "mean time 9:00, marks", "altitude 95.0", "sunshine twelve h"})
    EXPECT_FALSE(ParseLineName(other).has_value()) << other;
}

// The hour angle of a sun direction at latitude phi, from the spherical
// triangle of pole, zenith and sun (azimuth from south, west positive).
double HourAngleOf(const dials::SunMoment& m, double phi) {
  constexpr double r = 3.14159265358979323846 / 180;
  const double a = m.azimuth_deg * r, h = m.altitude_deg * r, f = phi * r;
  return std::atan2(std::sin(a) * std::cos(h),
                    std::cos(a) * std::cos(h) * std::sin(f) +
                        std::sin(h) * std::cos(f)) /
         r;
}

// The moments of each kind of line meet the line's own definition, read
// back from the sun's altitude and azimuth.
TEST(LineMoments, HourAnglesByDefinition) {
  model::Model m;
  const double phi = m.parameters.Latitude;
  const double dl = m.parameters.Longitude - m.parameters.ZoneMeridian;
  constexpr double r = 3.14159265358979323846 / 180;
  const auto half_day = [&](double dec) {
    return std::acos(-std::tan(phi * r) * std::tan(dec * r)) / r;
  };
  for (const bool local : {true, false}) {
    m.options.ApparentAtSite = local;
    const auto apparent = LineMoments(*ParseLineName("apparent time 14:30"), m);
    ASSERT_GE(apparent.size(), 365u);
    for (const auto& x : apparent)
      EXPECT_NEAR(HourAngleOf(x, phi), 37.5 - (local ? 0 : dl), 1e-6);
    // Mean time: one clock time every day, local mean or zone time.
    for (const auto& x : LineMoments(*ParseLineName("mean time 9:00"), m))
      EXPECT_NEAR(x.zone_time, 9 + (local ? dl / 15 : 0), 1e-12);
  }
  for (const auto& x : LineMoments(*ParseLineName("temporal hour 3"), m))
    EXPECT_NEAR(HourAngleOf(x, phi), -half_day(x.declination_deg) / 2, 1e-6);
  for (const auto& x : LineMoments(*ParseLineName("Babylonian hour 10"), m))
    EXPECT_NEAR(HourAngleOf(x, phi), 150 - half_day(x.declination_deg), 1e-6);
  for (const auto& x : LineMoments(*ParseLineName("Italian hour 20"), m))
    EXPECT_NEAR(HourAngleOf(x, phi), half_day(x.declination_deg) - 60, 1e-6);
  for (const auto& x : LineMoments(*ParseLineName("altitude 35.0"), m))
    EXPECT_NEAR(x.altitude_deg, 35, 1e-6);
  // A date line: one declination over the day, every half degree of hour
  // angle; on the zodiac lines the sign's (sin d = sin e sin 120 deg for
  // the line of 22 July, e the year's obliquity).
  model::SetDateLines(m.options, model::DateLines::kZodiac);
  const auto leo = LineMoments(*ParseLineName("date line 22.7."), m);
  ASSERT_EQ(leo.size(), 721u);
  for (const auto& x : leo)
    EXPECT_NEAR(std::sin(x.declination_deg * r),
                std::sin(23.4366 * r) * std::sin(120 * r), 2e-5);
  EXPECT_NEAR(HourAngleOf(leo[400], phi), 20, 1e-6);
  // The sunshine line of 15 hours: the declination of a 15-hour day.
  for (const auto& x : LineMoments(*ParseLineName("sunshine 15 h"), m))
    EXPECT_NEAR(half_day(x.declination_deg), 112.5, 1e-6);
}

model::Model HorizontalDial() {
  model::Model m;
  m.DialKind = 'h';
  m.selectors.UmbrellaFlag = 0;
  m.parameters.WallDeclination = 0;
  m.parameters.Inclination = 0;
  m.options.ShowTemporalHours = true;
  m.options.ShowBabylonianHours = true;
  m.options.ShowItalianHours = true;
  m.options.ShowAltitudeLines = true;
  return m;
}

std::vector<ListBlock> OwnBlocks(const model::Model& m) {
  testing::TempFolder folder;
  platform::ScriptedUi ui;
  const auto text = OwnCoordinateList(m, folder.path(), ui);
  EXPECT_TRUE(text.has_value());
  if (!text) return {};
  const ListReading r = ReadCoordinateList(*text);
  EXPECT_EQ(r.error_line, 0) << r.error;
  return r.blocks;
}

const FamilyFigures* Family(const VerifyReport& r, LineFamily f) {
  for (const FamilyFigures& x : r.families)
    if (x.family == f) return &x;
  return nullptr;
}

// The model's own list checked as the command checks it: on the dates of
// the month axis its header states, if any.
VerifyReport VerifyOwnList(const model::Model& m) {
  testing::TempFolder folder;
  platform::ScriptedUi ui;
  const auto text = OwnCoordinateList(m, folder.path(), ui);
  EXPECT_TRUE(text.has_value());
  if (!text) return {};
  const ListReading list = ReadCoordinateList(*text);
  return VerifyCoordinateList(m, list.blocks, SimulatorFor(m),
                              ListDayRange(list.header, m.parameters.Year));
}

// Family `f` of a report: present, with at least `lines` lines, and every
// distance under `mm`.
void ExpectFamilyWithin(const VerifyReport& r, LineFamily f, long lines,
                        double mm) {
  const FamilyFigures* x = Family(r, f);
  ASSERT_NE(x, nullptr) << FamilyName(f);
  EXPECT_GE(x->lines, lines) << FamilyName(f);
  EXPECT_LT(x->largest_mm, mm) << FamilyName(f) << " " << x->worst_line;
}

// The site and year of a case.
void PlaceAt(model::Model& m, double latitude, double longitude, double zone,
             int year) {
  auto& p = m.parameters;
  p.Latitude = latitude;
  p.Longitude = longitude;
  p.ZoneMeridian = zone;
  p.Year = year;
}

// The construction and the 3-D simulator, two formulations of the same
// dial, agree on the straight and nearly straight lines to a few
// hundredths of a millimetre.
TEST(VerifyCoordinateList, HorizontalDialAgreesWithTheSimulatedSun) {
  const model::Model m = HorizontalDial();
  const std::vector<ListBlock> blocks = OwnBlocks(m);
  const VerifyReport r = VerifyCoordinateList(m, blocks, SimulatorFor(m));
  for (const LineFamily f :
       {LineFamily::kApparentTime, LineFamily::kTemporalHour,
        LineFamily::kBabylonianHour, LineFamily::kItalianHour,
        LineFamily::kAltitude}) {
    const FamilyFigures* x = Family(r, f);
    ASSERT_NE(x, nullptr) << FamilyName(f);
    EXPECT_GT(x->measured, 100 * x->lines) << FamilyName(f);
    EXPECT_LT(x->largest_mm, 0.1) << FamilyName(f) << " " << x->worst_line;
  }
  EXPECT_EQ(r.unchecked.size(), 0u);
}

// The lines traced over the dates end where the sun turns: at the June and
// the December solstice of the year, which by year and zone fall on the
// 20th, 21st or 22nd at noon. Near a grazing face a day short of it showed
// as 0.1 to 0.3 mm of line missing at the end (apparent, temporal,
// Babylonian and Italian hours).
TEST(VerifyCoordinateList, LinesReachTheSolsticesOfTheYear) {
  struct Case {
    const char* what;
    char kind;
    double latitude, longitude, zone, declination, inclination, gnomon;
    int year;
  };
  const Case cases[] = {
      {"inclined, zone 10 h west", 'i', 53.39, 128.86, 150, -3.7, 68.7, 20,
       2024},
      {"horizontal, zone 10 h west", 'h', 52.29, 151.6, 150, 0, 0, 20, 2024},
      {"wall facing north-east", 'v', 58.41, 99.88, 105, -116.4, 0, 40, 2024},
      // Temporal hours near the equator, the zone far from the site (0.215
      // mm of temporal hour 4 missing at its June end before).
      {"equator, wall turned east", 'v', 1.0, -97.47, 120, -45.9, 0, 80, 2024},
  };
  for (const Case& c : cases) {
    model::Model m = HorizontalDial();
    m.DialKind = c.kind;
    PlaceAt(m, c.latitude, c.longitude, c.zone, c.year);
    auto& p = m.parameters;
    p.WallDeclination = c.declination;
    p.Inclination = c.inclination;
    p.GnomonHeight = c.gnomon;
    m.options.ShowAltitudeLines = false;
    m.options.ApparentHourSubdivisions = '2';
    m.times.BabylonianSubdivisions = 3;
    m.times.ItalianSubdivisions = 3;
    const VerifyReport r =
        VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
    for (const LineFamily f :
         {LineFamily::kApparentTime, LineFamily::kTemporalHour,
          LineFamily::kBabylonianHour, LineFamily::kItalianHour}) {
      const FamilyFigures* x = Family(r, f);
      ASSERT_NE(x, nullptr) << c.what << " " << FamilyName(f);
      EXPECT_LT(x->largest_mm, 0.05)
          << c.what << ": " << FamilyName(f) << " " << x->worst_line;
    }
  }
}

// An inclined dial is drawn as the horizontal dial of its plane, whose
// clock runs hours ahead of the site's; the sun's declination and equation
// of time are still those of the moment itself. Taken at the other clock,
// the marks of 1 January lay 0.23 and 0.12 mm along the figure-eight from
// the simulated shadow of that day on these two steep faces.
TEST(VerifyCoordinateList, AnalemmaMarksOfAnInclinedDialAtTheirDays) {
  struct Case {
    double latitude, longitude, zone, declination, inclination, gnomon;
    int year;
    bool at_site;
  };
  const Case cases[] = {
      {1.0, -35.19, 15, 150.4, 77.0, 20, 2031, false},
      {-16.61, -112.17, -105, 54.6, 69.2, 80, 2026, true},
  };
  for (const Case& c : cases) {
    model::Model m = HorizontalDial();
    m.DialKind = 'i';
    PlaceAt(m, c.latitude, c.longitude, c.zone, c.year);
    auto& p = m.parameters;
    p.WallDeclination = c.declination;
    p.Inclination = c.inclination;
    p.GnomonHeight = c.gnomon;
    m.options.ApparentAtSite = c.at_site;
    m.options.ShowMeanHourLines = true;
    m.options.ShowAnalemmaMarks = true;
    m.options.ShowTemporalHours = false;
    m.options.ShowBabylonianHours = false;
    m.options.ShowItalianHours = false;
    m.options.ShowAltitudeLines = false;
    const VerifyReport r =
        VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
    for (const LineFamily f : {LineFamily::kMeanTime, LineFamily::kAnalemma,
                               LineFamily::kAnalemmaMarks}) {
      const FamilyFigures* x = Family(r, f);
      ASSERT_NE(x, nullptr) << c.latitude << " " << FamilyName(f);
      EXPECT_GT(x->measured, 10) << c.latitude << " " << FamilyName(f);
      EXPECT_LT(x->largest_mm, 0.05)
          << c.latitude << ": " << FamilyName(f) << " " << x->worst_line;
    }
  }
}

// The cylinder dials' zodiac lines, named by their solar longitude, and the
// hat dial's azimuth scale are lines of the sun too: checked, not passed
// over as lines without a time or a date.
TEST(VerifyCoordinateList, CylinderZodiacAndAzimuthLines) {
  for (const int variant : {1, 2}) {
    for (const double latitude : {47.25, -33.9}) {
      model::Model m;
      m.DialKind = 'z';
      m.selectors.CylinderVariant = variant;
      m.parameters.Latitude = latitude;
      // The polar rod turned to the north in the south.
      if (latitude < 0) m.parameters.WallDeclination = 180;
      const VerifyReport r =
          VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
      std::vector<LineFamily> families = {LineFamily::kDeclination};
      if (variant == 1) families.push_back(LineFamily::kAzimuth);
      for (const LineFamily f : families) {
        const FamilyFigures* x = Family(r, f);
        ASSERT_NE(x, nullptr) << variant << " " << latitude;
        EXPECT_GE(x->lines, 6) << variant << " " << FamilyName(f);
        EXPECT_GT(x->measured, 100 * x->lines) << variant << " " << latitude;
        EXPECT_LT(x->largest_mm, 0.05) << variant << " " << x->worst_line;
      }
      for (const std::string& u : r.unchecked)
        EXPECT_TRUE(u == "frame" || u == "level of the rod's tip") << u;
    }
  }
}

// A mean-time line that runs off the sheet's edge and comes back onto it
// before the sun sets (or leaves the face) has, at the samples three days
// apart, one point beyond the edge and the next beyond the horizon: the
// stretch on the sheet between them was lost (27.7 and 9.7 mm from the
// real sun's shadow in these two).
TEST(VerifyCoordinateList, MeanTimeLinesComingBackOntoTheSheet) {
  struct Case {
    double latitude, longitude, zone, declination, gnomon, zoom;
    bool at_site;
    int year;
  };
  const Case cases[] = {
      {54.77, -155.75, -150, 3.3, 80, 0.6, false, 2031},
      {-57.81, 96.72, 90, -154.6, 20, 1, true, 2024},
  };
  for (const Case& c : cases) {
    model::Model m = HorizontalDial();
    m.DialKind = 'v';
    PlaceAt(m, c.latitude, c.longitude, c.zone, c.year);
    auto& p = m.parameters;
    p.WallDeclination = c.declination;
    p.GnomonHeight = c.gnomon;
    m.window.Zoom = c.zoom;
    m.options.ApparentAtSite = c.at_site;
    m.options.ShowMeanHourLines = true;
    m.options.MeanHourSubdivisions = '4';
    m.options.ShowTemporalHours = false;
    m.options.ShowBabylonianHours = false;
    m.options.ShowItalianHours = false;
    m.options.ShowAltitudeLines = false;
    const VerifyReport r =
        VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
    const FamilyFigures* x = Family(r, LineFamily::kMeanTime);
    ASSERT_NE(x, nullptr) << c.latitude;
    EXPECT_LT(x->largest_mm, 0.05) << c.latitude << ": " << x->worst_line;
  }
}

// A face overhanging the ground is lit only in a sliver between its horizon
// line and the sheet's bottom edge, where the date lines are stubs a third
// of a millimetre high: the sheet's edge is then known from the other
// blocks, and shadows beyond it are not measured (11.5 mm "off" before).
TEST(VerifyCoordinateList, StubsInASliverOfFaceKeepTheSheetsEdges) {
  model::Model m = HorizontalDial();
  m.DialKind = 'i';
  PlaceAt(m, 55.28, -104.55, 15, 2031);
  auto& p = m.parameters;
  p.WallDeclination = -179.1;
  p.Inclination = 167.1;
  p.GnomonHeight = 40;
  model::SetDateLines(m.options, model::DateLines::kSeventhTwentySecond);
  m.options.HourLinesToFootPoint = true;
  const VerifyReport r = VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
  const FamilyFigures* x = Family(r, LineFamily::kDateLine);
  ASSERT_NE(x, nullptr);
  EXPECT_GT(x->lines, 0);
  EXPECT_GT(x->beyond, 100);
  EXPECT_LT(x->largest_mm, 0.1) << x->worst_line;
}

// The plot, the DXF and the coordinate list give the dial as drawn, the
// gnomon times the zoom: the chords are held to the tolerance there. Held
// to it at the gnomon height without the zoom, a dial drawn four times as
// large strayed four times as far (0.12 mm).
TEST(VerifyCoordinateList, CurvesTrueAtTheDrawnSizeOfAZoomedDial) {
  model::Model m = HorizontalDial();
  PlaceAt(m, -54.27, -96.42, -90, 2026);
  m.parameters.GnomonHeight = 10;
  m.window.Zoom = 4;
  m.options.ApparentAtSite = false;
  m.options.ShowMeanHourLines = true;
  m.options.MeanHourSubdivisions = '3';
  m.options.ShowAnalemmaMarks = true;
  const VerifyReport r = VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
  for (const LineFamily f :
       {LineFamily::kMeanTime, LineFamily::kAnalemma, LineFamily::kAltitude}) {
    const FamilyFigures* x = Family(r, f);
    ASSERT_NE(x, nullptr) << FamilyName(f);
    EXPECT_LT(x->largest_mm, 0.05) << FamilyName(f) << " " << x->worst_line;
  }
}

// A straight hour line whose next sample lies where the sun is off the
// face runs on to the sheet's edge: it stopped at its last sample, 0.69 mm
// short, on this overhanging face with the smallest gnomon.
TEST(VerifyCoordinateList, StraightLinesRunOnToTheSheetsEdge) {
  model::Model m;
  m.DialKind = 'i';
  PlaceAt(m, 22.01, -47.27, -45, 2024);
  m.parameters.WallDeclination = -1.1;
  m.parameters.Inclination = 115;
  m.parameters.GnomonHeight = 5;
  m.options.ApparentAtSite = false;
  m.options.ApparentHourSubdivisions = '1';
  const VerifyReport r = VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
  ExpectFamilyWithin(r, LineFamily::kApparentTime, 1, 0.05);
}

// The shepherd's dial draws Babylonian and Italian hours in the morning
// only; where an Italian hour reaches the meridian the line begins at that
// day, found by false position. A probe landing on the day itself, on the
// afternoon side, ended the search there and left the line beginning at
// the next sample, three days on (3.18 mm at 57.95 N).
TEST(VerifyCoordinateList, ShepherdsItalianHoursBeginAtTheMeridian) {
  model::Model m;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = model::kShepherdVariant;
  PlaceAt(m, 57.95, -57.43, -60, 2024);
  m.options.ShowItalianHours = true;
  m.times.ItalianSubdivisions = 4;
  // On the half year of the dial's month axis.
  const VerifyReport r = VerifyOwnList(m);
  ExpectFamilyWithin(r, LineFamily::kItalianHour, 51, 0.05);
}

// The polar-style cylinder's hour lines run over the half year from one
// solstice to the other; in 2031, eight hours east of Greenwich, the
// December one falls on the 22nd, and a line ending on the 21st stopped
// 0.116 mm short of the turn of its sun.
TEST(VerifyCoordinateList, CylinderLinesReachTheSolstices) {
  model::Model m;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = model::kRadialGnomonVariant;
  PlaceAt(m, 6.71, -113.43, -120, 2031);
  m.times.HourSubdivisions = 4;
  const VerifyReport r = VerifyOwnList(m);
  ExpectFamilyWithin(r, LineFamily::kApparentTime, 21, 0.05);
}

// At zoom 4 the polar-style cylinder's rod reaches past the sheet: its
// level line is listed on the sheet like every other line, so that the
// list's extent stays the sheet (83 mm "off" before, for a date line cut
// right at the sheet's edge).
TEST(VerifyCoordinateList, CylinderListStaysOnTheSheetAtLargeZoom) {
  model::Model m;
  m.DialKind = 'z';
  m.selectors.CylinderVariant = model::kRadialGnomonVariant;
  PlaceAt(m, -47.8, -143.73, -150, 2026);
  m.window.Zoom = 4;
  const VerifyReport r = VerifyOwnList(m);
  ExpectFamilyWithin(r, LineFamily::kDeclination, 1, 0.05);
}

// A date list's 21 March and 23 September are drawn on the planar and
// mean-time dials as the equinoctial (declination 0): they are checked
// there, and so the default list passes; any other date of the list is
// the sun of that day, and on the dials that draw the day's own sun the
// equinox days are too.
TEST(VerifyCoordinateList, EquinoxDaysOfADateListOnTheEquinoctial) {
  model::Model m = HorizontalDial();
  model::SetDateLines(m.options, model::DateLines::kOwnDates);
  m.DateLineList = {"21/03", "23/09", "22/03", "21/06"};
  const auto declinations = [](const model::Model& model, const char* name) {
    std::vector<double> d;
    for (const dials::SunMoment& s : LineMoments(*ParseLineName(name), model))
      d.push_back(s.declination_deg);
    return d;
  };
  for (const char* name : {"date line 21.3.", "date line 23.9."}) {
    const auto d = declinations(m, name);
    ASSERT_FALSE(d.empty()) << name;
    EXPECT_EQ(*std::min_element(d.begin(), d.end()), 0) << name;
    EXPECT_EQ(*std::max_element(d.begin(), d.end()), 0) << name;
  }
  // The day after: the sun has gone up by about 0.4 degrees a day since the
  // equinox of 20 March.
  EXPECT_GT(declinations(m, "date line 22.3.").front(), 0.5);

  const VerifyReport r = VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
  const FamilyFigures* dates = Family(r, LineFamily::kDateLine);
  ASSERT_NE(dates, nullptr);
  EXPECT_EQ(dates->lines, 4);
  EXPECT_LT(dates->largest_mm, 0.05) << dates->worst_line;

  model::Model cylinder = m;
  cylinder.DialKind = 'z';
  EXPECT_NE(declinations(cylinder, "date line 21.3.").front(), 0);
}

// The hour systems that divide the day arc, where the arc is at its
// edges: the equator as the program stores it (1e-6), where every day's
// arc is 90 degrees; just south of it; and towards the polar circle, with
// the temporal hours continued beyond the solstices (at 66 degrees the
// Babylonian and Italian hours are refused, the temporal hours drawn).
// The construction and the simulated sun agree within 0.05 mm.
TEST(VerifyCoordinateList, HourSystemsAtTheEdgesOfTheDayArc) {
  const struct {
    double latitude;
    bool babylonian_italian;
  } sites[] = {{1e-6, true}, {-1, true}, {60, true}, {66, false}};
  for (const auto& site : sites) {
    model::Model m = HorizontalDial();
    m.parameters.Latitude = site.latitude;
    m.options.ShowAltitudeLines = false;
    m.options.ExtendTemporalHours = true;
    const VerifyReport r =
        VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
    std::vector<LineFamily> families = {LineFamily::kTemporalHour};
    if (site.babylonian_italian) {
      families.push_back(LineFamily::kBabylonianHour);
      families.push_back(LineFamily::kItalianHour);
    }
    for (const LineFamily f : families) {
      const FamilyFigures* x = Family(r, f);
      ASSERT_NE(x, nullptr) << site.latitude << " " << FamilyName(f);
      EXPECT_GT(x->measured, 100 * x->lines)
          << site.latitude << " " << FamilyName(f);
      EXPECT_LE(x->largest_mm, 0.05)
          << site.latitude << " " << FamilyName(f) << " " << x->worst_line;
    }
  }
}

// One hour line moved by 1 mm across itself: verify finds 1 mm on that
// line.
TEST(VerifyCoordinateList, PlantedErrorOfOneMillimetreIsFound) {
  const model::Model m = HorizontalDial();
  std::vector<ListBlock> blocks = OwnBlocks(m);
  bool planted = false;
  for (ListBlock& b : blocks) {
    if (b.name != "apparent time 10:00") continue;
    const dials::Point a = b.points.front(), z = b.points.back();
    const double len = std::hypot(z.x - a.x, z.y - a.y);
    ASSERT_GT(len, 10);
    const double nx = -(z.y - a.y) / len, ny = (z.x - a.x) / len;
    for (dials::Point& p : b.points) {
      p.x += nx;
      p.y += ny;
    }
    planted = true;
  }
  ASSERT_TRUE(planted);
  const VerifyReport r = VerifyCoordinateList(m, blocks, SimulatorFor(m));
  const FamilyFigures* f = Family(r, LineFamily::kApparentTime);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->worst_line, "apparent time 10:00");
  EXPECT_GT(f->largest_mm, 0.95);
  EXPECT_LT(f->largest_mm, 1.1);
  EXPECT_GT(r.largest_mm, 0.95);
}

// A list of only some lines: a maker's noon line, 40 mm of it. Marks
// beyond its ends are skipped; a line drawn 0.5 mm off is measured all
// along, even though it runs along an axis.
TEST(VerifyCoordinateList, PartOfALineAlongAnAxis) {
  const model::Model m = HorizontalDial();
  const double g = 35;
  // Shadows at noon between altitudes 40 and 60 degrees, north of O.
  const double near = g / std::tan(60 * 3.14159265358979 / 180);
  const double far = g / std::tan(40 * 3.14159265358979 / 180);
  for (const double offset : {0.0, 0.5}) {
    const std::vector<ListBlock> blocks = {
        {"apparent time 12:00", 1, {{offset, near}, {offset, far}}}};
    const VerifyReport r = VerifyCoordinateList(m, blocks, SimulatorFor(m));
    const FamilyFigures* f = Family(r, LineFamily::kApparentTime);
    ASSERT_NE(f, nullptr);
    EXPECT_GT(f->measured, 50);
    EXPECT_GT(f->beyond, 50);
    EXPECT_NEAR(f->largest_mm, offset, 0.01);
  }
}

// A kind without a 3-D model yet has no simulator.
TEST(VerifyCoordinateList, SimulatorOfTheFamily) {
  model::Model m;
  for (const char k : {'h', 'v', 'i'}) {
    m.DialKind = k;
    EXPECT_NE(SimulatorFor(m), nullptr);
  }
  m.DialKind = 'o';
  EXPECT_EQ(SimulatorFor(m), nullptr);
}

// Every line family of dials that once strayed from the sun: the southern
// sunshine lines (named with each other's hours), the umbrella's
// Babylonian and Italian lines (stopping at the last sampled date), the
// far-out mean-time loops of a north wall at 33.9 S, the apparent-time
// lines short of the June solstice, the altitude lines' ends, and curves
// drawn as long chords on a large wall declining 30 degrees. Within
// 0.05 mm of the 3-D simulator's shadows.
TEST(VerifyCoordinateList, EveryFamilyWithinFiveHundredthsOfAMillimetre) {
  struct Dial {
    const char* name;
    char kind;
    bool umbrella;
    double latitude, longitude, zone, declination, inclination;
    char date_lines;
  };
  const Dial dials[] = {
      {"horizontal 33.9 S", 'h', false, -33.9, -18.4, -30, 0, 0, '1'},
      {"north wall 33.9 S", 'v', false, -33.9, -18.4, -30, 180, 0, '0'},
      {"south wall", 'v', false, 47.25, -9.59, -15, 0, 90, '0'},
      {"wall declining 30 W", 'v', false, 47.25, -9.59, -15, 30, 90, '1'},
      {"inclined umbrella", 'i', true, 47.25, -9.59, -15, -15, 40, '0'},
      {"vertical umbrella", 'v', true, 47.25, -9.59, -15, 20, 90, '1'},
  };
  for (const Dial& d : dials) {
    model::Model m = HorizontalDial();
    m.DialKind = d.kind;
    m.selectors.UmbrellaFlag = d.umbrella ? 1 : 0;
    m.parameters.Latitude = d.latitude;
    m.parameters.Longitude = d.longitude;
    m.parameters.ZoneMeridian = d.zone;
    m.parameters.WallDeclination = d.declination;
    m.parameters.Inclination = d.inclination;
    m.options.DateLineMode = d.date_lines;
    m.options.ShowHourLines = true;
    m.options.ShowMeanHourLines = true;
    m.options.ShowAnalemmaMarks = true;
    m.window.ShowSunshineLines = true;
    const VerifyReport r =
        VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
    EXPECT_GE(r.families.size(), 10u) << d.name;
    for (const FamilyFigures& f : r.families) {
      // The marks of the analemma are points of the year, not a curve: a
      // dial may have none on its face.
      if (f.family != LineFamily::kAnalemmaMarks) {
        EXPECT_GT(f.measured, 0) << d.name << ": " << FamilyName(f.family);
      }
      EXPECT_LE(f.largest_mm, 0.05)
          << d.name << ": " << FamilyName(f.family) << ", " << f.worst_line;
    }
  }
}

// A plain dial with only the Babylonian and Italian hours, every half hour
// from 0 to 24.
model::Model HourSystemDial(char kind, double latitude, double declination,
                            double inclination) {
  model::Model m = HorizontalDial();
  m.DialKind = kind;
  m.parameters.Latitude = latitude;
  m.parameters.WallDeclination = declination;
  m.parameters.Inclination = inclination;
  m.options.ShowTemporalHours = false;
  m.options.ShowAltitudeLines = false;
  m.times.BabylonianFrom = 0;
  m.times.BabylonianTo = 24;
  m.times.ItalianFrom = 0;
  m.times.ItalianTo = 24;
  m.times.BabylonianSubdivisions = 1;
  m.times.ItalianSubdivisions = 1;
  return m;
}

// Babylonian and Italian lines whose hour meets sunrise or sunset between
// two of the sampled dates, or whose sun leaves the face there: each runs
// on to the horizon or to the sheet's edge, as the shadow does. On these
// dials lines once stopped at their last sampled date, up to 36 mm short.
TEST(VerifyCoordinateList, HourSystemLinesRunOnToTheHorizon) {
  const struct {
    const char* name;
    char kind;
    double latitude, declination, inclination;
  } dials[] = {
      {"wall declining 20 W at 60 S", 'v', -60, 20, 90},
      {"wall declining 11.7 E at 1 N", 'v', 1, -11.7, 90},
      {"wall declining 20 E at 30 N", 'v', 30, -20, 90},
      {"pole-facing wall at 60 S", 'v', -60, 0, 90},
      {"pole-facing wall at 60 N", 'v', 60, 180, 90},
      {"plane facing down at 30 N", 'i', 30, -30, 120},
      {"reclining plane at 1 N", 'i', 1, 20, 30},
  };
  for (const auto& d : dials) {
    const model::Model m =
        HourSystemDial(d.kind, d.latitude, d.declination, d.inclination);
    const VerifyReport r =
        VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
    for (const LineFamily f :
         {LineFamily::kBabylonianHour, LineFamily::kItalianHour}) {
      const FamilyFigures* x = Family(r, f);
      ASSERT_NE(x, nullptr) << d.name << ": " << FamilyName(f);
      EXPECT_GT(x->measured, 0) << d.name << ": " << FamilyName(f);
      EXPECT_LE(x->largest_mm, 0.05)
          << d.name << ": " << FamilyName(f) << ", " << x->worst_line;
    }
  }
}

// Italian hour 12 near the equator: twelve hours before sunset is sunrise
// on the day of the equinox, when the sun rises due east. On a wall
// declining 11.7 degrees east the line ends on the horizon line at
// x = g tan(-90 + 11.7) (g = 35 mm).
TEST(VerifyCoordinateList, ItalianNoonLineEndsAtTheEquinoxSunrise) {
  const model::Model m = HourSystemDial('v', 1, -11.7, 90);
  const double x = 35 * std::tan((-90 + 11.7) * 3.14159265358979 / 180);
  double nearest = 1e9;
  for (const ListBlock& b : OwnBlocks(m)) {
    const auto name = ParseLineName(b.name);
    if (!name || name->line != "Italian hour 12") continue;
    for (const dials::Point& p : {b.points.front(), b.points.back()})
      nearest = std::min(nearest, std::hypot(p.x - x, p.y));
  }
  EXPECT_LT(nearest, 0.02);
}

// Lines every 20 and every 10 minutes, named with two decimals ("1.33"),
// are checked at their own minute: within 0.05 mm of the simulated sun
// (read as 1.33 h they once seemed up to 1.9 mm off).
TEST(VerifyCoordinateList, TwentyAndTenMinuteHourSystemLines) {
  for (const int subdivisions : {2, 4}) {
    model::Model m = HourSystemDial('h', 1, 0, 0);
    m.options.ShowTemporalHours = true;
    m.times.BabylonianSubdivisions = subdivisions;
    m.times.ItalianSubdivisions = subdivisions;
    m.times.PlanarTemporalSubdivisions = std::min(subdivisions, 3);
    const VerifyReport r =
        VerifyCoordinateList(m, OwnBlocks(m), SimulatorFor(m));
    for (const LineFamily f :
         {LineFamily::kTemporalHour, LineFamily::kBabylonianHour,
          LineFamily::kItalianHour}) {
      const FamilyFigures* x = Family(r, f);
      ASSERT_NE(x, nullptr) << FamilyName(f);
      EXPECT_LE(x->largest_mm, 0.05)
          << subdivisions << ": " << FamilyName(f) << ", " << x->worst_line;
    }
  }
}

// No piece of a Babylonian or Italian line is drawn twice: a line that
// the sheet's edge cuts is not continued once more over its own segment.
TEST(VerifyCoordinateList, HourSystemLinesDrawNoSegmentTwice) {
  for (const model::Model& m :
       {HourSystemDial('h', 47.25, 0, 0), HourSystemDial('v', -60, 20, 90),
        HourSystemDial('v', 47.25, 35, 90)}) {
    struct Segment {
      std::string line;
      std::size_t block;
      dials::Point a, b;
    };
    std::vector<Segment> segments;
    const std::vector<ListBlock> blocks = OwnBlocks(m);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
      const auto name = ParseLineName(blocks[k].name);
      if (!name || (name->family != LineFamily::kBabylonianHour &&
                    name->family != LineFamily::kItalianHour))
        continue;
      const auto& p = blocks[k].points;
      for (std::size_t i = 0; i + 1 < p.size(); ++i)
        segments.push_back({name->line, k, p[i], p[i + 1]});
    }
    ASSERT_FALSE(segments.empty());
    const auto same = [](dials::Point p, dials::Point q) {
      return std::hypot(p.x - q.x, p.y - q.y) < 0.01;
    };
    for (std::size_t i = 0; i < segments.size(); ++i)
      for (std::size_t j = i + 1; j < segments.size(); ++j) {
        const Segment &s = segments[i], &t = segments[j];
        if (s.line != t.line || s.block == t.block) continue;
        EXPECT_FALSE((same(s.a, t.a) && same(s.b, t.b)) ||
                     (same(s.a, t.b) && same(s.b, t.a)))
            << s.line << " (" << s.a.x << ", " << s.a.y << ") - (" << s.b.x
            << ", " << s.b.y << ")";
      }
  }
}

// The shepherd's dial and the horizontal altitude dial on a half-year
// axis: checked on the axis's dates, every line agrees with the 3-D
// instrument within a few hundredths; over the whole year the other
// half-year reads at the mirror date, whose declination differs, and
// strays by most of a millimetre.
TEST(VerifyCoordinateList, HalfYearDialsOnTheirAxisDates) {
  for (const char kind : {'z', 'k'}) {
    model::Model m;
    m.DialKind = kind;
    m.selectors.CylinderVariant = model::kShepherdVariant;
    m.options.FullYearScale = false;
    testing::TempFolder folder;
    platform::ScriptedUi ui;
    const auto text = OwnCoordinateList(m, folder.path(), ui);
    ASSERT_TRUE(text.has_value()) << kind;
    const ListReading list = ReadCoordinateList(*text);
    ASSERT_EQ(list.error_line, 0) << list.error;
    const auto days = ListDayRange(list.header, m.parameters.Year);
    ASSERT_TRUE(days.has_value()) << kind;
    const VerifyReport on_axis =
        VerifyCoordinateList(m, list.blocks, SimulatorFor(m), days);
    const FamilyFigures* f = Family(on_axis, LineFamily::kApparentTime);
    ASSERT_NE(f, nullptr) << kind;
    EXPECT_GT(f->measured, 100 * f->lines) << kind;
    EXPECT_LT(f->largest_mm, 0.05) << kind << " " << f->worst_line;
    const VerifyReport year =
        VerifyCoordinateList(m, list.blocks, SimulatorFor(m));
    EXPECT_GT(year.largest_mm, 0.3) << kind;
  }
}

// The cylinder dials draw Babylonian and Italian hours only while the sun
// is east of the meridian, and the radial-gnomon dial draws its temporal,
// Babylonian and Italian lines for 21 June to 21 December (the whole
// year with mean time), date by date with the sun of the moment. Checked
// on those moments, every line lies within 0.1 mm of the instrument's
// shadow; an afternoon moment of a morning line, or a moment taken with
// the declination of noon, strays from it by up to hundreds of mm or a
// tenth of a mm. The hat dial's mantle closes at north: a mark on the
// seam is the same place at either edge of the unrolled drawing.
TEST(VerifyCoordinateList, CylinderDialsOnTheMomentsTheyDraw) {
  struct Case {
    const char* name;
    int variant;
    double latitude, longitude, zone;
    bool mean_time;
  };
  const Case cases[] = {
      {"shepherd's dial 33.9 S", 0, -33.9, -18.4, -30, false},
      {"shepherd's dial 47.25 N", 0, 47.25, -9.59, -15, false},
      {"radial-gnomon dial 47.25 N", 2, 47.25, -9.59, -15, false},
      {"radial-gnomon dial 47.25 N, mean time", 2, 47.25, -9.59, -15, true},
      {"hat dial 33.9 S", 1, -33.9, -18.4, -30, false},
      // The noon sun stands north in June: the noon line runs along the
      // seam of the mantle, where both edges are the same place.
      {"hat dial 5.6 N", 1, 5.6, 0.2, 0, false},
  };
  for (const Case& c : cases) {
    model::Model m;
    m.DialKind = 'z';
    m.ExpertMode = true;
    m.selectors.CylinderVariant = c.variant;
    m.parameters.Latitude = c.latitude;
    m.parameters.Longitude = c.longitude;
    m.parameters.ZoneMeridian = c.zone;
    m.options.HourLinesMeanTime = c.mean_time;
    m.options.ShowTemporalHours = true;
    m.options.ShowBabylonianHours = true;
    m.options.ShowItalianHours = true;
    testing::TempFolder folder;
    platform::ScriptedUi ui;
    const auto text = OwnCoordinateList(m, folder.path(), ui);
    ASSERT_TRUE(text.has_value()) << c.name;
    const ListReading list = ReadCoordinateList(*text);
    ASSERT_EQ(list.error_line, 0) << list.error;
    const VerifyReport r =
        VerifyCoordinateList(m, list.blocks, SimulatorFor(m),
                             ListDayRange(list.header, m.parameters.Year));
    for (const LineFamily f :
         {LineFamily::kTemporalHour, LineFamily::kBabylonianHour,
          LineFamily::kItalianHour}) {
      const FamilyFigures* x = Family(r, f);
      ASSERT_NE(x, nullptr) << c.name << ": " << FamilyName(f);
      EXPECT_GT(x->measured, 50 * x->lines) << c.name << ": " << FamilyName(f);
      EXPECT_LE(x->largest_mm, 0.1)
          << c.name << ": " << FamilyName(f) << ", " << x->worst_line
          << " on day " << x->worst_day;
    }
  }
}

// The mean-time lines of the hat and radial-gnomon dials name their
// meridian ("local mean time 9:00", "zone time 9:00"), and verify checks
// each on the sun of that meridian's mean time, whichever meridian the
// clock hours take: within 0.1 mm in every combination.
TEST(VerifyCoordinateList, CylinderMeanTimeLinesOnTheirOwnMeridian) {
  for (const int variant : {1, 2})
    for (const bool clock_local : {false, true})
      for (const bool mean_local : {false, true}) {
        model::Model m;
        m.DialKind = 'z';
        m.ExpertMode = true;
        m.selectors.CylinderVariant = static_cast<std::uint8_t>(variant);
        m.parameters.Latitude = 47.25;
        m.parameters.Longitude = -9.59;
        m.parameters.ZoneMeridian = -15;
        m.options.HourLinesMeanTime = true;
        m.options.HourLinesLocalMeridian = clock_local;
        m.options.MeanTimeLocalMeridian = mean_local;
        const std::string what =
            std::to_string(variant) +
            (clock_local ? " clock local" : " clock zone") +
            (mean_local ? " mean local" : " mean zone");
        testing::TempFolder folder;
        platform::ScriptedUi ui;
        const auto text = OwnCoordinateList(m, folder.path(), ui);
        ASSERT_TRUE(text.has_value()) << what;
        EXPECT_NE(text->find(mean_local ? "local mean time " : "zone time "),
                  std::string::npos)
            << what;
        const ListReading list = ReadCoordinateList(*text);
        ASSERT_EQ(list.error_line, 0) << list.error;
        const VerifyReport r =
            VerifyCoordinateList(m, list.blocks, SimulatorFor(m),
                                 ListDayRange(list.header, m.parameters.Year));
        const FamilyFigures* x = Family(r, LineFamily::kMeanTime);
        ASSERT_NE(x, nullptr) << what;
        EXPECT_GT(x->measured, 50 * x->lines) << what;
        EXPECT_LE(x->largest_mm, 0.1)
            << what << ": " << x->worst_line << " on day " << x->worst_day;
      }
}

// The model's own list measured the other way, each drawn point against
// the curve of what its line stands for, on the list's own dates and with
// the instrument set up from the list, as the command measures it.
std::vector<DrawnFigures> DrawnAgainstTrue(const model::Model& m) {
  testing::TempFolder folder;
  platform::ScriptedUi ui;
  const auto text = OwnCoordinateList(m, folder.path(), ui);
  EXPECT_TRUE(text.has_value());
  if (!text) return {};
  const ListReading list = ReadCoordinateList(*text);
  return MeasureDrawnAgainstTrue(m, list.blocks,
                                 InstrumentFromList(m, list).cast,
                                 ListDayRange(list.header, m.parameters.Year));
}

// Lines measured drawn to true for what they stand for. An altitude line
// is the sun at one altitude over the year's declinations, its marks in
// azimuth order (one day's morning and afternoon marks joined zigzag
// across the dial, 0.37 mm at 33.9 S); a Babylonian or Italian line runs
// on to the horizon, where its hour meets sunrise or sunset between two
// dates (0.4 to 1 mm short), and hour 0 and hour 24 lie on the horizon
// line itself; a temporal hour continued past the solstices stands for
// declinations the sun never reaches (79 mm from the year's shadows), and
// the hat dial's azimuth lines and the azimuthal dial's altitude circles
// are scales, the sun at that azimuth at every altitude and at that
// altitude at every azimuth (up to 217 and 41 mm from the year's shadows):
// these are counted apart, as not a shadow path, against what they mean
// (the continuation follows its curve between its samples: on an umbrella
// wall its chords strayed 0.057 mm).
// The cylinder dials' morning-only Babylonian and Italian lines end where
// the sun crosses the meridian between two dates (1.2 mm short); near the
// radial dial's mantle edge the shadow runs fast, and the true curve is
// followed between its moments (0.3 mm); a dial set on the day's mark (the
// shepherd's, the horizontal altitude dial) reads a moment between two
// days between their marks, where its lines meet the horizon or the
// sheet's edge (0.6 and 0.4 mm off by whole days). On the azimuthal dial's
// date circles the hour lines end at 31 December, its last circle, not a
// day beyond it (0.3 and 0.5 mm). The Habermel disc's lines end at
// 31 December, not with the sun of 1 January of the next year (0.37 mm
// from this year's 1 January shadow at that mark).
TEST(MeasureDrawnAgainstTrue, LinesAgainstWhatTheyStandFor) {
  const auto planar = [](char kind, double latitude, double declination) {
    model::Model m = HorizontalDial();
    m.DialKind = kind;
    m.parameters.Latitude = latitude;
    m.parameters.WallDeclination = declination;
    m.parameters.Inclination = kind == 'v' ? 90 : 0;
    m.options.ExtendTemporalHours = true;
    return m;
  };
  model::Model umbrella = planar('v', 47.25, 20);
  umbrella.selectors.UmbrellaFlag = 1;
  model::Model hat;
  hat.DialKind = 'z';
  hat.selectors.CylinderVariant = 1;
  model::Model altitude_circles;
  altitude_circles.DialKind = 'a';
  altitude_circles.selectors.AzimuthCircles = 1;
  altitude_circles.selectors.AzimuthScale = 2;
  model::Model radial;
  radial.DialKind = 'z';
  radial.selectors.CylinderVariant = 2;
  radial.options.ShowBabylonianHours = true;
  radial.options.ShowItalianHours = true;
  model::Model shepherd;
  shepherd.DialKind = 'z';
  PlaceAt(shepherd, 60.2, -24.9, -30, 2020);
  model::Model hidokei;
  hidokei.DialKind = 'k';
  hidokei.options.HourLinesMeanTime = true;
  model::Model date_circles;
  date_circles.DialKind = 'a';
  date_circles.selectors.AzimuthCircles = 0;
  date_circles.options.ShowItalianHours = true;
  PlaceAt(date_circles, -33.9, -18.4, -30, 2020);
  model::Model habermel;
  habermel.DialKind = 'q';
  habermel.selectors.AltitudeVariant = 2;
  habermel.parameters.HabermelGnomon = 30;
  habermel.options.HourTimeKind = 1;
  habermel.options.ConstructWithEoT = true;
  PlaceAt(habermel, -33.9, -18.4, -30, 2020);
  const struct {
    const char* name;
    model::Model m;
    LineFamily family;
    bool not_a_shadow_path;
  } cases[] = {
      {"altitude, horizontal, 33.9 S", planar('h', -33.9, 0),
       LineFamily::kAltitude, false},
      {"altitude, wall D 35, 60.2 N", planar('v', 60.2, 35),
       LineFamily::kAltitude, false},
      {"Babylonian, wall D 35, 60.2 N", planar('v', 60.2, 35),
       LineFamily::kBabylonianHour, false},
      {"Italian, wall D 35, 60.2 N", planar('v', 60.2, 35),
       LineFamily::kItalianHour, false},
      {"temporal, horizontal, 47.25 N", planar('h', 47.25, 0),
       LineFamily::kTemporalHour, false},
      {"temporal past the solstices, horizontal, 47.25 N",
       planar('h', 47.25, 0), LineFamily::kTemporalHour, true},
      {"temporal past the solstices, wall D 35, 60.2 N", planar('v', 60.2, 35),
       LineFamily::kTemporalHour, true},
      {"temporal past the solstices, umbrella wall D 20, 47.25 N", umbrella,
       LineFamily::kTemporalHour, true},
      {"hat dial's azimuth lines", hat, LineFamily::kAzimuth, true},
      {"stereographic altitude circles", altitude_circles,
       LineFamily::kAltitude, true},
      {"radial cylinder dial's morning Italian hours", radial,
       LineFamily::kItalianHour, false},
      {"radial cylinder dial's date lines", radial, LineFamily::kDeclination,
       false},
      {"shepherd's dial, 60.2 N", shepherd, LineFamily::kApparentTime, false},
      {"horizontal altitude dial, mean time", hidokei, LineFamily::kMeanTime,
       false},
      {"azimuthal date dial, apparent time", date_circles,
       LineFamily::kApparentTime, false},
      {"azimuthal date dial, Italian hours", date_circles,
       LineFamily::kItalianHour, false},
      {"Habermel dial II, mean time at 33.9 S", habermel, LineFamily::kMeanTime,
       false},
  };
  for (const auto& c : cases) {
    const auto figures = DrawnAgainstTrue(c.m);
    const auto f = std::find_if(
        figures.begin(), figures.end(), [&](const DrawnFigures& x) {
          return x.family == c.family &&
                 x.not_a_shadow_path == c.not_a_shadow_path;
        });
    if (f == figures.end()) {
      ADD_FAILURE() << c.name << ": no such row";
      continue;
    }
    EXPECT_GT(f->points, 20) << c.name;
    EXPECT_LE(f->largest_mm, 0.05) << c.name << ": " << f->worst_line;
    EXPECT_LE(f->overshoot_mm, 0.05) << c.name << ": " << f->overshoot_line;
  }
}

// A chord too long for its curve: of a horizontal dial's altitude line, a
// circle about the gnomon's foot, every fourth point is kept. Each lies on
// the curve; the middle of each chord lies inside the circle by the chord's
// sagitta, radius minus its distance from the foot, and is measured so.
TEST(MeasureDrawnAgainstTrue, ChordsTooLongForTheirCurve) {
  const model::Model m = HorizontalDial();
  std::vector<ListBlock> thinned;
  double sagitta = 0;
  for (const ListBlock& b : OwnBlocks(m)) {
    if (b.name != "altitude 30.0") continue;
    ListBlock t = b;
    t.points.clear();
    for (std::size_t k = 0; k < b.points.size(); k += 4)
      t.points.push_back(b.points[k]);
    t.points.push_back(b.points.back());
    const double radius = std::hypot(b.points[0].x, b.points[0].y);
    for (std::size_t k = 0; k + 1 < t.points.size(); ++k)
      sagitta = std::max(
          sagitta, radius - std::hypot(t.points[k].x + t.points[k + 1].x,
                                       t.points[k].y + t.points[k + 1].y) /
                                2);
    thinned.push_back(std::move(t));
  }
  ASSERT_FALSE(thinned.empty());
  ASSERT_GT(sagitta, 0.1);
  const auto figures =
      MeasureDrawnAgainstTrue(m, thinned, dials::ShadowCaster(SimulatorFor(m)));
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].family, LineFamily::kAltitude);
  EXPECT_NEAR(figures[0].largest_mm, sagitta, 0.01);
}

// The hour lines of the altitude quadrant and the ring dial, drawn to
// true: the noon line, which the morning and the afternoon quadrant both
// carry (its shadows taken for one quadrant or the other as rounding fell,
// 27 mm); hour lines that end at the edge between the ring's two bands
// (0.6 mm); Babylonian and Italian hours that meet sunset between two
// days, whose path was ended at the last whole day (up to 1.7 mm); the
// solstice that ends one half-year's quadrant and begins the other's
// (0.14 mm, half a day's step, read on one quadrant only); the new year
// on the quadrant of 21.12.-21.6., whose December days are the year's own
// (0.2 mm where the path was not joined from 31 December to 1 January,
// 0.07 mm where the line stepped back a year half-way between them). The
// declination circles of Gunter's quadrant and the ring's date lines are
// scales across the face, of which one day's sun covers a piece only
// (measured as paths they came out 70 to 180 mm): counted as scale lines,
// their shadows checked true to drawn.
TEST(MeasureDrawnAgainstTrue, QuadrantAndRingHourLinesOnTheirPaths) {
  using model::Model;
  const struct {
    const char* name;
    char kind;
    double latitude, longitude, zone;
    void (*set)(Model&);
  } cases[] = {
      {"quadrant 47.25 N", 'q', 47.25, -9.59, -15, [](Model&) {}},
      {"quadrant 33.9 S", 'q', -33.9, -18.4, -30, [](Model&) {}},
      {"whole-year quadrant", 'q', 60.2, -24.9, -30,
       [](Model& m) { m.options.OneHourLineBand = true; }},
      {"plain quadrant, zone mean time", 'q', 47.25, -9.59, -15,
       [](Model& m) {
         m.options.ConstructWithEoT = true;
         m.options.HourTimeKind = model::kHourTimeZone;
       }},
      {"zodiac quadrant, zone mean time", 'q', -33.9, -18.4, -30,
       [](Model& m) {
         m.options.DateCircleMode = model::kZodiacDateCircles;
         m.options.ConstructWithEoT = true;
         m.options.HourTimeKind = model::kHourTimeZone;
       }},
      {"Gunter's quadrant", 'q', 47.25, -9.59, -15,
       [](Model& m) { m.options.DateCircleMode = model::kGunterDateCircles; }},
      {"fixed ring, Babylonian", 'r', 47.25, -9.59, -15,
       [](Model& m) { m.options.ShowBabylonianHours = true; }},
      {"fixed ring 33.9 S", 'r', -33.9, -18.4, -30,
       [](Model& m) { m.options.ShowBabylonianHours = true; }},
      {"movable ring, Italian", 'r', 47.25, -9.59, -15,
       [](Model& m) {
         m.options.OneHourLineBand = true;
         m.options.ShowItalianHours = true;
         m.values.RingHoleOffset = 5;
       }},
  };
  for (const auto& c : cases) {
    Model m;
    m.DialKind = c.kind;
    PlaceAt(m, c.latitude, c.longitude, c.zone, 2020);
    c.set(m);
    const bool gunter = m.options.DateCircleMode == model::kGunterDateCircles;
    int hour_families = 0;
    bool scales = false;
    for (const DrawnFigures& f : DrawnAgainstTrue(m)) {
      if (f.family == LineFamily::kDeclination) {
        scales = true;
        EXPECT_EQ(f.points, 0) << c.name;
        EXPECT_GE(f.scale_lines, 10) << c.name;
        const VerifyReport report = VerifyOwnList(m);
        const FamilyFigures* shadows = Family(report, LineFamily::kDeclination);
        ASSERT_NE(shadows, nullptr) << c.name;
        EXPECT_GT(shadows->measured, 0) << c.name;
        EXPECT_LE(shadows->largest_mm, 0.05) << c.name;
        continue;
      }
      ++hour_families;
      EXPECT_GT(f.points, 0) << c.name;
      EXPECT_LE(f.largest_mm, 0.05) << c.name << ": " << f.worst_line;
      EXPECT_LE(f.overshoot_mm, 0.05) << c.name << ": " << f.overshoot_line;
    }
    EXPECT_GE(hour_families, 1) << c.name;
    EXPECT_EQ(scales, gunter || c.kind == 'r') << c.name;
  }
}

}  // namespace
}  // namespace lumtar::app
