/*
 * Turns a requested size into a finished 8-bit painting of the room. ParseRoomSize reads the two
 * numbers from text, PhotographView works out which part of the room they show, and
 * PaintPhotograph checks them, paints the scene layer by layer onto one shared Raster and develops
 * it. The layers write to the same canvas, so the order of the calls decides what hides what.
 */
#include "tools/artgen/photograph.h"

#include <charconv>
#include <stdexcept>

#include "tools/artgen/armchair.h"
#include "tools/artgen/bloom.h"
#include "tools/artgen/cat.h"
#include "tools/artgen/develop.h"
#include "tools/artgen/fir_tree.h"
#include "tools/artgen/floor.h"
#include "tools/artgen/lamp_table.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/presents_under_tree.h"
#include "tools/artgen/scene_layout.h"
#include "tools/artgen/tree_decorations.h"
#include "tools/artgen/wall.h"
#include "tools/artgen/wall_picture.h"
#include "tools/artgen/window.h"

namespace artgen {

bool ParseRoomSize(const std::string& text, int* width, int* height) {
  const auto x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  const char* middle = text.data() + x;
  const char* end = text.data() + text.size();
  const auto w = std::from_chars(text.data(), middle, *width);
  const auto h = std::from_chars(middle + 1, end, *height);
  // Both pointer checks matter: from_chars stops quietly at the first character it can't use, so
  // "800x600px" is refused only because the second parse ends before the text does.
  return w.ec == std::errc() && w.ptr == middle && h.ec == std::errc() && h.ptr == end;
}

View PhotographView(int width, int height) {
  const float pixelsPerUnit = static_cast<float>(height) / static_cast<float>(layout::kHeight);
  const float unitsAcross = static_cast<float>(width) / pixelsPerUnit;
  // At 1920x1080 a unit covers 1.8 pixels, 1066.7 units fit across, and the left edge lands at
  // -133.3, left of the reference frame.
  return {pixelsPerUnit, 0.5f * (static_cast<float>(layout::kWidth) - unitsAcross)};
}

RgbImage PaintPhotograph(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxPhotographSide || height > kMaxPhotographSide ||
      static_cast<float>(width) > kWidestPhotographShape * static_cast<float>(height)) {
    throw std::invalid_argument("no room painting of that size");
  }
  Raster canvas(width, height, PhotographView(width, height));
  const FinerDetail detail(canvas.FinerOctaves());
  // Back to front, so nearer things cover farther ones.
  PaintWall(canvas);
  PaintWindow(canvas);
  PaintCurtains(canvas);
  PaintWallPicture(canvas);
  PaintFloor(canvas);
  PaintRug(canvas);
  PaintLampTable(canvas);
  PaintArmchair(canvas);
  PaintFirTree(canvas);
  DecorateTree(canvas);
  PaintPresentsUnderTree(canvas);
  PaintCat(canvas);
  AddBloom(canvas, 1.0f);
  return Develop(canvas, 1.5f);
}

}  // namespace artgen
