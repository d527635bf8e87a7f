#pragma once

#include "dials/planar/planar_geometry.h"
#include "model/model.h"
#include "outlines/overlay.h"
#include "outlines/projection.h"
#include "output/plot_file.h"
#include "platform/canvas.h"

namespace lumtar::dials {

// The world outline over a planar dial: each place where the shadow of the
// nodus falls when the sun stands in that place's zenith, on the dial's
// own face and in its own frame (the gnomonic projection about the point
// of the globe the face looks at). On umbrella dials the nodus is the
// centre of the disk, at the tip of its rod.

// The face of the dial of `setup` as the outline projection takes it: the
// site, the true plane ('h' horizontal, 'v' a wall of declination D, 'i'
// the plane of inclination i and declination D; the inclined umbrella
// dial's rod plumb), the gnomon and the foot O in the setup's device units.
outlines::DialPlane PlanarOutlinePlane(const PlanarSetup& setup);

// Draws the borders (ColorTable[11]) and then the coastlines
// (ColorTable[10]) of `overlay` on the screen or printer drawing of
// `setup`, cut at its clip rectangle, in the palette's line width.
void DrawPlanarOutlines(platform::Canvas& canvas, const model::Model& model,
                        const PlanarSetup& setup,
                        const outlines::OutlineOverlay& overlay);

// Writes the coastlines (pen 11) and then the borders (pen 12) of
// `overlay` into the planar plot of `setup` (traced y down from the top of
// the plot frame, `frame_height` units high), cut at the setup's clip
// rectangle. Leaves pen 4 selected, as the frame header does. Writes
// nothing for an empty overlay.
void WritePlanarOutlines(output::PlotFile& plot, const PlanarSetup& setup,
                         const outlines::OutlineOverlay& overlay,
                         double frame_height);

}  // namespace lumtar::dials
