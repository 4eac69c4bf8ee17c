/*
 * Loads pictures into images and passes drawing calls on to the current surface. Both public
 * loaders go through one shared path that reads and decodes the picture, gathers its denser
 * versions and hands everything to BuildImage together with the layer's settings. Blend, alpha,
 * clear colour and transform are kept by the surface, so a call made while none is current is
 * dropped, not replayed on the next one.
 */
#include "platform/graphics/drawing_layer.h"

#include <algorithm>

#include "platform/graphics/png_decoder.h"

namespace platform::graphics {

void DrawingLayer::SetMaskColor(int red, int green, int blue) {
  // Clamped while still an int, since the cast alone would wrap: 300 becomes 255 here, not 44.
  const auto channel = [](int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
  settings_.maskColor = Rgb{channel(red), channel(green), channel(blue)};
}

ImageRef DrawingLayer::Load(const std::string& locator, const CellSelection* cells, uint32_t flags,
                            int densest) const {
  const auto bytes = ReadLocator(resources_, locator);
  if (!bytes) {
    return nullptr;
  }
  auto picture = DecodePng(bytes->data(), bytes->size());
  if (!picture) {
    return nullptr;
  }
  // Filled from the highest density down. A density that can't be read or decoded is skipped,
  // while a failure of the base picture above ends the load.
  std::vector<DenserPicture> denser;
  for (int density = kDensestPainting; density > 1; density /= 2) {
    if (density > densest) {
      continue;
    }
    const auto denserBytes = ReadLocator(resources_, DenserLocator(locator, density));
    auto denserPicture =
        denserBytes ? DecodePng(denserBytes->data(), denserBytes->size()) : std::nullopt;
    if (denserPicture) {
      denser.push_back({density, std::move(*denserPicture)});
    }
  }
  // Without cells, the whole picture is the one frame.
  const CellSelection whole{picture->width, picture->height, 0, 1};
  // The flags go into a copy, so that one load's flags don't carry over to the next.
  LoadSettings settings = settings_;
  settings.flags = flags;
  // The size in whole was copied out before this move empties the picture.
  return BuildImage(std::move(*picture), cells != nullptr ? *cells : whole, settings,
                    std::move(denser));
}

ImageRef DrawingLayer::LoadImage(const std::string& locator, uint32_t flags) {
  // With densest 1 the loop in Load skips every density, so no denser file is read.
  return Load(locator, nullptr, flags, 1);
}

ImageRef DrawingLayer::LoadAnimImage(const std::string& locator, int cellWidth, int cellHeight,
                                     int first, int count, uint32_t flags, int densest) {
  const CellSelection cells{cellWidth, cellHeight, first, count};
  return Load(locator, &cells, flags, densest);
}

void DrawingLayer::SetBlend(BlendMode mode) {
  if (current_ != nullptr) {
    current_->SetBlend(mode);
  }
}

void DrawingLayer::SetAlpha(float alpha) {
  if (current_ != nullptr) {
    current_->SetAlpha(alpha);
  }
}

void DrawingLayer::SetClearColor(int red, int green, int blue) {
  if (current_ != nullptr) {
    current_->SetClearColor(red, green, blue);
  }
}

void DrawingLayer::Clear() {
  if (current_ != nullptr) {
    current_->Clear();
  }
}

void DrawingLayer::SetTransform(float rotationDegrees, float scaleX, float scaleY) {
  if (current_ != nullptr) {
    current_->SetTransform(rotationDegrees, scaleX, scaleY);
  }
}

void DrawingLayer::DrawImage(const ImageRef& image, float x, float y, int frame) {
  if (current_ != nullptr) {
    current_->DrawImage(image, x, y, frame);
  }
}

void DrawingLayer::TileImage(const ImageRef& image, float x, float y, int frame) {
  if (current_ != nullptr) {
    current_->TileImage(image, x, y, frame);
  }
}

}  // namespace platform::graphics
