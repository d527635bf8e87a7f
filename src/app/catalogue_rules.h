#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/ui.h"

namespace lumtar::app {

// Rules of the dial catalogue that several dialogs and the constructions
// share.

// The entries the kind list offers: all fourteen in expert mode, without
// the compressed and mean-time dials otherwise.
std::vector<int> VisibleKindEntries(bool expert_mode);

// Chooses list entry `entry` (0..13): sets DialKind and UmbrellaFlag
// (entry 3 takes the plane from `umbrella_plane`, 0..2), sets Inclination
// to 90 for the vertical dial, forces the altitude and cylinder variants
// to 0 outside expert mode, and updates the colour-role block.
void SelectKindEntry(model::Model& model, int entry, int umbrella_plane);

// Outside expert mode a stored compressed or mean-time kind becomes the
// horizontal dial, a stored hat or radial-gnomon cylinder dial the
// shepherd's dial (cylinder variant 0) and a stored Habermel dial the
// quadrant (altitude variant 0). Returns true when it changed the kind or
// a variant.
bool ApplyExpertModeToKind(model::Model& model);

// The cylinder variant a construction builds: the stored one in expert
// mode; outside it always the shepherd's dial (0), since the hat and the
// radial-gnomon dials are expert-only, however the variant was stored (a
// settings file, a command line's --set).
int CylinderVariantInUse(const model::Model& model);

// The model's selectors with the cylinder variant in use, for what the
// pages show.
model::DialSelectors SelectorsInUse(const model::Model& model);

// The stored declination-line mode of a list index (index 4 is stored as
// "2").
char DateLineModeOfListIndex(int index);

// The four options that the Sawyer time mode (0..3) sets.
void SetSawyerTimeMode(model::Model& model, int mode);

// The Habermel dial: diameter D from gnomon h and back (variant 1 or 2).
double HabermelDiameterFromGnomon(double gnomon, int variant, double latitude,
                                  double obliquity);
double HabermelGnomonFromDiameter(double diameter, int variant, double latitude,
                                  double obliquity);

// Keeps the Habermel dial's gnomon and diameter in step, where the model
// builds a Habermel dial and a diameter belongs to a gnomon at its site
// (dials::HabermelDiameterOfGnomon). The gnomon wins: it sets the scale of
// every line, the arm and the date scale, so the lines stay where the
// gnomon puts them and the diameter follows, as on the parameter page. A
// gnomon whose diameter would pass 200 mm is shortened to the longest one
// (to 0.1 mm, as files keep it) whose disc has at most 200 mm
// (kGnomonTooLong: say the page's warning); one whose diameter would stay
// below 30 mm is lengthened likewise to a disc of at least 30 mm.
enum class HabermelStep {
  kInStep,
  kDiameterFollowed,
  kGnomonTooLong,
  kGnomonTooShort
};
HabermelStep BringHabermelInStep(model::Model& model);

// The gnomon that belongs to the model's diameter (to 0.1 mm, as files
// keep it; BringHabermelInStep then sets the diameter of that gnomon),
// where the model builds a Habermel dial and one belongs to it; false
// otherwise (the gnomon is left alone). For a caller who gives the
// diameter. A gnomon beyond the gnomon's range (a large disc far north:
// 128 mm for 200 mm at 60 N) becomes the range's end, and the message of
// HabermelGnomonAtItsEndText goes to `said` where one is given.
bool HabermelGnomonFollowsDiameter(model::Model& model,
                                   std::string* said = nullptr);

// "The gnomon of a 200.0 mm disc would be 127.6 mm long; the longest is
// 100 mm, and its disc 157.3 mm." (or the shortest), in the model's
// language, for the diameter asked, the gnomon it needs and the model's
// gnomon and diameter.
std::string HabermelGnomonAtItsEndText(const model::Model& model,
                                       double asked_mm, double needed_mm);

// The warning of a gnomon too long for the largest disc, two lines.
std::string HabermelGnomonTooLongText(texts::Language language);

// The cylinder dial's longest shadow for gnomon g: g tan(90 - |phi| + eps),
// to the nearest whole millimetre (only meaningful for |phi| > 23.46).
int MaxShadowLengthOf(int gnomon, double latitude, double obliquity);

}  // namespace lumtar::app
