#include "scene/sprite.h"

#include "platform/services.h"

namespace glimmerfall {

SpriteList spriteList;

namespace {
constexpr int32_t kSheetColumns = 15;
constexpr float kFrameStep = 0.0f;  // every sprite keeps its column for its whole life
constexpr float kFrameWrapAt = 15.0f;
}  // namespace

void TSprite::Create(platform::graphics::ImageRef image, float x, float y, float vX, float vY,
                     float gravity, float scaleX, float scaleY, float angle, float rotation,
                     float alpha, float fade, int32_t /*color*/, float /*numframe*/,
                     SpriteList& list) {
  auto sprite = std::make_shared<TSprite>();
  sprite->image = std::move(image);
  sprite->x = x;
  sprite->y = y;
  sprite->vX = vX;
  sprite->vY = vY;
  sprite->gravity = gravity;
  sprite->scaleX = scaleX;
  sprite->scaleY = scaleY;
  sprite->angle = angle;
  sprite->rotation = rotation;
  sprite->alpha = alpha;
  sprite->fade = fade;
  platform::Random& random = platform::TheServices().random;
  // The colour is drawn before the column: the order of the draws is part of the animation.
  sprite->color = static_cast<int32_t>(random.RealBetween(1.0, 7.0));
  sprite->numframe = static_cast<float>(random.RealBetween(1.0, 15.0));
  if (!list) {
    list = std::make_unique<platform::ObjectList<TSprite>>();
  }
  list->Append(std::move(sprite));
}

void TSprite::Update(int32_t maxWidth, int32_t maxHeight, float steps) {
  const float right = static_cast<float>(maxWidth);
  const float bottom = static_cast<float>(maxHeight);
  x += vX * steps;
  if (x > right) {
    x = right;
    vX = -vX;
  }
  if (x < 0.0f) {
    x = 0.0f;
    vX = -vX;
  }
  y += vY * steps;
  if (y > bottom) {
    y = bottom;
    vY = -vY;
  }
  if (y < 0.0f) {
    y = 0.0f;
    vY = -vY;
  }
  vY += gravity * steps;
  angle += rotation * steps;
  alpha -= fade * steps;
  numframe += kFrameStep * steps;
  if (numframe >= kFrameWrapAt) {
    numframe = 1.0f;
  }
}

int32_t TSprite::Frame() const {
  // In integers: a float sum would round up across a whole number (75 + 14.999999 gives 90).
  return (color - 1) * kSheetColumns + static_cast<int32_t>(numframe);
}

void TSprite::Draw(float imageScale) const {
  platform::graphics::DrawingLayer& drawing = platform::TheServices().drawing;
  drawing.SetTransform(angle, scaleX * imageScale, scaleY * imageScale);
  drawing.SetAlpha(alpha);
  drawing.DrawImage(image, x, y, Frame());
}

}  // namespace glimmerfall
