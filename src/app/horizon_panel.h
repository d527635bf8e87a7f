#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dials/kit/construction_io.h"
#include "model/model.h"
#include "platform/ui.h"
#include "tables/month_tables.h"
#include "terrain/elevation_grid.h"
#include "terrain/horizon_profile.h"

namespace lumtar::app {

// The profile panel ("Calculation of a Horizon Profile"): its fields, the
// calculation from elevation grids, loading a profile file and the switch
// "Show horizon profile". The panel keeps the loaded or computed profile.
// The long steps (reading grids, the sweep) run as jobs that the face
// starts off its user-interface thread; a job reports to a recording Ui,
// whose messages the panel shows afterwards on the calling thread.
class HorizonPanel {
 public:
  HorizonPanel(model::Model& model, platform::Ui& ui);

  // Field texts: latitude and longitude of the centre (6 decimals, the
  // site's at start), pedestal (m), minimal (m) and maximal (km) distance.
  std::string latitude, longitude;
  std::string pedestal = "0", min_distance = "200", max_distance = "60";
  // "Earth curvature and refraction": on, far terrain stands lower by the
  // earth's curvature less standard refraction; off, the flat model.
  bool earth_curvature = true;
  // Puts the site's latitude and longitude into the fields.
  void FieldsFromSite();

  // Reads the fields (pedestal 0..300, minimal distance 100..500, maximal
  // 0..300, latitude +-90, longitude +-180); a refused value shows the
  // field reader's message and gives nullopt.
  std::optional<terrain::ProfileParameters> ReadFields();

  // A job gets a progress callback (fraction 0..1; false from it means
  // cancel); it keeps its messages for the panel to show afterwards.
  using Job = std::function<void(const terrain::ProfileProgress& progress)>;
  // Runs a job and returns false when the user cancelled it; `label` says
  // what the job does (the name of the grid file being read, or the
  // panel's title for the computation). The default runs it here, without
  // showing progress.
  using Runner = std::function<bool(const Job& job, const std::string& label)>;

  // "Start Calculation": reads the fields, asks for a grid, reads it, asks
  // for an adjacent grid for a side where the search area leaves it
  // ("Missing altitude data in the " side ".  Add missing data now?"),
  // computes the profile and offers it for saving. Reading a grid and the
  // computation each run as a job. A profile of another centre than the
  // site moves the site there, as loading one does. True when a new
  // profile was computed; a cancel (of any job) or a failure keeps the
  // previous profile.
  bool StartCalculation(const Runner& run = {});

  // "Load new profile": a profile file; a file for other coordinates than
  // the site's moves the site there (with the information message).
  bool LoadProfile();

  // The check box "Show horizon profile": switching it on without a
  // profile asks whether to load one. Returns the resulting state.
  bool SetShowProfile(bool on);
  bool show_profile() const { return show_profile_ && profile_.has_value(); }

  // Takes a profile kept from an earlier panel (and whether it was shown).
  void Restore(std::optional<terrain::HorizonProfile> profile, bool show) {
    profile_ = std::move(profile);
    show_profile_ = show && profile_.has_value();
  }

  const std::optional<terrain::HorizonProfile>& profile() const {
    return profile_;
  }
  // The ground height at the centre of the last calculation (m), for
  // "Altitude of Central Point: ".
  std::optional<double> central_altitude() const { return central_altitude_; }

 private:
  bool Run(const Runner& run, const Job& job, const std::string& label);
  // The site takes the profile's latitude and longitude (with the
  // information message) when they differ.
  void MoveSiteToProfile();
  enum class GridRead { kRead, kNone, kCancelled };
  GridRead ReadGrid(const Runner& run,
                    std::optional<terrain::ElevationGrid>& grid);

  model::Model& model_;
  platform::Ui& ui_;
  std::optional<terrain::HorizonProfile> profile_;
  std::optional<double> central_altitude_;
  bool show_profile_ = false;
};

// Sunrise and sunset over `profile` at the model's site, for the month and
// half-year tables and the calculator. The profile is copied into the
// source; the site is read from `model` at each call (the calculator's
// fields may change it), so the model must outlive the source.
tables::SunRiseSetSource SkylineSource(const terrain::HorizonProfile& profile,
                                       const model::Model& model);

// Whether `profile` was computed for the model's site (within
// terrain::kProfileSiteTolerance); the site may have changed since the
// profile was loaded, in the site dialog or the calculator's fields.
bool ProfileFitsSite(const terrain::HorizonProfile& profile,
                     const model::Model& model);

// nullopt while `profile` belongs to the model's site; else the message
// naming both places and saying that the skyline is left out.
std::optional<std::string> ProfileSiteRefusal(
    const terrain::HorizonProfile& profile, const model::Model& model);

// SkylineSource for the site as it is now: when the profile belongs to
// another site, an empty source (rise and set over the plain horizon) and
// `ui` says so. Called each time a table or a result is computed.
tables::SunRiseSetSource SkylineAtSite(const terrain::HorizonProfile& profile,
                                       const model::Model& model,
                                       platform::Ui& ui);

// The profile as the dials draw it: its 720 points from north through
// south back to north, closed by the first point again at azimuth 180.
std::vector<dials::SkylinePoint> DialSkyline(
    const terrain::HorizonProfile& profile);

}  // namespace lumtar::app
