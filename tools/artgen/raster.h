#pragma once
// A floating-point canvas in linear light: the photograph is painted, lit and blurred here before
// it is developed into 8-bit pixels. Everything is painted in room units (the 800x600 reference
// frame); the canvas's view says how many pixels a unit covers and which part of the room it shows.
#include <cstddef>
#include <vector>

#include "tools/artgen/colour.h"
#include "tools/artgen/geometry.h"

namespace artgen {

// Room rows and columns to visit, in whole room units, ends excluded.
struct PixelBounds {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

struct View {
  float pixelsPerUnit = 1.0f;
  float leftUnit = 0.0f;  // the room's x at the canvas's left edge
};

class Raster {
 public:
  Raster(int width, int height, View view = {}, Colour fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  const View& GetView() const { return view_; }

  Colour& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Colour& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // The centre of pixel (x, y) in room units.
  Vec2 RoomPoint(int x, int y) const {
    return {(static_cast<float>(x) + 0.5f) * unitsPerPixel_ + view_.leftUnit,
            (static_cast<float>(y) + 0.5f) * unitsPerPixel_};
  }
  // The pixels whose centres may lie in the room rectangle, clipped to the canvas.
  PixelBounds PixelsOf(PixelBounds room) const;
  // The whole canvas in room units, rounded outwards.
  PixelBounds RoomBounds() const;
  // An edge softness given in room units at the reference size, whose one-pixel anti-aliasing
  // part stays one pixel wide at any density: edges sharpen, deliberate blur keeps its width.
  float EdgeWidth(float referenceWidth) const { return referenceWidth - 1.0f + unitsPerPixel_; }
  // How many octaves finer than at the reference size a texture can show at this density.
  int FinerOctaves() const;
  // A length in reference pixels (a blur radius) at this density.
  int Pixels(int referencePixels) const;

  // Paints `colour` over the pixel with the given opacity (0..1).
  void Blend(int x, int y, Colour colour, float opacity);

 private:
  int width_;
  int height_;
  View view_;
  float unitsPerPixel_;
  std::vector<Colour> pixels_;
};

}  // namespace artgen
