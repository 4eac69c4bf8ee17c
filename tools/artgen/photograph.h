#pragma once
// The room photograph: a fir tree by a curtained window at night, a cat on the rug, an armchair and
// a lamp, all in warm lamplight. The 800x600 painting is the reference; any other size shows the
// same room at the same proportions, painted at that size's density, with more of the room to the
// sides on wider screens and less on narrower ones.
#include <string>

#include "tools/artgen/raster.h"
#include "tools/artgen/rgb_image.h"

namespace artgen {

// The sizes a room painting may be asked for; from 4:3 to the widest screens the room reaches.
inline constexpr int kMaxPhotographSide = 8192;
inline constexpr float kWidestPhotographShape = 32.0f / 9.0f;

// What a canvas of width x height shows of the room: the room's full height, centred across.
View PhotographView(int width, int height);

// "WIDTHxHEIGHT" in whole numbers; false for anything else.
bool ParseRoomSize(const std::string& text, int* width, int* height);

// Throws std::invalid_argument for a size outside 1..kMaxPhotographSide or wider than the room.
RgbImage PaintPhotograph(int width = 800, int height = 600);

}  // namespace artgen
