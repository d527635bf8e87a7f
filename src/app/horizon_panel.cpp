/*
 * Drives the horizon-profile panel: its text fields are parsed into profile parameters, one or two
 * elevation grids are read, and the profile is computed, kept and offered for saving. The
 * profile's coordinates then become the model's site. Slow steps run as jobs through a
 * caller-supplied Runner. A job sends its messages to a recording ScriptedUi, and the panel
 * replays them on its own Ui once the job returns. The free functions at the end turn a kept
 * profile into a sunrise and sunset source for the tables and into the dials' skyline. They refuse
 * a profile whose coordinates no longer match the site.
 */
#include "app/horizon_panel.h"

#include <cmath>
#include <filesystem>

#include "astro/calendar.h"
#include "astro/field_readers.h"
#include "astro/format.h"
#include "platform/scripted_ui.h"
#include "terrain/elevation_grid.h"
#include "terrain/profile_file.h"
#include "terrain/profile_site.h"
#include "terrain/skyline_rise_set.h"
#include "terrain/terrain_texts.h"
#include "texts/text_table.h"

namespace lumtar::app {
namespace {

// Replays the messages a job recorded, in order, on the caller's Ui.
void Replay(const platform::ScriptedUi& recorded, platform::Ui& ui) {
  // The answers the live Ui gives to these replayed messages are discarded.
  for (const auto& m : recorded.shown) ui.Message(m.caption, m.text, m.buttons);
}

}  // namespace

HorizonPanel::HorizonPanel(model::Model& model, platform::Ui& ui)
    : model_(model), ui_(ui) {
  // The latitude and longitude fields start from the site; the other fields keep their member
  // defaults.
  FieldsFromSite();
}

namespace {
// x with 6 decimals, no leading blanks.
std::string SixDecimals(double x) {
  // Width 12 with the leading blanks removed gives the number with six decimals and nothing before
  // it, e.g. 48.5 becomes 48.500000.
  std::string s = astro::FormatFixed(12, 6, x);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}
}  // namespace

void HorizonPanel::FieldsFromSite() {
  latitude = SixDecimals(model_.parameters.Latitude);
  longitude = SixDecimals(model_.parameters.Longitude);
}

std::optional<terrain::ProfileParameters> HorizonPanel::ReadFields() {
  const texts::Language lang = model_.Language;
  terrain::ProfileParameters p;
  // Each reader returns nullopt on refusal after showing its message. ReadFields stops at the
  // first refused field, so later fields are not checked and only one message appears.
  const auto real = [&](const std::string& text, double stored,
                        texts::TextId name_id,
                        double limit) -> std::optional<double> {
    const auto r =
        astro::ReadRealField(text, stored, texts::TextById(name_id, lang),
                             {-limit, limit}, ui_, lang);
    if (r.failed) return std::nullopt;
    return r.value;
  };
  const auto whole = [&](const std::string& text, int min, int max,
                         texts::TextId name_id,
                         int stored) -> std::optional<int> {
    const auto r = astro::ReadIntField(
        text, {min, max}, texts::TextById(name_id, lang), stored, ui_, lang);
    if (r.failed) return std::nullopt;
    return r.value;
  };
  // Latitude and longitude fall back on the site's stored values. The pedestal and the distances
  // fall back on the fixed values 0, 200 and 60, the same as the field defaults.
  const auto lat =
      real(latitude, model_.parameters.Latitude, texts::kLatitudeLabel, 90);
  if (!lat) return std::nullopt;
  const auto lon =
      real(longitude, model_.parameters.Longitude, texts::kLongitudeLabel, 180);
  if (!lon) return std::nullopt;
  const auto ped = whole(pedestal, 0, 300, texts::kPedestalLabel, 0);
  if (!ped) return std::nullopt;
  const auto dmin =
      whole(min_distance, 100, 500, texts::kMinDistanceLabel, 200);
  if (!dmin) return std::nullopt;
  const auto dmax = whole(max_distance, 0, 300, texts::kMaxDistanceLabel, 60);
  if (!dmax) return std::nullopt;
  p.latitude = *lat;
  p.longitude = *lon;
  p.pedestal_m = *ped;
  // The minimal distance is raised to terrain::kMinDistanceFloor and written back into the field,
  // so the field shows the value actually used.
  p.min_distance_m = std::max(*dmin, terrain::kMinDistanceFloor);
  p.max_distance_km = *dmax;
  p.earth = earth_curvature ? terrain::EarthModel::kRefracted
                            : terrain::EarthModel::kFlat;
  min_distance = std::to_string(p.min_distance_m);
  return p;
}

bool HorizonPanel::Run(const Runner& run, const Job& job,
                       const std::string& label) {
  // Without a runner the job runs here with a progress callback that never cancels, so it always
  // counts as done.
  if (run) return run(job, label);
  job([](double) { return true; });
  return true;
}

HorizonPanel::GridRead HorizonPanel::ReadGrid(
    const Runner& run, std::optional<terrain::ElevationGrid>& grid) {
  const texts::Language lang = model_.Language;
  const auto file =
      ui_.ChooseOpenFile(texts::RawText(texts::kLoadSrtmTable, lang),
                         texts::RawText(texts::kSrtmFileFilter, lang));
  if (!file) return GridRead::kNone;
  // The job reports to a fresh recording Ui rather than ui_. Its messages are replayed after the
  // job returns, even when it was cancelled.
  platform::ScriptedUi recorded;
  const bool done = Run(
      run,
      [&](const terrain::ProfileProgress& progress) {
        grid = terrain::ReadElevationGrid(*file, recorded, lang, progress);
      },
      std::filesystem::path(*file).filename().string());
  Replay(recorded, ui_);
  if (!done) {
    // A cancelled read discards any grid the job produced, so the caller sees kCancelled with an
    // empty grid.
    grid.reset();
    return GridRead::kCancelled;
  }
  // kNone covers both a cancelled file dialog and a grid the reader refused.
  return grid ? GridRead::kRead : GridRead::kNone;
}

bool HorizonPanel::StartCalculation(const Runner& run) {
  const texts::Language lang = model_.Language;
  const auto parameters = ReadFields();
  // The fields are read before any file dialog, so a bad field stops the calculation before a grid
  // is chosen.
  if (!parameters) return false;
  std::optional<terrain::ElevationGrid> grid;
  if (ReadGrid(run, grid) != GridRead::kRead) return false;

  // One adjacent grid, for the first side the user wants filled.
  const terrain::MissingSides missing =
      terrain::FindMissingSides(*grid, *parameters);
  // Sides are asked in the order north, south, east, west. At most one adjacent grid is read, for
  // the first side the user accepts.
  const std::pair<bool, texts::TextId> sides[] = {
      {missing.north, texts::kGridSideNorth},
      {missing.south, texts::kGridSideSouth},
      {missing.east, texts::kGridSideEast},
      {missing.west, texts::kGridSideWest}};
  for (const auto& [is_missing, side] : sides) {
    if (!is_missing) continue;
    const std::string question =
        std::string(texts::RawText(texts::kMissingAltitudeData, lang)) +
        terrain::SideName(side, lang) +
        std::string(texts::RawText(texts::kAddMissingDataQuestion, lang));
    if (ui_.Message(platform::Caption::kQuestion, question,
                    platform::Buttons::kYesNo) != platform::Answer::kYes)
      continue;
    std::optional<terrain::ElevationGrid> second;
    const GridRead read = ReadGrid(run, second);
    // Cancelling the second read ends the calculation. A second grid that cannot be read means the
    // computation uses the first grid alone.
    if (read == GridRead::kCancelled) return false;
    if (read == GridRead::kNone) break;
    auto joined = terrain::JoinGrids(*grid, *second, ui_, lang);
    // When JoinGrids gives nothing, the calculation goes on with the first grid only.
    if (joined) grid = std::move(joined);
    break;
  }

  std::optional<terrain::ProfileComputation> result;
  platform::ScriptedUi recorded;
  const bool done = Run(
      run,
      [&](const terrain::ProfileProgress& progress) {
        result = terrain::ComputeHorizonProfile(*grid, *parameters, recorded,
                                                lang, progress);
      },
      std::string(texts::RawText(texts::kHorizonPanelTitle, lang)));
  Replay(recorded, ui_);
  // A cancelled job, a missing result or a result flagged cancelled keeps the previous profile and
  // central altitude.
  if (!done || !result || result->cancelled) return false;

  // The profile and altitude are replaced before the site moves and before the save dialog, so
  // declining to save still keeps the new profile.
  profile_ = result->profile;
  central_altitude_ = result->profile.ground_elevation_m;
  MoveSiteToProfile();
  const auto target = ui_.ChooseSaveFile(
      texts::RawText(texts::kSaveHorizonProfile, lang),
      texts::RawText(texts::kHorizonProfileSaveFilter, lang), "horizon.ele");
  // The write's outcome does not change the return value; the calculation counts as done either
  // way.
  if (target) terrain::WriteProfileFile(*target, *profile_, ui_, lang);
  return true;
}

bool HorizonPanel::LoadProfile() {
  const texts::Language lang = model_.Language;
  const auto file =
      ui_.ChooseOpenFile(texts::RawText(texts::kLoadHorizonProfile, lang),
                         texts::RawText(texts::kHorizonProfileFilter, lang));
  if (!file) return false;
  auto loaded =
      terrain::ReadProfileFile(*file, ui_, lang, terrain::MissingProfile::kAsk);
  if (!loaded) return false;
  profile_ = std::move(*loaded);
  MoveSiteToProfile();
  return true;
}

void HorizonPanel::MoveSiteToProfile() {
  model::DialParameters& site = model_.parameters;
  // A difference of more than 1e-9 degrees in either coordinate moves the site and refreshes the
  // fields; otherwise nothing changes and nothing is shown.
  if (std::abs(profile_->latitude - site.Latitude) > 1e-9 ||
      std::abs(profile_->longitude - site.Longitude) > 1e-9) {
    ui_.Message(platform::Caption::kInformation,
                texts::RawText(texts::kLatLonChanged, model_.Language));
    site.Latitude = profile_->latitude;
    site.Longitude = profile_->longitude;
    FieldsFromSite();
  }
}

bool HorizonPanel::SetShowProfile(bool on) {
  // Only switching on without a profile asks. A No, or a load that fails, leaves the box off.
  if (on && !profile_) {
    const texts::Language lang = model_.Language;
    const std::string question =
        std::string(texts::RawText(texts::kNoProfile, lang)) + "\n" +
        std::string(texts::RawText(texts::kLoadProfileQuestion, lang));
    if (ui_.Message(platform::Caption::kQuestion, question,
                    platform::Buttons::kYesNo) == platform::Answer::kYes)
      LoadProfile();
  }
  // The box ends up on only when a profile exists after the optional load.
  show_profile_ = on && profile_.has_value();
  return show_profile_;
}

tables::SunRiseSetSource SkylineSource(const terrain::HorizonProfile& profile,
                                       const model::Model& model) {
  // The day and month are turned into a day of year for the given year before the skyline is
  // searched.
  return [profile, &model](int day, int month, int year) {
    const model::DialParameters& site = model.parameters;
    const terrain::SkylineDay d = terrain::SkylineRiseSet(
        profile, year, astro::DayOfYear(year, month, day), site.Latitude,
        site.Longitude, site.ZoneMeridian);
    tables::SkylineTimes times;
    if (d.rise_found) times.rise = d.rise;
    if (d.set_found) times.set = d.set;
    // up_all_day is set only when neither crossing was found and the sun is up at midnight. With
    // no crossing and the sun down at midnight, the times stay empty.
    times.up_all_day = !d.rise_found && !d.set_found && d.up_at_midnight;
    return times;
  };
}

bool ProfileFitsSite(const terrain::HorizonProfile& profile,
                     const model::Model& model) {
  return terrain::ProfileIsOfSite(profile, model.parameters.Latitude,
                                  model.parameters.Longitude);
}

std::optional<std::string> ProfileSiteRefusal(
    const terrain::HorizonProfile& profile, const model::Model& model) {
  if (ProfileFitsSite(profile, model)) return std::nullopt;
  // The message names the profile's place first, then the site's.
  return terrain::FillIn(
      texts::RawText(texts::kProfileOfAnotherSite, model.Language),
      {terrain::ProfilePlace(profile.latitude, profile.longitude),
       terrain::ProfilePlace(model.parameters.Latitude,
                             model.parameters.Longitude)});
}

tables::SunRiseSetSource SkylineAtSite(const terrain::HorizonProfile& profile,
                                       const model::Model& model,
                                       platform::Ui& ui) {
  const std::optional<std::string> why = ProfileSiteRefusal(profile, model);
  // A matching profile gives the skyline source with no message; otherwise the refusal is shown
  // and an empty source is returned.
  if (!why) return SkylineSource(profile, model);
  ui.Message(platform::Caption::kInformation, *why);
  return {};
}

std::vector<dials::SkylinePoint> DialSkyline(
    const terrain::HorizonProfile& profile) {
  std::vector<dials::SkylinePoint> points;
  // One extra slot is reserved for the closing point.
  points.reserve(profile.entries.size() + 1);
  for (const terrain::ProfileEntry& e : profile.entries)
    points.push_back({e.azimuth_deg, e.elevation_deg});
  // The closing point repeats the first entry's elevation at azimuth 180. It reads entries[0], so
  // the profile needs at least one entry.
  points.push_back({180.0, profile.entries[0].elevation_deg});
  return points;
}

}  // namespace lumtar::app
