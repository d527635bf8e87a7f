/*
 * Describes each field of the Model in one constant table: its name and group, its kind and
 * allowed range, whether the settings store it, leave it out or derive it from another row, a
 * getter and setter pair that reach it through member pointers, and a SettingsKey that locates it
 * in the settings. The getters and setters carry every field as a double, converting flags, digit
 * characters, whole numbers and palette entries on the way, so callers can treat all rows alike.
 * The lookup functions at the end all read this one static array: the whole table, one row by
 * name, the rows of one settings section sorted by line and field, and a row's value in a default
 * Model.
 */
#include "app/field_table.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "astro/solar_ephemeris.h"
#include "texts/text_names.h"

namespace lumtar::app {
namespace {

using model::Model;

// Access to a member of a record of the Model (or of the Model itself).
// Whole numbers are set rounded; a char is a digit option ('0' + value).
template <typename T>
double AsNumber(const T& value) {
  // A digit option is kept as its character, so '7' reads as 7; the char test has to come before
  // the generic cast, which would otherwise give the character code.
  if constexpr (std::is_same_v<T, char>)
    return value - '0';
  else
    return static_cast<double>(value);
}

template <typename T>
void FromNumber(T& field, double value) {
  if constexpr (std::is_same_v<T, bool>)
    field = value != 0;
  else if constexpr (std::is_same_v<T, char>)
    field = static_cast<char>('0' + std::nearbyint(value));
  else if constexpr (std::is_integral_v<T>)
    field = static_cast<T>(std::nearbyint(value));
  else
    field = value;
}

// Applies two member pointers in turn: kRecord picks a record of the Model, kMember a field inside
// it, e.g. &Model::parameters then &DialParameters::Latitude. Each instantiation is a separate
// function, which lets a plain function pointer stored in a constexpr row reach exactly one field.
template <auto kRecord, auto kMember>
double GetIn(const Model& m) {
  return AsNumber((m.*kRecord).*kMember);
}
// The writing half of GetIn; rounding and the flag and digit conversions come from FromNumber.
template <auto kRecord, auto kMember>
void SetIn(Model& m, double v) {
  FromNumber((m.*kRecord).*kMember, v);
}
// For members that lie directly in Model rather than in one of its records.
template <auto kMember>
double GetTop(const Model& m) {
  return AsNumber(m.*kMember);
}
template <auto kMember>
void SetTop(Model& m, double v) {
  FromNumber(m.*kMember, v);
}
// The slot index is fixed at compile time, so each palette slot gets its own getter and setter.
template <int kIndex>
double GetColour(const Model& m) {
  return m.Colors[kIndex];
}
template <int kIndex>
void SetColour(Model& m, double v) {
  // This converts by truncation toward zero, not by nearbyint as FromNumber does, so 255.9 is
  // stored as 255.
  m.Colors[kIndex] = static_cast<std::uint32_t>(v);
}

// P, V, O, T, S and W each bind GetIn and SetIn to one record of the Model, so a row names only
// the member, as in P<&DP::Latitude>().
template <auto kMember>
constexpr FieldAccess P() {
  return {&GetIn<&Model::parameters, kMember>,
          &SetIn<&Model::parameters, kMember>};
}
template <auto kMember>
constexpr FieldAccess V() {
  return {&GetIn<&Model::values, kMember>, &SetIn<&Model::values, kMember>};
}
template <auto kMember>
constexpr FieldAccess O() {
  return {&GetIn<&Model::options, kMember>, &SetIn<&Model::options, kMember>};
}
template <auto kMember>
constexpr FieldAccess T() {
  return {&GetIn<&Model::times, kMember>, &SetIn<&Model::times, kMember>};
}
template <auto kMember>
constexpr FieldAccess S() {
  return {&GetIn<&Model::selectors, kMember>,
          &SetIn<&Model::selectors, kMember>};
}
template <auto kMember>
constexpr FieldAccess W() {
  return {&GetIn<&Model::window, kMember>, &SetIn<&Model::window, kMember>};
}
template <auto kMember>
constexpr FieldAccess M() {
  // No record pointer: the member pointer is applied to the Model itself, as for LineWidth or
  // ExpertMode.
  return {&GetTop<kMember>, &SetTop<kMember>};
}
template <int kIndex>
constexpr FieldAccess Colour() {
  // Binds palette slot kIndex; the table uses slots 0 to 11.
  return {&GetColour<kIndex>, &SetColour<kIndex>};
}

using K = FieldKind;
using DP = model::DialParameters;
using CV = model::ConstructionValues;
using LO = model::LineOptions;
using HT = model::HourLineTimes;
using DS = model::DialSelectors;
using CW = model::ConstructionWindow;
using Sec = SettingsSection;
// Shorthands for the storage column. In this table every kStored row has a settings key, and every
// kNotStored and kDerived row uses kNotKept.
constexpr FieldStorage kStored = FieldStorage::kStored;
constexpr FieldStorage kNotStored = FieldStorage::kNotStored;
constexpr FieldStorage kDerived = FieldStorage::kDerived;
// Value-initialised: the marker for rows the settings do not hold.
constexpr SettingsKey kNotKept{};
constexpr ValueRange kSwitch{0, 1};
// Used where no range applies: the dial kind, the date list, the language and the two derived
// rows.
constexpr ValueRange kNoRange{0, 0};

// Group names of the rows: each is the name of the type whose member the row reaches, with kMod
// for the Model's own members.
constexpr std::string_view kSel = "DialSelectors";
constexpr std::string_view kPar = "DialParameters";
constexpr std::string_view kVal = "ConstructionValues";
constexpr std::string_view kOpt = "LineOptions";
constexpr std::string_view kTim = "HourLineTimes";
constexpr std::string_view kMod = "Model";
constexpr std::string_view kWin = "ConstructionWindow";

// A number of positional line `line`.
constexpr SettingsKey Number(int line, int field, int width,
                             std::string_view before,
                             double fallback = kDefaultFallback,
                             LinePlace place = LinePlace::kInLine) {
  return {Sec::kNumber, line, field, width, before, fallback, nullptr, place};
}
// A character of line 9: a flag "j"/"n" (an unreadable one takes the
// default), or a digit with what an unreadable and a missing one become.
constexpr SettingsKey Flag(int position) {
  // Only section, line and position are set; the other members keep SettingsKey's own defaults.
  return {.section = Sec::kLineOption, .line = 9, .field = position};
}
constexpr SettingsKey Option(int position, double fallback, double missing,
                             Reading reading = Reading::kPlain) {
  return {.section = Sec::kLineOption,
          .line = 9,
          .field = position,
          .fallback = fallback,
          .missing = missing,
          .reading = reading};
}
constexpr SettingsKey Coded(int line, int position) {
  // Rows can share one coded character: DialKind and UmbrellaFlag both use Coded(10, 0),
  // AltitudeVariant and CylinderVariant both Coded(10, 1).
  return {.section = Sec::kCoded, .line = line, .field = position};
}
constexpr SettingsKey Time(int line, double fallback) {
  // Here line is the entry's index within the times section (0 to 13 in this table), and the
  // fallback is the hour taken when that entry cannot be read, e.g. 8 for MeanHoursFrom.
  return {.section = Sec::kTimes, .line = line, .fallback = fallback};
}
// An interval digit: an unreadable one takes the default.
constexpr SettingsKey TimeDigit(int position,
                                Reading reading = Reading::kPlain) {
  return {.section = Sec::kTimeDigit,
          .line = 14,
          .field = position,
          .reading = reading};
}
constexpr SettingsKey ColourLine(int line) {
  // One line per palette slot, 0 to 11, matching the index into Colors.
  return {.section = Sec::kColours, .line = line};
}

// Unreadable cone axes follow the latitude (half a turn further south of
// the equator), unreadable half angles half the axis, unreadable pin-hole
// offsets of the two bands half the obliquity of the year.
constexpr SettingsKey kConeAxisKey{
    Sec::kNumber,
    7,
    1,
    10,
    ";",
    kDefaultFallback,
    [](const Model& m) {
      // A southern latitude is turned half a turn: -30 gives 150, while 47.25 stays 47.25.
      const double latitude = m.parameters.Latitude;
      return latitude < 0 ? latitude + 180 : latitude;
    },
    LinePlace::kLine};
constexpr SettingsKey kConeHalfAngleKey{
    Sec::kNumber, 7, 2, 10, ";", kDefaultFallback, [](const Model& m) {
      // Reads the cone axis held in the model when the fallback is taken, so an axis of 47.25
      // gives a half angle of 23.625.
      return m.parameters.ConeAxisInclination / 2;
    }};
constexpr SettingsKey kSummerHoleKey{
    Sec::kNumber, 17, 1, 7, ";", kDefaultFallback, [](const Model& m) {
      // The obliquity comes from the model's Year, so this fallback moves with the reference year;
      // an obliquity of 23.44 gives 11.72.
      return astro::ZodiacDeclinations(m.parameters.Year)
                 .obliquity_display_deg /
             2;
    }};
constexpr SettingsKey kWinterHoleKey{
    Sec::kNumber, 17, 2, 7, ";", kDefaultFallback, [](const Model& m) {
      // The same half obliquity with the sign turned, for the winter band: 23.44 gives -11.72.
      return -astro::ZodiacDeclinations(m.parameters.Year)
                  .obliquity_display_deg /
             2;
    }};

// Short name for the line-field place used by several Number keys below.
constexpr LinePlace kField = LinePlace::kLineField;
namespace t = texts;

// Row order matters to FieldTable's callers and to ties in FieldsKeptIn, where rows with the same
// line and field keep their table order. FindFieldRow returns the first row with a given name, so
// a second row of the same name could not be found by name. Rows with an empty access ({}) have no
// getter or setter.
constexpr FieldRow kRows[] = {
    // The dial kind and its selectors.
    {"DialKind", kMod, K::kKind, kNoRange, -1, kStored, {}, Coded(10, 0)},
    {"UmbrellaFlag", kSel, K::kInteger, kSwitch, -1, kStored,
     S<&DS::UmbrellaFlag>(), Coded(10, 0)},
    {"AltitudeVariant",
     kSel,
     K::kInteger,
     {0, 2},
     -1,
     kStored,
     S<&DS::AltitudeVariant>(),
     Coded(10, 1)},
    {"AzimuthCircles",
     kSel,
     K::kInteger,
     {0, 1},
     -1,
     kStored,
     S<&DS::AzimuthCircles>(),
     Option(34, 0, 0)},
    {"AzimuthScale",
     kSel,
     K::kInteger,
     {0, 3},
     -1,
     kStored,
     S<&DS::AzimuthScale>(),
     Option(33, 0, 1)},
    {"CylinderVariant",
     kSel,
     K::kInteger,
     {0, 2},
     -1,
     kStored,
     S<&DS::CylinderVariant>(),
     Coded(10, 1)},

    // DialParameters: the site, the plane and the gnomon.
    {"Latitude",
     kPar,
     K::kReal,
     {-90, 90},
     6,
     kStored,
     P<&DP::Latitude>(),
     Number(1, 0, 10, "", 47.25),
     t::kLatitudeLabel,
     true},
    {"Longitude",
     kPar,
     K::kReal,
     {-180, 180},
     6,
     kStored,
     P<&DP::Longitude>(),
     Number(2, 0, 10, "", -9.59),
     t::kLongitudeLabel},
    {"ZoneMeridian",
     kPar,
     K::kReal,
     {-180, 180},
     2,
     kStored,
     P<&DP::ZoneMeridian>(),
     Number(3, 0, 12, "", -15),
     t::kZoneMeridianLabel},
    {"WallDeclination",
     kPar,
     K::kReal,
     {-180, 180},
     6,
     kStored,
     P<&DP::WallDeclination>(),
     Number(6, 0, 11, "", -11.7),
     t::kWallDeclinationField},
    {"Inclination",
     kPar,
     K::kReal,
     {0, 175},
     6,
     kStored,
     P<&DP::Inclination>(),
     Number(7, 0, 11, ""),
     t::kInclinationField},
    // The page adds 180 to a negative entry, so stored values lie in
    // [0, 180]; below 1 the reader takes the fallback.
    {"ConeAxisInclination",
     kPar,
     K::kReal,
     {1, 180},
     6,
     kStored,
     P<&DP::ConeAxisInclination>(),
     kConeAxisKey,
     t::kAxisInclinationLabel},
    {"ConeHalfAngle",
     kPar,
     K::kReal,
     {0, 85},
     6,
     kStored,
     P<&DP::ConeHalfAngle>(),
     kConeHalfAngleKey,
     t::kHalfOpeningAngleLabel},
    {"UmbrellaDiskRatio", kPar, K::kReal, ranges::kUnbounded, 6, kStored,
     P<&DP::UmbrellaDiskRatio>(),
     Number(15, 0, 11, "", kDefaultFallback, kField), t::kDiskRadiusLabel},
    // Planar [3, 120], umbrella rod > 0, Sawyer [5, 200], cone height
    // [5, 500].
    {"GnomonHeight",
     kPar,
     K::kReal,
     {0.01, 500},
     2,
     kStored,
     P<&DP::GnomonHeight>(),
     Number(4, 0, 6, "", 35),
     t::kGnomonHeightMmLabel},

    // DialParameters: the other families' dimensions, the second site and
    // plane, and the reference year.
    // The page accepts [9, 100]; the kind dialog derives smaller lengths
    // from the diameter.
    {"HabermelGnomon",
     kPar,
     K::kReal,
     {1, 100},
     1,
     kStored,
     P<&DP::HabermelGnomon>(),
     Number(16, 0, 7, "", kDefaultFallback, kField),
     t::kGnomonLengthLabel},
    {"HabermelDiameter",
     kPar,
     K::kReal,
     {30, 200},
     1,
     kStored,
     P<&DP::HabermelDiameter>(),
     Number(5, 6, 6, ",", 200),
     t::kDiameterLabel},
    {"RingHolePosition",
     kPar,
     K::kReal,
     {10, 90},
     1,
     kStored,
     P<&DP::RingHolePosition>(),
     Number(15, 3, 5, ";", 50, kField),
     t::kHolePositionLabel},
    {"RingDiameter",
     kPar,
     K::kReal,
     {10, 300},
     2,
     kStored,
     P<&DP::RingDiameter>(),
     Number(15, 1, 7, ";", 110, kField),
     t::kRingDiameterLabel},
    {"RingWidth",
     kPar,
     K::kReal,
     {4.5, 300},
     2,
     kStored,
     P<&DP::RingWidth>(),
     Number(15, 2, 7, ";", 50, kField),
     t::kRingWidthLabel},
    {"Latitude2",
     kPar,
     K::kReal,
     {-90, 90},
     2,
     kStored,
     P<&DP::Latitude2>(),
     Number(1, 1, 12, ";", 47.25),
     t::kLatitude2Label,
     true},
    {"Longitude2",
     kPar,
     K::kReal,
     {-180, 180},
     2,
     kStored,
     P<&DP::Longitude2>(),
     Number(2, 1, 12, ";", -9.59),
     t::kLongitude2Label},
    {"WallDeclination2",
     kPar,
     K::kReal,
     {-180, 180},
     6,
     kStored,
     P<&DP::WallDeclination2>(),
     Number(6, 1, 10, ";", -11.7),
     t::kWallDeclination2Label},
    {"CylinderRadius",
     kPar,
     K::kReal,
     {4, 500},
     2,
     kStored,
     P<&DP::CylinderRadius>(),
     Number(4, 2, 8, ";", 250),
     t::kCylinderRadiusLabel},
    {"CylinderGnomon",
     kPar,
     K::kReal,
     {4, 110},
     2,
     kStored,
     P<&DP::CylinderGnomon>(),
     Number(4, 1, 6, ";", 40),
     t::kGnomonLengthLabel},
    {"FocusBase",
     kPar,
     K::kReal,
     {7, 100},
     -1,
     kNotStored,
     P<&DP::FocusBase>(),
     kNotKept,
     t::kBaseDistanceLabel},
    {"QuadrantSize",
     kPar,
     K::kInteger,
     {80, 200},
     -1,
     kStored,
     P<&DP::QuadrantSize>(),
     Number(5, 5, 0, ",", 150),
     t::kQuadrantSizeLabel},
    {"Year",
     kPar,
     K::kInteger,
     {1300, 2500},
     -1,
     kStored,
     P<&DP::Year>(),
     Number(0, 0, 0, "", 2020)},
    {"ShepherdGnomon",
     kPar,
     K::kInteger,
     {4, 110},
     -1,
     kStored,
     P<&DP::ShepherdGnomon>(),
     Number(5, 0, 0, "", 70),
     t::kGnomonLengthLabel},
    {"HidokeiGnomon",
     kPar,
     K::kInteger,
     {4, 110},
     -1,
     kStored,
     P<&DP::HidokeiGnomon>(),
     Number(5, 3, 0, ",", 25),
     t::kGnomonLengthLabel},
    {"PeaucellierUnit",
     kPar,
     K::kInteger,
     {0, 300},
     -1,
     kStored,
     P<&DP::PeaucellierUnit>(),
     Number(16, 1, 6, ";", 32, kField),
     t::kUnitLabel},
    {"SawyerCentre",
     kPar,
     K::kReal,
     {0, 900},
     1,
     kStored,
     P<&DP::SawyerCentre>(),
     Number(8, 1, 6, ";", 90),
     t::kCentreLabel},
    {"SawyerHourAngle",
     kPar,
     K::kReal,
     {0.5, 15},
     2,
     kStored,
     P<&DP::SawyerHourAngle>(),
     Number(8, 2, 7, ";", 5),
     t::kHourAngleLabel},
    {"PeaucellierConstant",
     kPar,
     K::kReal,
     {-2.1, 2.1},
     4,
     kStored,
     P<&DP::PeaucellierConstant>(),
     Number(16, 2, 9, ";", -0.9876, kField),
     t::kConstantLabel},
    // Older files keep it as a fourth field of line 16 too.
    {"SawyerTimeMode",
     kPar,
     K::kInteger,
     {0, 3},
     -1,
     kStored,
     P<&DP::SawyerTimeMode>(),
     Number(8, 3, 2, ";  ", 2)},

    // The construction values beside DialParameters.
    {"CylinderScaleLength",
     kVal,
     K::kInteger,
     {0, 400},
     -1,
     kStored,
     V<&CV::CylinderScaleLength>(),
     Number(4, 3, 7, ";", 270),
     t::kScaleLengthLabel},
    {"MaxShadowLength",
     kVal,
     K::kInteger,
     {0, 200},
     -1,
     kNotStored,
     V<&CV::MaxShadowLength>(),
     kNotKept,
     t::kMaxShadowLengthLabel},
    {"HidokeiScaleLength",
     kVal,
     K::kInteger,
     {0, 180},
     -1,
     kStored,
     V<&CV::HidokeiScaleLength>(),
     Number(5, 2, 0, ",", 150),
     t::kMonthScaleLabel},
    {"HidokeiScaleWidth",
     kVal,
     K::kInteger,
     {0, 260},
     -1,
     kStored,
     V<&CV::HidokeiScaleWidth>(),
     Number(5, 1, 0, ",", 170),
     t::kHorizontalScaleLabel},
    {"ObserverDistance",
     kVal,
     K::kReal,
     {10, 400},
     -1,
     kNotStored,
     V<&CV::ObserverDistance>(),
     kNotKept,
     t::kObserverDistanceLabel},
    {"BasePlateDiameter",
     kVal,
     K::kReal,
     {3, 200},
     -1,
     kNotStored,
     V<&CV::BasePlateDiameter>(),
     kNotKept,
     t::kBasePlateDiameterLabel},
    {"AnalemmaHour",
     kVal,
     K::kInteger,
     {1, 23},
     -1,
     kStored,
     V<&CV::AnalemmaHour>(),
     Number(8, 0, 0, "", 12),
     t::kAnalemmaHourLabel},
    {"MapScale",
     kVal,
     K::kInteger,
     {5, 66000000},
     -1,
     kStored,
     V<&CV::MapScale>(),
     Number(5, 4, 0, ",", 150),
     t::kMapScaleLabel},
    {"Obliquity", kVal, K::kReal, kNoRange, -1, kDerived, V<&CV::Obliquity>(),
     kNotKept, kNoLabel, false, "Year"},
    // With the one-band option [-23.44, 23.44] (the movable pin hole),
    // else the summer band [0, 23.44] and the winter band [-23.44, 0].
    {"RingHoleOffset",
     kVal,
     K::kReal,
     {-23.44, 23.44},
     2,
     kStored,
     V<&CV::RingHoleOffset>(),
     Number(17, 0, 7, "", 0),
     t::kHoleOffsetLabel},
    {"RingHoleOffset2",
     kVal,
     K::kReal,
     {0, 23.44},
     2,
     kStored,
     V<&CV::RingHoleOffset2>(),
     kSummerHoleKey,
     t::kHoleOffsetLabel},
    {"RingHoleOffset3",
     kVal,
     K::kReal,
     {-23.44, 0},
     2,
     kStored,
     V<&CV::RingHoleOffset3>(),
     kWinterHoleKey},

    // The line options.
    {"DateLineMode",
     kOpt,
     K::kDigit,
     {0, 3},
     -1,
     kStored,
     O<&LO::DateLineMode>(),
     Option(0, 0, 0)},
    // 60, 30, 20, 15, 10 minutes.
    {"MeanHourSubdivisions",
     kOpt,
     K::kDigit,
     {0, 4},
     -1,
     kStored,
     O<&LO::MeanHourSubdivisions>(),
     Option(1, 0, 0, Reading::kHourInterval)},
    {"HourLinesToFootPoint", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::HourLinesToFootPoint>(), Flag(2)},
    {"OptionFlag3", kOpt, K::kFlag, kSwitch, -1, kStored, O<&LO::UnreadFlag3>(),
     Flag(3)},
    {"ShowHourLines", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ShowHourLines>(), Flag(4)},
    // Written at position 25 too.
    {"ShowAnalemmaMarks", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ShowAnalemmaMarks>(), Flag(5)},
    {"ShowBabylonianHours", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ShowBabylonianHours>(), Flag(6)},
    {"ShowItalianHours", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ShowItalianHours>(), Flag(7)},
    {"ShowAltitudeLines", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ShowAltitudeLines>(), Flag(8)},
    {"ShowTemporalHours", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ShowTemporalHours>(), Flag(9)},
    {"QuadrantMirrored", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::QuadrantMirrored>(), Flag(10)},
    {"ConstructWithEoT", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ConstructWithEoT>(), Flag(11)},
    {"HourTimeKind",
     kOpt,
     K::kInteger,
     {0, 2},
     -1,
     kStored,
     O<&LO::HourTimeKind>(),
     Option(12, kDefaultFallback, kDefaultFallback, Reading::kFlagOrDigit)},
    {"JanuaryOutside", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::JanuaryOutside>(), Flag(13)},
    {"ApparentAtSite", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ApparentAtSite>(), Flag(14)},
    {"FullYearScale", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::FullYearScale>(), Flag(15)},
    {"HourLinesMeanTime", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::HourLinesMeanTime>(), Flag(16)},
    {"ApparentHourSubdivisions",
     kOpt,
     K::kDigit,
     {0, 4},
     -1,
     kStored,
     O<&LO::ApparentHourSubdivisions>(),
     Option(18, 0, kKeepValue, Reading::kHourInterval)},
    {"HidokeiVerticalFace", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::HidokeiVerticalFace>(), Flag(19)},
    {"OneHourLineBand", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::OneHourLineBand>(), Flag(20)},
    {"HourLinesLocalMeridian", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::HourLinesLocalMeridian>(), Flag(21)},
    {"ShowPoleTriangle", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ShowPoleTriangle>(), Flag(22)},
    {"ShowMeanHourLines", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ShowMeanHourLines>(), Flag(23)},
    {"AnalemmaMarkDays",
     kOpt,
     K::kInteger,
     {0, 4},
     -1,
     kStored,
     O<&LO::AnalemmaMarkDays>(),
     Option(24, 0, 0)},
    {"AzimuthDateCircles", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::AzimuthDateCircles>(), Flag(26)},
    {"LightOffsetCorrection",
     kOpt,
     K::kInteger,
     {0, 2},
     -1,
     kStored,
     O<&LO::LightOffsetCorrection>(),
     Option(27, 0, 0)},
    {"NoonLineHorizontal", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::NoonLineHorizontal>(), Flag(28)},
    {"OptionFlag30", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::UnreadFlag30>(), Flag(30)},
    {"SecondPlaneEnabled", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::SecondPlaneEnabled>(), Flag(31)},
    {"ConePlane",
     kOpt,
     K::kInteger,
     {0, 8},
     -1,
     kStored,
     O<&LO::ConePlane>(),
     Option(32, 0, 0)},
    {"DateCircleMode",
     kOpt,
     K::kInteger,
     {0, 2},
     -1,
     kStored,
     O<&LO::DateCircleMode>(),
     Option(35, 0, 0)},
    {"OptionFlag36", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::UnreadFlag36>(), Flag(36)},
    {"ExtendTemporalHours", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::ExtendTemporalHours>(), Flag(37)},
    {"MeanTimeLocalMeridian", kOpt, K::kFlag, kSwitch, -1, kStored,
     O<&LO::MeanTimeLocalMeridian>(), Flag(38)},
    {"SawyerStraightMeanLines", kOpt, K::kFlag, kSwitch, -1, kNotStored,
     O<&LO::SawyerStraightMeanLines>(), kNotKept},
    {"SawyerCurvedMeanLines", kOpt, K::kFlag, kSwitch, -1, kNotStored,
     O<&LO::SawyerCurvedMeanLines>(), kNotKept},

    // The hours (clock hours 0..24, temporal hours 0..12, altitudes
    // 10..90) and intervals of the hour-line families: 60, 30, 20, 15,
    // 10 minutes; 1, 1/2, 1/3, 1/4 temporal hour; 10, 5, 2.5 degrees.
    {"ApparentHoursFrom",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::ApparentHoursFrom>(),
     Number(11, 0, 0, "", 7)},
    {"ApparentHoursTo",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::ApparentHoursTo>(),
     Number(12, 0, 0, "", 19)},
    {"MeanHoursFrom",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::MeanHoursFrom>(),
     Time(0, 8)},
    {"MeanHoursTo",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::MeanHoursTo>(),
     Time(1, 18)},
    {"BabylonianFrom",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::BabylonianFrom>(),
     Time(2, 0)},
    {"BabylonianTo",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::BabylonianTo>(),
     Time(3, 12)},
    {"ItalianFrom",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::ItalianFrom>(),
     Time(4, 18)},
    {"ItalianTo",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::ItalianTo>(),
     Time(5, 24)},
    {"PlanarTemporalFrom",
     kTim,
     K::kInteger,
     {0, 12},
     -1,
     kStored,
     T<&HT::PlanarTemporalFrom>(),
     Time(6, 1)},
    {"PlanarTemporalTo",
     kTim,
     K::kInteger,
     {0, 12},
     -1,
     kStored,
     T<&HT::PlanarTemporalTo>(),
     Time(7, 11)},
    {"AltitudeLinesFrom",
     kTim,
     K::kInteger,
     {10, 90},
     -1,
     kStored,
     T<&HT::AltitudeLinesFrom>(),
     Time(8, 10)},
    {"AltitudeLinesTo",
     kTim,
     K::kInteger,
     {10, 90},
     -1,
     kStored,
     T<&HT::AltitudeLinesTo>(),
     Time(9, 70)},
    {"HourLinesFrom",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::HourLinesFrom>(),
     Time(10, 8)},
    {"HourLinesTo",
     kTim,
     K::kInteger,
     {0, 24},
     -1,
     kStored,
     T<&HT::HourLinesTo>(),
     Time(11, 18)},
    {"TemporalHoursFrom",
     kTim,
     K::kInteger,
     {0, 12},
     -1,
     kStored,
     T<&HT::TemporalHoursFrom>(),
     Time(12, 1)},
    {"TemporalHoursTo",
     kTim,
     K::kInteger,
     {0, 12},
     -1,
     kStored,
     T<&HT::TemporalHoursTo>(),
     Time(13, 12)},
    {"BabylonianSubdivisions",
     kTim,
     K::kInteger,
     {0, 4},
     -1,
     kStored,
     T<&HT::BabylonianSubdivisions>(),
     TimeDigit(0, Reading::kHourInterval)},
    {"ItalianSubdivisions",
     kTim,
     K::kInteger,
     {0, 4},
     -1,
     kStored,
     T<&HT::ItalianSubdivisions>(),
     TimeDigit(1, Reading::kHourInterval)},
    {"PlanarTemporalSubdivisions",
     kTim,
     K::kInteger,
     {0, 3},
     -1,
     kStored,
     T<&HT::PlanarTemporalSubdivisions>(),
     TimeDigit(2)},
    {"AltitudeLineStep",
     kTim,
     K::kInteger,
     {0, 2},
     -1,
     kStored,
     T<&HT::AltitudeLineStep>(),
     TimeDigit(3)},
    {"HourSubdivisions",
     kTim,
     K::kInteger,
     {0, 4},
     -1,
     kStored,
     T<&HT::HourSubdivisions>(),
     TimeDigit(4, Reading::kHourInterval)},
    {"TemporalSubdivisions",
     kTim,
     K::kInteger,
     {0, 3},
     -1,
     kStored,
     T<&HT::TemporalSubdivisions>(),
     TimeDigit(5)},

    // The date list, the palette, the language and the flags of the Model
    // itself.
    {"DateLineList",
     kMod,
     K::kDateLines,
     kNoRange,
     -1,
     kStored,
     {},
     {.section = Sec::kDateLines}},
    {"Colors[0]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<0>(),
     ColourLine(0)},
    {"Colors[1]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<1>(),
     ColourLine(1)},
    {"Colors[2]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<2>(),
     ColourLine(2)},
    {"Colors[3]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<3>(),
     ColourLine(3)},
    {"Colors[4]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<4>(),
     ColourLine(4)},
    {"Colors[5]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<5>(),
     ColourLine(5)},
    {"Colors[6]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<6>(),
     ColourLine(6)},
    {"Colors[7]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<7>(),
     ColourLine(7)},
    {"Colors[8]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<8>(),
     ColourLine(8)},
    {"Colors[9]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<9>(),
     ColourLine(9)},
    {"Colors[10]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<10>(),
     ColourLine(10)},
    {"Colors[11]", kMod, K::kColour, ranges::kColour, -1, kStored, Colour<11>(),
     ColourLine(11)},
    {"LineWidth",
     kMod,
     K::kInteger,
     {1, 3},
     -1,
     kStored,
     M<&Model::LineWidth>(),
     Option(29, kDefaultFallback, kKeepValue)},
    {"ColourRoleBlock", kMod, K::kInteger, kNoRange, -1, kDerived,
     M<&Model::ColourRoleBlock>(), kNotKept, kNoLabel, false, "DialKind"},
    {"Language", kMod, K::kLanguage, kNoRange, -1, kStored, {}, Coded(13, 0)},
    {"ExpertMode", kMod, K::kInteger, kSwitch, -1, kStored,
     M<&Model::ExpertMode>(), Coded(13, 1)},
    {"ExpertPanel", kMod, K::kFlag, kSwitch, -1, kStored,
     M<&Model::ExpertPanel>(), Coded(13, 2)},
    {"ShowBorders", kMod, K::kFlag, kSwitch, -1, kStored,
     M<&Model::ShowBorders>(), Coded(13, 3)},
    {"ShowCoastlines", kMod, K::kFlag, kSwitch, -1, kStored,
     M<&Model::ShowCoastlines>(), Coded(13, 4)},
    {"NormalWindowSize", kMod, K::kFlag, kSwitch, -1, kStored,
     M<&Model::NormalWindowSize>(), Coded(14, 0)},
    {"DecimalSiteInput", kMod, K::kFlag, kSwitch, -1, kNotStored,
     M<&Model::DecimalSiteInput>(), kNotKept},
    {"DialogsValid", kMod, K::kFlag, kSwitch, -1, kNotStored,
     M<&Model::DialogsValid>(), kNotKept},
    {"ParametersValid", kMod, K::kFlag, kSwitch, -1, kNotStored,
     M<&Model::ParametersValid>(), kNotKept},
    {"ZoneWarningPending", kMod, K::kFlag, kSwitch, -1, kNotStored,
     M<&Model::ZoneWarningPending>(), kNotKept},
    {"WizardState",
     kMod,
     K::kInteger,
     {0, 5},
     -1,
     kNotStored,
     M<&Model::WizardState>(),
     kNotKept},
    {"TwilightKind",
     kMod,
     K::kInteger,
     {0, 2},
     -1,
     kNotStored,
     M<&Model::TwilightKind>(),
     kNotKept},

    // The construction window's state, for the command-line tool.
    {"Zoom",
     kWin,
     K::kReal,
     {1.0 / 64, 64},
     6,
     kNotStored,
     W<&CW::Zoom>(),
     kNotKept},
    {"PrintLikeScreen", kWin, K::kFlag, kSwitch, -1, kNotStored,
     W<&CW::PrintLikeScreen>(), kNotKept},
    {"DrawGrid", kWin, K::kFlag, kSwitch, -1, kNotStored, W<&CW::DrawGrid>(),
     kNotKept},
    {"LargeLabels", kWin, K::kFlag, kSwitch, -1, kNotStored,
     W<&CW::LargeLabels>(), kNotKept},
    {"ShowSunshineLines", kWin, K::kFlag, kSwitch, -1, kNotStored,
     W<&CW::ShowSunshineLines>(), kNotKept},
    {"ThreeDateLines", kWin, K::kFlag, kSwitch, -1, kNotStored,
     W<&CW::ThreeDateLines>(), kNotKept},
    {"SawyerDateLines",
     kWin,
     K::kInteger,
     {0, 2},
     -1,
     kNotStored,
     W<&CW::SawyerDateLines>(),
     kNotKept},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run; rows come in table order.
std::span<const FieldRow> FieldTable() { return kRows; }

// Linear search by exact, case-sensitive name, e.g. "Colors[3]" with its brackets; the first
// matching row wins.
const FieldRow* FindFieldRow(std::string_view name) {
  for (const FieldRow& row : kRows)
    if (row.name == name) return &row;
  // nullptr is the only sign of an unknown name, so callers have to check it before use.
  return nullptr;
}

// Collects the rows whose key lies in one section, either on a single line or, with a negative
// line, on every line of it.
std::vector<const FieldRow*> FieldsKeptIn(SettingsSection section, int line) {
  std::vector<const FieldRow*> rows;
  for (const FieldRow& row : kRows)
    if (row.key.section == section && (line < 0 || row.key.line == line))
      rows.push_back(&row);
  std::stable_sort(
      rows.begin(), rows.end(), [](const FieldRow* a, const FieldRow* b) {
        return a->key.line != b->key.line ? a->key.line < b->key.line
                                          : a->key.field < b->key.field;
      });
  // The pointers point into the static table, so they stay valid after the vector is gone.
  return rows;
}

double FieldDefault(const FieldRow& row) {
  // A function-local static is built once, on the first call, and since C++11 that initialisation
  // is thread-safe.
  static const Model kDefaults;
  // The result is the field's value in a default Model, which the code does not tie to the key's
  // fallback. Rows without a getter (DialKind, DateLineList, Language) give 0.
  return row.access.get != nullptr ? row.access.get(kDefaults) : 0;
}

}  // namespace lumtar::app
