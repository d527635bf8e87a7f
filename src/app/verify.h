#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/coordinate_list_reader.h"
#include "dials/kit/shadow_simulator.h"
#include "model/model.h"
#include "platform/ui.h"
#include "texts/text_id.h"

namespace lumtar::app {

// The check of a drawing against the sun: every block of a coordinate list
// that names a time or a date is compared with the marks that the dial
// family's 3-D simulator casts for the real sun of that line.

enum class LineFamily {
  kApparentTime,    // "apparent time 14:30"
  kMeanTime,        // "mean time 9:00"
  kAnalemma,        // "analemma 13:00"
  kAnalemmaMarks,   // "analemma 13:00, marks"
  kDateLine,        // "date line 21.6."
  kSunshine,        // "sunshine 14 h"
  kTemporalHour,    // "temporal hour 3"
  kBabylonianHour,  // "Babylonian hour 10"
  kItalianHour,     // "Italian hour 18.5"
  kAltitude,        // "altitude 30.0"
  kDeclination,     // "declination -11.47"
  kAzimuth,         // "azimuth 170"
};

// The family's name in the report ("apparent time", ...).
const char* FamilyName(LineFamily family);

struct LineName {
  LineFamily family;
  double value = 0;  // hours, degrees of altitude, or hours of sunshine
  int day = 0;       // date lines: the calendar date in the model's year
  int month = 0;
  std::string line;  // the name without ", part N" and ", marks"
  // Hour lines whose name states their meridian ("apparent time of the
  // zone meridian 10:00"): true for the site's own, false for the zone
  // meridian; unset where the model's option decides.
  std::optional<bool> local_meridian;
  // Zodiac declination lines named by the sun's ecliptic longitude
  // ("declination line 23.44 (solar longitude 90)").
  std::optional<double> solar_longitude;
};

// What a block's name says, in English or German; nullopt for a block that
// names no time or date (horizon line, pole triangle, lines to the foot
// point) or a date that does not exist.
std::optional<LineName> ParseLineName(std::string_view name);

// The days of the model's year that a drawing serves, as day counts (1 is
// 1 January), both ends included.
struct DayRange {
  int first = 1;
  int last = 366;
  bool Holds(int day) const { return day >= first && day <= last; }
};

// The date axis a list's header states ("Month axis: 21.6. - 21.12., ..."
// or "Monatsachse: ..."): a dial whose axis spans half a year reads the
// other half at the date of equal declination, so its lines are checked on
// the axis's own dates only. nullopt when the header states no axis (the
// whole year is checked), or an axis that does not run forward within
// `year`.
std::optional<DayRange> ListDayRange(const std::vector<std::string>& header,
                                     int year);

// The moments of a line, with the sun of each from astro/ (latitude,
// longitude and zone meridian of the model; the reference meridian of the
// hour lines by ApparentAtSite: the site's own, else the zone meridian):
// - apparent time T: every day of the model's year, the real sun at the
//   instant its hour angle is 15 (T - 12) (local apparent time), or that
//   less the longitude difference to the zone meridian;
// - mean time T and analemma: every day, the real sun at local mean time
//   T, or zone time T;
// - date line: the sun holding the declination of that date (12 h zone
//   time; with zodiac date lines the nearest sign boundary of the year;
//   21 March and 23 September of a date list 0, the equinox, where the
//   family draws them so)
//   at hour angles every 0.5 degrees over the day; sunshine N h: the
//   declination at which the day from geometric sunrise to sunset lasts
//   N hours, likewise; declination d: the sun holding d on each day that
//   holds it (at each passage of the sun, the day whose noon declination
//   comes nearest), likewise;
// - temporal hour n: every day, the hour angle H0 (n / 6 - 1), H0 half the
//   geometric day arc of the day's declination; Babylonian hour n: H0
//   after sunrise, 15 n - H0; Italian hour n: H0 - 15 (24 - n), both every
//   day too (on a day the hour falls at night, the sun is down then);
// - altitude a: every day, the morning and afternoon hour angles at which
//   the sun stands a degrees high.
// With `days`, only the days within it ("every day" above means every day
// of the range; a date line outside it has no moments).
std::vector<dials::SunMoment> LineMoments(
    const LineName& line, const model::Model& model,
    std::optional<DayRange> days = std::nullopt);

struct FamilyFigures {
  LineFamily family;
  // The lines of a second face (SecondFace): the text that begins their
  // names ("second plane, "), empty for the first face.
  std::string face;
  int lines = 0;      // lines of the family in the list
  long measured = 0;  // marks compared with their drawn line
  long not_cast = 0;  // moments at which the sun casts no mark
  long beyond = 0;    // marks outside the extent of the list
  double largest_mm = 0;
  std::string worst_line;
  // The moment of the largest distance: day count of the model's year and
  // zone time, hours.
  int worst_day = 0;
  double worst_zone_time = 0;
};

struct VerifyReport {
  std::vector<FamilyFigures> families;  // in LineFamily order, present ones
  // Names of blocks that name no time or date, not checked.
  std::vector<std::string> unchecked;
  // Lines of which no simulated mark lies within the extent of the list.
  std::vector<std::string> without_marks;
  double largest_mm = 0;
};

// A second face of the instrument in the same list (the compressed dial's
// second plane): the blocks whose names begin with the text `prefix_text`
// (English or German) are its lines, checked with `simulate`.
struct SecondFace {
  dials::ShadowSimulator simulate = nullptr;
  std::optional<texts::TextId> prefix_text{};
};

// Compares every line of `blocks` with the marks of `simulate`.
//
// The marks of a line are compared with every block of that line (all its
// parts); the distance of a mark is the shortest distance to any segment
// of them. Analemma marks go the other way: each drawn mark is measured to
// the simulated figure-eight (the marks of every day joined in order).
// Skipped: moments at which the simulator casts no mark, and marks beyond
// the drawn piece: outside the extent of the list (the smallest rectangle
// holding every point of every block, which stands for the sheet where
// lines are cut; a side counts only where the extent is 1 mm across or
// more), or past an end of their line that lies on that border. A list
// of only some lines has their extent for its sheet: marks beyond it are
// not checked. With `days`, the lines are checked on those days only
// (ListDayRange). With `second`, the second face's lines are checked with
// its simulator and reported as families of their own (FamilyFigures::
// face), after the first face's; the extent is that of the whole list.
// Without it their blocks are not checked.
VerifyReport VerifyCoordinateList(const model::Model& model,
                                  const std::vector<ListBlock>& blocks,
                                  dials::ShadowSimulator simulate,
                                  std::optional<DayRange> days = std::nullopt,
                                  SecondFace second = {});

// The shadow simulator of the model's dial family, nullptr for a family
// without one.
dials::ShadowSimulator SimulatorFor(const model::Model& model);
// Its second face, if it has one (no simulator otherwise).
SecondFace SecondFaceFor(const model::Model& model);

// The construction's own coordinate list (as the save of coordinates
// writes it), UTF-8; written into `folder` and removed again. nullopt when
// the construction is refused or cannot be written (messages on `ui`).
std::optional<std::string> OwnCoordinateList(
    model::Model model, const std::filesystem::path& folder, platform::Ui& ui);

}  // namespace lumtar::app
