#pragma once

#include "terrain/horizon_profile.h"

namespace lumtar::terrain {

// Sunrise and sunset over a real skyline: the zone times at which the sun's
// upper limb clears the profile's elevation at the sun's azimuth (rising)
// and last sinks below it (setting). The limb stands 16' above the centre,
// and refraction lifts it by Bennett's formula for the skyline's elevation
// E: R = cot(E + 7.31 / (E + 4.4)) arc minutes; over a level skyline at 0
// degrees this is the usual rise at 50' below the horizon. The day (zone
// time 0..24 h) is scanned every 2 minutes and each crossing refined by
// bisection to well below a second; the sun may hide and reappear between
// the first rise and the last set.
struct SkylineDay {
  bool rise_found = false;
  bool set_found = false;
  double rise = 0;  // zone time, hours
  double set = 0;
  bool up_at_midnight = false;  // above the skyline at 0 h
  bool never_up = false;        // behind the skyline all day
};

// `day`: day of the year (1 = 1 January) of `year`; latitude north
// positive, longitude and zone meridian west positive (degrees).
SkylineDay SkylineRiseSet(const HorizonProfile& profile, int year, int day,
                          double latitude, double longitude,
                          double zone_meridian);

// The sun's centre altitude (no refraction) at which its upper limb appears
// on a skyline of elevation `skyline_deg`.
double LimbOnSkylineAltitude(double skyline_deg);

}  // namespace lumtar::terrain
