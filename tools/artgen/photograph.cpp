/*
 * Paints the whole room on one floating-point canvas by running the scene painters in depth order,
 * then adds bloom and develops the result into 8-bit pixels.
 */
#include "tools/artgen/photograph.h"

#include "tools/artgen/armchair.h"
#include "tools/artgen/bloom.h"
#include "tools/artgen/cat.h"
#include "tools/artgen/develop.h"
#include "tools/artgen/fir_tree.h"
#include "tools/artgen/floor.h"
#include "tools/artgen/lamp_table.h"
#include "tools/artgen/presents_under_tree.h"
#include "tools/artgen/scene_layout.h"
#include "tools/artgen/tree_decorations.h"
#include "tools/artgen/wall.h"
#include "tools/artgen/wall_picture.h"
#include "tools/artgen/window.h"

namespace artgen {

RgbImage PaintPhotograph() {
  Raster canvas(layout::kWidth, layout::kHeight);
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
  // Bloom needs the finished scene, so it follows the last painter, and it must run before Develop
  // turns the canvas into an RgbImage.
  AddBloom(canvas, 1.0f);
  return Develop(canvas, 1.5f);
}

}  // namespace artgen
