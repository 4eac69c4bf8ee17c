#pragma once
// Where a planned command may change pixels, closer than its bounds: a turned picture covers a
// quad, whose bounding box holds up to twice its pixels. Restoring, repainting and presenting only
// the footprint leaves those corners alone.
#include <vector>

#include "platform/graphics/draw_plan.h"
#include "platform/graphics/pixel_rect.h"

namespace platform::graphics {

// Footprints are cut into bands of this many rows, at multiples of it across the surface, so that
// the footprints of different commands share their band edges. Eight rather than four: the
// footprints, their joins and the cover cost half as much, for some 14 % more pixels restored and
// presented at the scene's sizes, and the frame as a whole comes out a little cheaper.
constexpr int kFootprintBandRows = 8;

// Appends rectangles holding every pixel the command may change: for turned draws one per band of
// rows, as wide as the quad's rows there plus a pixel on either side; for everything else its
// bounds. Nothing for a command that changes nothing.
void AppendFootprint(const DrawPlan& plan, std::vector<PixelRect>& out);

// Appends the rectangles of two footprints (each in the order AppendFootprint gives), joining the
// pair in each band where both lie within that band and their columns overlap or touch: the banded
// cover of what is appended is that of both footprints, from about half the rectangles when a
// command moved a little.
void AppendJoinedFootprints(const PixelRect* first, const PixelRect* firstEnd,
                            const PixelRect* second, const PixelRect* secondEnd,
                            std::vector<PixelRect>& out);

}  // namespace platform::graphics
