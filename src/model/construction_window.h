#pragma once

#include <array>
#include <cstdint>

namespace lumtar::model {

// A position on the construction window's image, in its pixels.
struct ImagePoint {
  int x = 0;
  int y = 0;
};

// The state of the construction window that the dial constructions read
// and write: zoom, display scale, grid, the picked positions and the
// hour-line angle table of the plain planar dials. None of it is stored in
// the settings file; the member initialisers are the values of a freshly
// opened window.
struct ConstructionWindow {
  double Zoom = 1.0;             // kept within 1/64..64
  bool PrintLikeScreen = false;  // 1 mm = image width / 280 (else / 420)
  bool DrawGrid = false;
  // The image the picked positions refer to; 0 x 0 while there is none
  // (the command-line tool), and then the kinds' own placement rules hold.
  int ImageWidth = 0;
  int ImageHeight = 0;
  bool OriginPicked = false;  // OriginPoint was set by a click
  ImagePoint OriginPoint;     // the gnomon foot
  bool LabelBoxPicked = false;
  ImagePoint LabelBoxPoint;  // top-left corner of the text box
  bool LargeLabels = false;  // the title in 16 points instead of 12
  bool SmallLegend = false;  // the legend in 7 points on small screens
  // Date lines of the days whose length is a whole number of hours; a line
  // option of the planar dials that the settings file does not keep.
  bool ShowSunshineLines = false;
  // Cylinder dials: date lines only for the solstices and the equinox
  // (else the seven zodiac lines); a line option the settings file does
  // not keep.
  bool ThreeDateLines = false;
  // Sawyer and Peaucellier page: the date lines of the Sawyer decliner,
  // 0 at the zodiac signs, 1 the 6th and 21st, 2 the 1st, 11th and 21st
  // of each month; a line option the settings file does not keep.
  std::uint8_t SawyerDateLines = 0;
  // The hat dial's circumference was cut to 300 mm and the user was told
  // so; the message is shown once per run.
  bool HatAxisCutShown = false;
  // The hat dial was taller than its page and the user was told so, with
  // the longest gnomon that fits; the message is shown once per run.
  bool HatTooTallShown = false;
  // The hour-line table of the plain planar dials: [hour][step] degrees,
  // 500 for "no line"; and the first and last hour angle of sunshine on
  // the plane. Recomputed before every planar draw, print and plot.
  std::array<std::array<double, 6>, 25> HourLineAngles = [] {
    std::array<std::array<double, 6>, 25> a{};
    for (auto& row : a) row.fill(500.0);
    return a;
  }();
  std::array<double, 2> HourAngleLimits{0, 0};
};

}  // namespace lumtar::model
