#include "scene/scene.h"

#include <algorithm>

#include "gfx/artwork.h"
#include "platform/services.h"
#include "scene/sprite.h"

namespace glimmerfall {

namespace {
// Gift speeds and sizes are tuned for this surface and scaled per axis to the real one.
constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;
constexpr float kPhotoWidth = 800.0f;
constexpr float kPhotoHeight = 600.0f;
constexpr int kCellSize = 36;
constexpr int kSheetCells = 105;
constexpr double kMaxSpeed = 4.0;
constexpr float kMostStepsAtOnce = 3600.0f;

// How many denser paintings than its cells the gift sheet needs for gifts drawn at these scales:
// the sheet is painted at 1, 2 and 4 times its cells' size.
int SheetDenserLevelsFor(float largestScale) {
  return largestScale <= 1.0f ? 0 : largestScale <= 2.0f ? 1 : 2;
}
}  // namespace

// Only names the two images; loading waits for Initialise, when the drawing layer is needed
// anyway.
Scene::Scene()
    : image1(platform::EmbeddedLocator(gfx::kPhotographEntry)),
      imagePath(platform::EmbeddedLocator(gfx::kGiftSheetEntry)) {}

void Scene::Initialise(int32_t number) {
  using namespace platform::graphics;
  platform::Services& services = platform::TheServices();
  DrawingLayer& drawing = services.drawing;
  drawing.SetAutoMidHandle(true);
  // The detour through alpha makes every Initialise apply mask blending in full anew.
  drawing.SetBlend(BlendMode::kAlpha);
  drawing.SetBlend(BlendMode::kMask);
  drawing.SetMaskColor(255, 0, 255);
  drawing.SetClearColor(0, 0, 0);
  const float scaleX = static_cast<float>(screenWidth) / kDesignWidth;
  const float scaleY = static_cast<float>(screenHeight) / kDesignHeight;
  // Gifts drawn larger than a cell want the sheet's denser paintings (up to 70 ms to load). A
  // run covering a screen takes them after its first seconds, as it does the room, so its first
  // frames cost what they always did; today's sheet serves until then.
  const int denserLevels = SheetDenserLevelsFor(std::max(scaleX, scaleY) * imageScale);
  const int sheetDensity = 1 << denserLevels;
  const bool later = paintsRoomForSurface;
  if (!image) {
    image = LoadSheet(later ? 1 : sheetDensity);
    if (!image) {
      return;
    }
  }
  if (image->DenserLevels() < denserLevels) {
    if (later) {
      denserSheet_ = sheetDensity;
      denserSheetAskedMs_ = services.backend->Milliseconds();
    } else if (ImageRef sheet = LoadSheet(sheetDensity)) {
      // A sheet held from a smaller surface is loaded again with the paintings this one needs.
      image = std::move(sheet);
    }
  }
  if (!imageback) {
    imageback = drawing.LoadImage(image1, kFilteredImage | kMipMappedImage);
    if (!imageback) {
      return;
    }
    stockPhotograph_ = imageback;
  }
  FollowSurfaceSize();
  const int32_t count = std::min(number, kMaxGifts - HeldGifts());
  SpriteList& gifts = Gifts();
  platform::Random& random = services.random;
  for (int32_t i = 0; i < count; ++i) {
    // One statement per draw: the order of the random draws is part of the animation.
    const float x = static_cast<float>(random.IntBetween(0, screenWidth));
    const float y = static_cast<float>(random.IntBetween(0, screenHeight));
    const float vX = static_cast<float>(random.RealBetween(-kMaxSpeed, kMaxSpeed)) * scaleX;
    const float vY = static_cast<float>(random.RealBetween(-kMaxSpeed, kMaxSpeed)) * scaleY;
    const float angle = static_cast<float>(random.IntBetween(0, 359));
    const float rotation = static_cast<float>(random.RealBetween(-kMaxSpeed, kMaxSpeed));
    TSprite::Create(image, x, y, vX, vY, 0.0f, scaleX, scaleY, angle, rotation, 1.0f, 0.0f, 1, 1.0f,
                    gifts);
  }
}

int32_t Scene::HeldGifts() const {
  const SpriteList& gifts = Gifts();
  return gifts ? static_cast<int32_t>(gifts->Count()) : 0;
}

std::unique_ptr<Scene> Scene::Sibling() const {
  auto sibling = std::make_unique<Scene>();
  sibling->image1 = image1;
  sibling->imagePath = imagePath;
  sibling->imageScale = imageScale;
  sibling->imageNumber = imageNumber;
  sibling->x_tile = x_tile;
  sibling->image = image;
  sibling->imageback = stockPhotograph_ ? stockPhotograph_ : imageback;
  sibling->stockPhotograph_ = stockPhotograph_;
  sibling->paintsRoomForSurface = paintsRoomForSurface;
  sibling->ownsGifts_ = true;
  return sibling;
}

// Changes the list only; imageNumber keeps its value.
void Scene::AdjustImageNumber(int32_t number) {
  if (number == 0) {
    return;
  }
  if (number > 0) {
    Initialise(number);
    return;
  }
  // Widened so that the most negative count cannot overflow; removing from an empty list is a
  // no-op.
  SpriteList& gifts = Gifts();
  for (int64_t removed = 0; removed < -int64_t{number} && gifts && !gifts->Empty(); ++removed) {
    gifts->RemoveLast();
  }
}

void Scene::Update(float steps) {
  const SpriteList& gifts = Gifts();
  if (!gifts || !(steps > 0.0f)) {
    return;
  }
  // At most a minute of motion in one call: a frame is never held up for long.
  const float bounded = std::min(steps, kMostStepsAtOnce);
  const auto wholeSteps = static_cast<int32_t>(bounded);
  const float fraction = bounded - static_cast<float>(wholeSteps);
  for (const auto& sprite : *gifts) {
    for (int32_t step = 0; step < wholeSteps; ++step) {
      sprite->Update(screenWidth, screenHeight);
    }
    if (fraction > 0.0f) {
      sprite->Update(screenWidth, screenHeight, fraction);
    }
  }
}

void Scene::FollowSurfaceSize() {
  const bool painted = paintedWidth_ == screenWidth && paintedHeight_ == screenHeight;
  const bool coming = roomPainting_ && roomPainting_->Width() == screenWidth &&
                      roomPainting_->Height() == screenHeight;
  if (!paintsRoomForSurface || !stockPhotograph_ || painted || coming) {
    return;
  }
  imageback = stockPhotograph_;
  paintedWidth_ = paintedHeight_ = 0;
  platform::Backend& backend = *platform::TheServices().backend;
  roomPainting_ = RoomPainting::For(screenWidth, screenHeight, backend.ExecutablePath(),
                                    backend.Milliseconds());
}

platform::graphics::ImageRef Scene::LoadSheet(int density) const {
  using namespace platform::graphics;
  return platform::TheServices().drawing.LoadAnimImage(
      imagePath, kCellSize, kCellSize, 0, kSheetCells,
      kMaskedImage | kFilteredImage | kMipMappedImage, density);
}

void Scene::TakeDenserSheet() {
  if (denserSheet_ == 0 || platform::TheServices().backend->Milliseconds() - denserSheetAskedMs_ <
                               RoomPainting::kSettleMs) {
    return;
  }
  if (platform::graphics::ImageRef sheet = LoadSheet(denserSheet_)) {
    image = std::move(sheet);
    if (const SpriteList& gifts = Gifts()) {
      for (const auto& sprite : *gifts) {
        sprite->image = image;
      }
    }
  }
  denserSheet_ = 0;
}

void Scene::TakeRoomPainting() {
  if (!roomPainting_) {
    return;
  }
  platform::graphics::Surface* surface = platform::TheServices().drawing.CurrentSurface();
  if (roomPainting_->ReadsNext() && surface != nullptr) {
    surface->ReleaseBackground();
  }
  std::optional<platform::graphics::TexelGrid> painting =
      roomPainting_->Advance(platform::TheServices().backend->Milliseconds());
  if (painting) {
    roomPainting_.reset();
    ShowPaintedRoom(std::move(*painting));
  }
}

void Scene::ShowPaintedRoom(platform::graphics::TexelGrid painting) {
  if (!stockPhotograph_) {
    return;
  }
  paintedWidth_ = painting.Width();
  paintedHeight_ = painting.Height();
  imageback = platform::graphics::WithPaintedLevel(*stockPhotograph_, std::move(painting));
}

void Scene::Draw() {
  TakeDenserSheet();
  TakeRoomPainting();
  platform::graphics::DrawingLayer& drawing = platform::TheServices().drawing;
  drawing.Clear();
  drawing.SetTransform(0.0f, static_cast<float>(screenWidth) / kPhotoWidth,
                       static_cast<float>(screenHeight) / kPhotoHeight);
  if (imageback) {
    drawing.TileImage(imageback, x_tile, 0.0f, 0);
    drawing.DrawImage(imageback, static_cast<float>(screenWidth) / 2.0f,
                      static_cast<float>(screenHeight / 2), 0);
  }
  const SpriteList& gifts = Gifts();
  if (!gifts) {
    return;
  }
  for (const auto& sprite : *gifts) {
    sprite->Draw(imageScale);
  }
}

}  // namespace glimmerfall
