#pragma once
// One gift box: where it is, how it drifts and spins, how large it is drawn and which cell of the
// gift sheet it shows.
#include <cstdint>
#include <memory>

#include "platform/graphics/image.h"
#include "platform/support/object_list.h"

namespace glimmerfall {

class TSprite;
using SpriteList = std::unique_ptr<platform::ObjectList<TSprite>>;

// Every gift, oldest first; absent until the first Create. Tests reset it to start afresh.
extern SpriteList spriteList;

class TSprite {
 public:
  // Builds a sprite from its starting values and appends it to list (made on first use). The
  // colour and the column are drawn at random; the color and numframe arguments are accepted and
  // not used.
  static void Create(platform::graphics::ImageRef image, float x, float y, float vX, float vY,
                     float gravity, float scaleX, float scaleY, float angle, float rotation,
                     float alpha, float fade, int32_t color, float numframe,
                     SpriteList& list = spriteList);

  // Moves one tick and bounces off the edges of (0, 0)–(maxWidth, maxHeight), edges included.
  // steps below 1 move that fraction of a tick (a frame shorter than the 60 Hz design's); the
  // bounce rules are the same.
  void Update(int32_t maxWidth, int32_t maxHeight, float steps = 1.0f);
  // Draws the sprite's frame through the drawing layer, leaving its transform and alpha changed.
  void Draw(float imageScale) const;

  // The sheet frame shown: row color - 1, column trunc(numframe).
  int32_t Frame() const;

  platform::graphics::ImageRef image;
  float x = 0.0f;
  float y = 0.0f;
  float vX = 0.0f;
  float vY = 0.0f;
  float gravity = 0.0f;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  float angle = 0.0f;
  float rotation = 0.0f;
  float alpha = 0.0f;
  float fade = 0.0f;
  int32_t color = 0;
  float numframe = 0.0f;
};

}  // namespace glimmerfall
