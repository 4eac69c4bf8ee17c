#pragma once
// The software drawing layer: images with frames and handles, drawing surfaces with their own
// state, and the process-wide load settings. Everything the scene draws goes through this one
// class.
#include <cstdint>
#include <string>

#include "platform/graphics/image.h"
#include "platform/graphics/image_builder.h"
#include "platform/graphics/surface.h"
#include "platform/support/resource_store.h"

namespace platform::graphics {

class DrawingLayer {
 public:
  explicit DrawingLayer(const ResourceStore& resources) : resources_(resources) {}

  // Process-wide settings, applied to images loaded afterwards.
  void SetAutoMidHandle(bool on) { settings_.centredHandle = on; }
  // Channels clamped to 0..255.
  void SetMaskColor(int red, int green, int blue);

  // A one-frame image, or none when the picture cannot be read or decoded.
  ImageRef LoadImage(const std::string& locator, uint32_t flags);
  // The picture cut into cells row by row; frame k is cell first + k. None when first + count
  // exceeds the cells, or when the picture cannot be read or decoded. With densest above 1, the
  // picture's denser paintings (DenserLocator) up to that density come along, for draws larger
  // than a cell; those missing or not decodable are done without.
  ImageRef LoadAnimImage(const std::string& locator, int cellWidth, int cellHeight, int first,
                         int count, uint32_t flags, int densest = 1);

  // Every operation below acts on the current surface and does nothing without one.
  void SetCurrentSurface(Surface* surface) { current_ = surface; }
  Surface* CurrentSurface() const { return current_; }

  void SetBlend(BlendMode mode);
  void SetAlpha(float alpha);
  void SetClearColor(int red, int green, int blue);
  void Clear();
  void SetTransform(float rotationDegrees, float scaleX, float scaleY);
  void DrawImage(const ImageRef& image, float x, float y, int frame);
  void TileImage(const ImageRef& image, float x, float y, int frame);

 private:
  ImageRef Load(const std::string& locator, const CellSelection* cells, uint32_t flags,
                int densest) const;

  const ResourceStore& resources_;
  LoadSettings settings_;
  Surface* current_ = nullptr;
};

}  // namespace platform::graphics
