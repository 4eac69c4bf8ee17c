#pragma once
// A drawing surface: 32-bit XRGB pixels plus the per-surface drawing state. Draw operations are
// recorded during a frame and rasterised when the frame is finished, where only what changed
// since the last frame is painted again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/draw_command.h"
#include "platform/graphics/draw_plan.h"
#include "platform/graphics/frame_painter.h"
#include "platform/graphics/image.h"
#include "platform/graphics/pixel_buffer.h"
#include "platform/graphics/pixel_rect.h"

namespace platform::graphics {

class Surface {
 public:
  // Starts black, with mask blending, alpha 1, clear colour black, no rotation and scale 1 x 1.
  // A non-positive size gives an empty surface on which everything does nothing.
  Surface(int width, int height);
  // Moved, never copied: the pixels may be the surface's own heap memory, which moves with it.
  Surface(Surface&&) = default;
  Surface& operator=(Surface&&) = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new size (a window that was resized): black pixels and no frame history, while the drawing
  // state stays as it was set.
  void Resize(int width, int height);

  // Drawing state, applying to the draws recorded after it.
  void SetBlend(BlendMode mode) { blend_ = mode; }
  // Clamped to [0, 1] and kept in 1/255 steps; NaN counts as 0.
  void SetAlpha(float alpha);
  // Channels clamped to 0..255.
  void SetClearColor(int red, int green, int blue);
  void SetTransform(float rotationDegrees, float scaleX, float scaleY);

  // Recorded now, painted by FinishFrame.
  void Clear();
  void DrawImage(const ImageRef& image, float x, float y, int frame);
  void TileImage(const ImageRef& image, float x, float y, int frame);

  // Rasterises the frame's recorded commands and returns the rectangles whose pixels may have
  // changed: the whole surface on the first frame, after the background changed and whenever
  // tracking is off. A frame that does not start by covering the whole surface (with a clear)
  // draws onto the last frame's pixels.
  std::vector<PixelRect> FinishFrame();
  // The finished frame, row by row, Width() pixels per row, 0x00RRGGBB. Stays valid and unchanged
  // until the next FinishFrame.
  const uint32_t* Pixels() const { return pixels_; }

  // Draws straight into memory someone else owns (the image a window system reads): Width() x
  // Height() pixels, row by row, valid until ReclaimPixels or Resize. The pixels shown so far are
  // copied there (nothing is when the surface is still blank and the memory black already), and
  // the surface's own memory is freed.
  void LendPixels(uint32_t* memory, bool memoryIsBlack);
  // Draws into other memory from now on (a window system's next buffer), lent like LendPixels's,
  // which holds the current pixels except within stale: only those rectangles are copied there.
  // The memory lent before stays the lender's.
  void MovePixelsTo(uint32_t* memory, const std::vector<PixelRect>& stale);
  // Takes the pixels back into memory of the surface's own; does nothing unless memory is the one
  // lent (a Resize has given it back already).
  void ReclaimPixels(const uint32_t* memory);

  // What the last FinishFrame did: the commands it took, pixels restored from the background
  // cache, pixels visited by draws and tiles, and the CPU time spent planning before the first
  // pixel was painted (commands planned and compared, damage and region worked out). For the
  // benchmark, and for tests that a frame holds only what was recorded since the last one.
  struct FrameWork {
    std::size_t commands = 0;
    long long restoredPixels = 0;
    long long sampledPixels = 0;
    long long planningNanoseconds = 0;
  };
  const FrameWork& LastFrameWork() const { return work_; }

  // With tracking off every frame is rasterised in full; the pixels are the same either way.
  void SetDamageTracking(bool on);
  // Every pixel by the plain per-pixel path, nothing skipped; slow. For checking the fast paths,
  // which give the same pixels.
  void SetPlainRendering(bool on);
  // Lets go of the copy of the background kept for restores; the next frame is painted whole. For
  // a caller about to replace the background with a large picture, so that the old background's
  // copy and the new picture are never held at once.
  void ReleaseBackground() { ForgetHistory(); }

 private:
  std::vector<PixelRect> FinishFrameWork();
  DrawCommand PlacedCommand(CommandKind kind, const ImageRef& image, float x, float y,
                            int frame) const;
  PixelTarget Target(uint32_t* pixels) const;
  std::vector<PixelRect> PaintChanges(const std::vector<DrawPlan>& plans,
                                      const std::vector<DrawCommand>& frame);
  std::vector<PixelRect> RepaintWhole(const std::vector<DrawPlan>& plans);
  void PaintWithNewBackground(const std::vector<DrawPlan>& plans, std::size_t background);
  long long TrackFootprints(const std::vector<DrawPlan>& plans,
                            const std::vector<DrawCommand>& frame, std::size_t background,
                            bool reusePrevious, std::vector<PixelRect>* damage);
  void PlanningDone();
  void ForgetHistory();
  // Copies rect of the background raster onto the surface.
  void RestoreRect(const PixelRect& rect);
  // When the background ends in one opaque picture shown texel for pixel over the whole surface,
  // that picture's grid, which then is the background's raster; else none.
  const TexelGrid* WholeSurfacePicture(const std::vector<DrawPlan>& plans,
                                       std::size_t background) const;

  int width_;
  int height_;
  // The pixels: ownPixels_, or memory lent by the presenter.
  PixelBuffer ownPixels_;
  uint32_t* pixels_;
  // No frame has been finished since the surface was made or resized: every pixel is black.
  bool blank_ = true;

  BlendMode blend_ = BlendMode::kMask;
  uint8_t alpha_ = 255;
  uint32_t clearColor_ = 0;
  float rotationDegrees_ = 0.0f;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;

  std::vector<DrawCommand> recording_;
  bool tracking_ = true;
  FramePainter painter_;

  // The last tracked frame: its commands and their footprints, those of command k from
  // previousFootprints_[previousFootprintStart_[k]] on (none within the background). pixels_
  // holds exactly its raster.
  bool hasPrevious_ = false;
  std::vector<DrawCommand> previous_;
  std::vector<PixelRect> previousFootprints_;
  std::vector<std::size_t> previousFootprintStart_;
  // The raster of the first backgroundLength_ commands of the last frame (none when 0): a copy of
  // its own, or the picture that covers the surface texel for pixel (held by backgroundPicture_),
  // whose rows lie backgroundStride_ texels apart.
  PixelBuffer background_;
  ImageRef backgroundPicture_;
  const uint32_t* backgroundRows_ = nullptr;
  std::size_t backgroundStride_ = 0;
  std::size_t backgroundLength_ = 0;
  FrameWork work_;
  // Scratch: the frame's footprints as above; per command whether it differs from the last
  // frame's (its footprint is damaged); the damage cut into disjoint rectangles.
  std::vector<PixelRect> footprints_;
  std::vector<std::size_t> footprintStart_;
  std::vector<char> changed_;
  std::vector<PixelRect> region_;
  // When the current FinishFrame started, in CPU time.
  long long frameStart_ = 0;
};

}  // namespace platform::graphics
