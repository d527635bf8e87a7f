#pragma once

#include <optional>
#include <string>

#include "dials/kit/construction_io.h"
#include "dials/kit/pen_sink.h"
#include "dials/kit/shadow_simulator.h"
#include "dials/planar/planar_frame.h"
#include "model/model.h"
#include "output/plot_file.h"
#include "platform/canvas.h"
#include "platform/ui.h"
#include "texts/text_names.h"

namespace lumtar::dials {

// The compressed gnomonic dial ('c'): an equatorial-projection dial. An
// equatorial ring of radius R (GnomonHeight x Zoom, at least 5 mm) centred
// on the dial's origin O carries the hour points; a straight rod, leaning
// in the meridian plane at ConeAxisInclination above the northern horizon,
// is set each day on the date scale. The face (horizontal, vertical or
// inclined by ConePlane, WallDeclination, Inclination) receives the
// ring's hour points and the date scale projected along the rod: the
// rod's shadow then passes through the hour point of the moment. With the
// rod along the earth's axis the date scale shrinks to O and the hour
// points are those of the ordinary (gnomonic) dial of that face; any other
// rod compresses them along the meridian line (a vertical rod on a
// horizontal face gives the analemmatic dial). With the second plane
// (SecondPlaneEnabled) the same construction is drawn beside it for the
// vertical plane of WallDeclination2.
//
// Frame: mm from O on the face, x right, y up as seen from in front
// (north up on a horizontal face) — the planar dials' axes.

inline constexpr int kCompressedFineResolution = 25;
// The text that begins the names of the second plane's lines in the
// coordinate list ("second plane, ").
inline constexpr texts::TextId kCompressedSecondPlaneText =
    texts::kSecondPlanePrefix;
// The second face beside the first: a gap of this many multiples of the
// first ring's radius R between their extents, and the box of 2.6 R by
// 3.6 R (labels included) its drawing is kept within, so that with the foot
// of the first face where the construction window opens it (the middle of
// the width, two thirds down) both faces lie on the page.
inline constexpr double kCompressedSecondPlaneGap = 0.15;
inline constexpr double kCompressedSecondPlaneWidth = 2.6;
inline constexpr double kCompressedSecondPlaneHeight = 3.6;
// Room for the hour numbers and dates beyond the marks, mm.
inline constexpr double kCompressedLabelMargin = 8;

// The geometry of one face.
struct CompressedGeometry {
  bool valid = false;    // the rod does not lie in the face
  double radius_mm = 0;  // R
  double rod_deg = 0;    // inclination of the rod above the north horizon
  bool local = true;     // hour angles of the site's own meridian
  // Face and directions in (south, west, up).
  double normal[3], x_axis[3], y_axis[3], rod[3], pole[3], east[3], noon[3];
};

// The face of `model` (first plane), or the vertical plane of
// WallDeclination2 (second plane). The second plane's ring is the first
// one's, made smaller where its marks would not stay within the box of
// kCompressedSecondPlaneWidth x kCompressedSecondPlaneHeight first radii.
CompressedGeometry CompressedGeometryOf(const model::Model& model,
                                        bool second_plane = false);

// The hour angles (degrees, west positive) the reading ellipse of a face
// runs over: the drawn hours, half an hour beyond.
struct CompressedHourRange {
  double from_deg = 0;
  double to_deg = 0;
};
CompressedHourRange CompressedEllipseRange(const CompressedGeometry& g,
                                           const model::Model& model);

// The extent of a face's marks about its foot (mm, x right, y up): the
// reading ellipse and the date scale, with kCompressedLabelMargin around
// them for their labels.
struct CompressedExtent {
  double left = 0, bottom = 0, right = 0, top = 0;
};
CompressedExtent CompressedExtentOf(const CompressedGeometry& g,
                                    const model::Model& model);

// Closed forms of the face's marks: the hour point of hour angle `h_deg`
// (degrees, west positive) and the rod's foot on the date scale for the
// sun's declination. mm in the face's frame.
Point CompressedHourPoint(const CompressedGeometry& g, double h_deg);
Point CompressedRodFoot(const CompressedGeometry& g, double declination_deg);

// Traces the face's lines in mm (frame above): the reading ellipse, the
// apparent-time hour points as short ticks across it, the arcs of mean
// time the hour points run through over the year, the analemma marks of
// AnalemmaHour on its arc, and the date scale with its ticks. Line names
// carry `prefix` ("" on the first plane).
void TraceCompressedFace(const CompressedGeometry& g, const model::Model& model,
                         PenSink& mm_pen, const std::string& prefix);

// False, with the message, when the rod would lie in the face.
bool CompressedAllowed(const model::Model& model, platform::Ui& ui);

bool DrawCompressedDial(platform::Canvas& canvas, model::Model& model,
                        const DrawTarget& target, platform::Ui& ui);
bool PlotCompressedDial(output::PlotFile& plot, model::Model& model,
                        platform::Ui& ui, const PlotRequest& request);

// The rod's shadow for the real sun (3-D: the rod at its foot for the
// sun's declination, the projection of the ring along the rod onto the
// face): the point where the shadow crosses the reading ellipse on the
// side away from the sun. No mark with the sun down or behind the face.
SimulatedMark CompressedShadow(const model::Model& model, const SunMoment& sun);
// The same on the second plane, in the list's frame: the second face is
// drawn beside the first with its foot at CompressedSecondPlaneOrigin.
SimulatedMark CompressedShadowSecondPlane(const model::Model& model,
                                          const SunMoment& sun);

// The second plane's foot in the first one's frame (mm, y up): its extent
// to the right of the first face's, a gap of kCompressedSecondPlaneGap R
// between them, the two extents' middles at the same height.
Point CompressedSecondPlaneOrigin(const model::Model& model);

// The frame of the dial on a target: the planar frame of its face, with
// the foot O, where none was given or picked, moved as little as brings
// the marks of both faces and the room for their labels onto the sheet
// (centred where they are larger than it). `whole` (optional): false when
// marks still lie off the sheet, which the sheet and the coordinate list
// then say.
PlanarFrame CompressedFrameOf(const model::Model& model,
                              const FrameTarget& target, bool* whole = nullptr);

// Where the construction window opens with the foot on the screen target:
// (w / 2, 2h / 3) of the image, moved as little as brings the marks of
// both faces onto it (device units).
Point CompressedOpeningFoot(const model::Model& model,
                            const DrawTarget& target);

// Gnomon foot and placer on the screen or printer drawing.
Point CompressedGnomonFoot(const model::Model& model, const DrawTarget& target);
std::optional<Point> PlaceCompressedMark(const model::Model& model,
                                         const DrawTarget& target, Point mm);

// The dial's own map projection, for an outline drawn over it: the place
// at `longitude_deg` (west positive) and `latitude_deg` goes where the
// gnomonic map of a nodus at height R_earth / MapScale above the ring's
// polar axis puts it (the shadow when the sun stands in that place's
// zenith), compressed like the hour points. Meridians become the lines
// from O through the hour points. mm in the face's frame; no value for a
// place whose zenith the face does not see.
std::optional<Point> CompressedMapPoint(const model::Model& model,
                                        double longitude_deg,
                                        double latitude_deg);
// The same with the face's geometry (CompressedGeometryOf(model)) made
// once, for the many points of an outline.
std::optional<Point> CompressedMapPoint(const CompressedGeometry& g,
                                        const model::Model& model,
                                        double longitude_deg,
                                        double latitude_deg);

}  // namespace lumtar::dials
