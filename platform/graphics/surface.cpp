#include "platform/graphics/surface.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/graphics/footprint.h"

namespace platform::graphics {
namespace {

// The backends present each rectangle separately; more than this are joined into fewer, larger
// ones.
constexpr std::size_t kMaxDamageRects = 128;

// The background is the commands shared with the last frame up to the last one that reaches over
// at least half the surface (clear, tiles, a stretched photograph). Smaller shared commands after
// it are left out: a sprite that happened to stay still would soon move and spoil the cache.
std::size_t BackgroundLength(const std::vector<DrawPlan>& plans, std::size_t shared,
                             const PixelRect& whole) {
  while (shared > 0 && 2 * Area(plans[shared - 1].bounds) < Area(whole)) {
    --shared;
  }
  return shared;
}

uint32_t ClampChannel(int value) {
  return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

void CopyRect(const uint32_t* from, uint32_t* to, int stride, const PixelRect& rect,
              long long* counted) {
  *counted += Area(rect);
  for (int y = rect.y; y < Bottom(rect); ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * stride + rect.x;
    std::copy_n(from + start, rect.w, to + start);
  }
}

// Painting a command into a rectangle costs its pixels there plus a set-up per row, worth about
// this many pixels (measured on the rotated gift path, which dominates).
constexpr long long kRowSetupInPixels = 32;
// Restoring a pixel from the background (a row copy) against painting one.
constexpr long long kRestoreCostPerPixel = 1;
// Changed bounds adding up to 1 / kMostOfTheSurface of the surface or more are repainted whole.
constexpr long long kMostOfTheSurface = 2;
// Working out a changed command's footprint, cutting the damage into disjoint pieces and weighing
// them costs about this much per changed footprint, in pixels restored (measured with the scene's
// gifts on small surfaces, where it decides).
constexpr long long kBookkeepingPerFootprintInPixels = 1000;

// The thread's CPU time where the system tells it (a loaded machine stretches the wall clock),
// else the wall clock; only differences are used.
long long CpuNanoseconds() {
#if defined(__linux__)
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
#else
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}

long long PaintCost(const PixelRect& rect) {
  return IsEmpty(rect) ? 0 : Area(rect) + kRowSetupInPixels * rect.h;
}

// The cost of restoring a region and painting each command from `first` on into the pieces of it
// that the command touches, in pixels.
long long RegionCost(FramePainter& painter, const std::vector<DrawPlan>& plans, std::size_t first,
                     const std::vector<PixelRect>& region) {
  long long cost = 0;
  for (const PixelRect& rect : region) {
    cost += Area(rect) * kRestoreCostPerPixel;
  }
  painter.ForEachPiece(plans, first, plans.size(),
                       [&](std::size_t, const PixelRect& piece) { cost += PaintCost(piece); });
  return cost;
}

// Restoring the whole surface and painting each command from `first` on in full.
long long WholeCost(const std::vector<DrawPlan>& plans, std::size_t first, const PixelRect& whole) {
  long long cost = Area(whole) * kRestoreCostPerPixel;
  for (std::size_t k = first; k < plans.size(); ++k) {
    cost += PaintCost(plans[k].bounds);
  }
  return cost;
}

}  // namespace

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      ownPixels_(static_cast<std::size_t>(width_) * height_),
      pixels_(ownPixels_.Data()) {}

void Surface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  ownPixels_ = PixelBuffer(static_cast<std::size_t>(width_) * height_);
  pixels_ = ownPixels_.Data();
  blank_ = true;
  ForgetHistory();
}

void Surface::LendPixels(uint32_t* memory, bool memoryIsBlack) {
  if (memory == nullptr || memory == pixels_) {
    return;
  }
  if (!(blank_ && memoryIsBlack)) {
    std::copy_n(pixels_, static_cast<std::size_t>(width_) * height_, memory);
  }
  pixels_ = memory;
  ownPixels_ = PixelBuffer();
}

void Surface::MovePixelsTo(uint32_t* memory, const std::vector<PixelRect>& stale) {
  if (memory == nullptr || memory == pixels_) {
    return;
  }
  const PixelRect whole{0, 0, width_, height_};
  for (const PixelRect& rect : stale) {
    const PixelRect clipped = Intersection(rect, whole);
    for (int y = clipped.y; y < Bottom(clipped); ++y) {
      const std::size_t start = static_cast<std::size_t>(y) * width_ + clipped.x;
      std::copy_n(pixels_ + start, clipped.w, memory + start);
    }
  }
  pixels_ = memory;
  ownPixels_ = PixelBuffer();
}

void Surface::ReclaimPixels(const uint32_t* memory) {
  if (memory == nullptr || memory != pixels_) {
    return;
  }
  const std::size_t count = static_cast<std::size_t>(width_) * height_;
  ownPixels_ = PixelBuffer(count);
  pixels_ = ownPixels_.Data();
  std::copy_n(memory, count, pixels_);
}

void Surface::SetAlpha(float alpha) {
  const float clamped = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
  alpha_ = static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

void Surface::SetClearColor(int red, int green, int blue) {
  clearColor_ = ClampChannel(red) << 16 | ClampChannel(green) << 8 | ClampChannel(blue);
}

void Surface::SetTransform(float rotationDegrees, float scaleX, float scaleY) {
  rotationDegrees_ = rotationDegrees;
  scaleX_ = scaleX;
  scaleY_ = scaleY;
}

void Surface::Clear() {
  DrawCommand command;
  command.kind = CommandKind::kClear;
  command.clearColor = clearColor_;
  recording_.push_back(std::move(command));
}

DrawCommand Surface::PlacedCommand(CommandKind kind, const ImageRef& image, float x, float y,
                                   int frame) const {
  DrawCommand command;
  command.kind = kind;
  command.image = image;
  command.frame = frame;
  command.x = x;
  command.y = y;
  command.blend = blend_;
  command.alpha = alpha_;
  return command;
}

void Surface::DrawImage(const ImageRef& image, float x, float y, int frame) {
  DrawCommand command = PlacedCommand(CommandKind::kDraw, image, x, y, frame);
  command.rotationDegrees = rotationDegrees_;
  command.scaleX = scaleX_;
  command.scaleY = scaleY_;
  recording_.push_back(std::move(command));
}

void Surface::TileImage(const ImageRef& image, float x, float y, int frame) {
  recording_.push_back(PlacedCommand(CommandKind::kTile, image, x, y, frame));
}

void Surface::SetDamageTracking(bool on) {
  tracking_ = on;
  ForgetHistory();
}

void Surface::SetPlainRendering(bool on) {
  painter_.SetPlain(on);
}

void Surface::ForgetHistory() {
  hasPrevious_ = false;
  previous_.clear();
  previousFootprints_.clear();
  previousFootprintStart_.clear();
  backgroundLength_ = 0;
  background_ = PixelBuffer();
  backgroundPicture_.reset();
  backgroundRows_ = nullptr;
}

void Surface::RestoreRect(const PixelRect& rect) {
  work_.restoredPixels += Area(rect);
  for (int y = rect.y; y < Bottom(rect); ++y) {
    const uint32_t* from =
        backgroundRows_ + static_cast<std::size_t>(y) * backgroundStride_ + rect.x;
    uint32_t* to = pixels_ + static_cast<std::size_t>(y) * width_ + rect.x;
    if (backgroundPicture_) {
      // The picture's texels carry their alpha; the surface's pixels carry none.
      std::transform(from, from + rect.w, to, [](uint32_t texel) { return texel & 0xFFFFFFu; });
    } else {
      std::copy_n(from, rect.w, to);
    }
  }
}

const TexelGrid* Surface::WholeSurfacePicture(const std::vector<DrawPlan>& plans,
                                              std::size_t background) const {
  const DrawPlan& last = plans[background - 1];
  if (last.grid == nullptr || last.grid->Width() != width_ || last.grid->Height() != height_ ||
      !last.opaque || last.cover.x != 0 || last.cover.y != 0 || last.cover.w != width_ ||
      last.cover.h != height_) {
    return nullptr;
  }
  // Texel for pixel is proven on the pixels themselves: the background was just painted there.
  for (int y = 0; y < height_; ++y) {
    const uint32_t* painted = pixels_ + static_cast<std::size_t>(y) * width_;
    if (!std::equal(painted, painted + width_, last.grid->Row(y),
                    [](uint32_t pixel, uint32_t texel) { return pixel == (texel & 0xFFFFFFu); })) {
      return nullptr;
    }
  }
  return last.grid;
}

PixelTarget Surface::Target(uint32_t* pixels) const {
  return PixelTarget{pixels, width_, height_};
}

std::vector<PixelRect> Surface::FinishFrame() {
  blank_ = false;
  work_ = FrameWork{};
  frameStart_ = CpuNanoseconds();
  painter_.TakeSampledPixels();
  std::vector<PixelRect> damage = FinishFrameWork();
  work_.sampledPixels = painter_.TakeSampledPixels();
  return damage;
}

void Surface::PlanningDone() {
  work_.planningNanoseconds = CpuNanoseconds() - frameStart_;
}

std::vector<PixelRect> Surface::FinishFrameWork() {
  std::vector<DrawCommand> frame;
  frame.swap(recording_);
  work_.commands = frame.size();
  const PixelRect whole{0, 0, width_, height_};
  if (IsEmpty(whole)) {
    return {};
  }
  std::vector<DrawPlan> plans;
  plans.reserve(frame.size());
  for (const DrawCommand& command : frame) {
    plans.push_back(PlanCommand(command, width_, height_));
  }

  const bool selfContained = !plans.empty() && Contains(plans.front().cover, whole);
  if (!tracking_ || !selfContained) {
    // Without history to compare with: paint everything, onto whatever the last frame left.
    PlanningDone();
    painter_.Paint(plans, 0, plans.size(), Target(pixels_), whole);
    ForgetHistory();
    if (!tracking_) {
      return {whole};
    }
    std::vector<PixelRect> damage;
    for (const DrawPlan& plan : plans) {
      damage.push_back(plan.bounds);
    }
    MergeRects(damage, kMaxDamageRects);
    return damage;
  }

  std::vector<PixelRect> damage;
  // Without a last frame to compare with, the frame's own large leading commands are taken as
  // the background: kept now, the next frame that shares them need not paint them a second time.
  const std::size_t shared = hasPrevious_ ? CommonPrefixLength(frame, previous_) : frame.size();
  const std::size_t background = BackgroundLength(plans, shared, whole);
  if (background > 0 && background == backgroundLength_) {
    damage = PaintChanges(plans, frame);
  } else {
    TrackFootprints(plans, frame, background, false, nullptr);
    PlanningDone();
    PaintWithNewBackground(plans, background);
    damage = {whole};
  }
  hasPrevious_ = true;
  previousFootprints_.swap(footprints_);
  previousFootprintStart_.swap(footprintStart_);
  previous_ = std::move(frame);
  return damage;
}

// Works out the frame's footprints beyond the background: those of the commands the last frame
// had too are taken over when reusePrevious, the rest are worked out afresh and, with their
// predecessors', added to damage. changed_ marks the commands worked out afresh. Returns how many
// footprints were added to damage.
long long Surface::TrackFootprints(const std::vector<DrawPlan>& plans,
                                   const std::vector<DrawCommand>& frame, std::size_t background,
                                   bool reusePrevious, std::vector<PixelRect>* damage) {
  footprints_.clear();
  footprintStart_.assign(background + 1, 0);
  changed_.assign(plans.size(), 0);
  long long damaged = 0;
  const auto previousFootprint = [&](std::size_t k) {
    const PixelRect* footprints = previousFootprints_.data();
    return std::pair{footprints + previousFootprintStart_[k],
                     footprints + previousFootprintStart_[k + 1]};
  };
  for (std::size_t k = background; k < plans.size(); ++k) {
    const bool inPrevious = reusePrevious && k < previous_.size();
    if (inPrevious && SameCommand(frame[k], previous_[k])) {
      const auto [first, last] = previousFootprint(k);
      footprints_.insert(footprints_.end(), first, last);
    } else {
      const std::size_t start = footprints_.size();
      AppendFootprint(plans[k], footprints_);
      changed_[k] = 1;
      if (damage != nullptr) {
        const PixelRect* footprint = footprints_.data();
        if (inPrevious) {
          const auto [first, last] = previousFootprint(k);
          AppendJoinedFootprints(first, last, footprint + start, footprint + footprints_.size(),
                                 *damage);
          ++damaged;
        } else {
          damage->insert(damage->end(), footprint + start, footprint + footprints_.size());
        }
        ++damaged;
      }
    }
    footprintStart_.push_back(footprints_.size());
  }
  // Commands of the last frame beyond this one's end are gone: their pixels are damaged.
  if (damage != nullptr && reusePrevious) {
    for (std::size_t k = std::max(plans.size(), background); k < previous_.size(); ++k) {
      const auto [first, last] = previousFootprint(k);
      damage->insert(damage->end(), first, last);
      ++damaged;
    }
  }
  return damaged;
}

// Compares the commands after the shared background pairwise with the last frame's; each pair
// that differs damages both its old and its new footprint. Damaged pixels are restored from the
// background and every later command touching them is painted again.
std::vector<PixelRect> Surface::PaintChanges(const std::vector<DrawPlan>& plans,
                                             const std::vector<DrawCommand>& frame) {
  std::vector<PixelRect> damage;
  const long long changedFootprints =
      TrackFootprints(plans, frame, backgroundLength_, true, &damage);
  const PixelRect whole{0, 0, width_, height_};
  long long damagedArea = 0;
  for (const PixelRect& rect : damage) {
    damagedArea += Area(rect);
  }
  // The cheap measure of each frame: when what changed adds up to half the surface or more (very
  // many gifts), or restoring the rest of the surface costs less than the bookkeeping the changes
  // would need (a small surface such as a preview), the plain full repaint is cheaper.
  if (kMostOfTheSurface * damagedArea >= Area(whole) ||
      Area(whole) - damagedArea <= kBookkeepingPerFootprintInPixels * changedFootprints) {
    return RepaintWhole(plans);
  }
  // The region painted, restored and presented is what changed, grown to whole bands of rows.
  BandedCover(damage, kFootprintBandRows, height_, region_);
  painter_.SetRegion(region_, height_);
  // Cut into many pieces, a region nearly as large as the surface costs more row set-ups than
  // painting every command in full (very many gifts).
  long long regionArea = 0;
  for (const PixelRect& rect : region_) {
    regionArea += Area(rect);
  }
  // Below half the surface the region always wins: its pieces add a few row set-ups per command,
  // never the half of the surface that the whole repaint restores beyond it.
  const bool wholeIsCheaper =
      2 * regionArea >= Area(whole) && RegionCost(painter_, plans, backgroundLength_, region_) >=
                                           WholeCost(plans, backgroundLength_, whole);
  if (wholeIsCheaper) {
    return RepaintWhole(plans);
  }
  PlanningDone();
  // The pictures are asked for first, so that they arrive while the background is restored: a
  // frame a sixtieth of a second after the last finds them out of the caches.
  for (std::size_t k = backgroundLength_; k < plans.size(); ++k) {
    Rasterizer::PrefetchPicture(plans[k]);
  }
  // Each damaged pixel restored once, then each later command painted once over what it touches;
  // those that changed lie in the region whole and are painted uncut.
  for (const PixelRect& rect : region_) {
    RestoreRect(rect);
  }
  painter_.PaintRegion(plans, backgroundLength_, plans.size(), changed_, Target(pixels_));
  return region_;
}

// Restores the whole surface from the background and paints every later command in full.
std::vector<PixelRect> Surface::RepaintWhole(const std::vector<DrawPlan>& plans) {
  PlanningDone();
  const PixelRect whole{0, 0, width_, height_};
  RestoreRect(whole);
  painter_.Paint(plans, backgroundLength_, plans.size(), Target(pixels_), whole);
  return {whole};
}

// Paints the whole frame, keeping the raster of its first `background` commands for the frames to
// come (none when 0).
void Surface::PaintWithNewBackground(const std::vector<DrawPlan>& plans, std::size_t background) {
  const PixelRect whole{0, 0, width_, height_};
  backgroundLength_ = background;
  backgroundPicture_.reset();
  backgroundRows_ = nullptr;
  if (background == 0) {
    background_ = PixelBuffer();
    painter_.Paint(plans, 0, plans.size(), Target(pixels_), whole);
    return;
  }
  // A picture painted for the surface is its own background raster: no copy of the surface's
  // size is kept beside it.
  painter_.Paint(plans, 0, background, Target(pixels_), whole);
  if (const TexelGrid* picture = WholeSurfacePicture(plans, background)) {
    background_ = PixelBuffer();
    backgroundPicture_ = plans[background - 1].command->image;
    backgroundRows_ = picture->Row(0);
    backgroundStride_ = static_cast<std::size_t>(picture->Row(1) - picture->Row(0));
    work_.restoredPixels += Area(whole);
  } else {
    if (background_.Empty()) {
      background_ = PixelBuffer(static_cast<std::size_t>(width_) * height_);
    }
    CopyRect(pixels_, background_.Data(), width_, whole, &work_.restoredPixels);
    backgroundRows_ = background_.Data();
    backgroundStride_ = static_cast<std::size_t>(width_);
  }
  painter_.Paint(plans, background, plans.size(), Target(pixels_), whole);
}

}  // namespace platform::graphics
