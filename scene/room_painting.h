#pragma once
// The photograph painted for one surface's size: read from the painting cache, or painted into it
// by a child process while the stock photograph shows. Nothing starts in the run's first seconds,
// so its first frames cost what they always did. The painting is read in one step, a copy of the
// file's rows (about 15 ms at 4K), in a frame whose surface has first let go of its copy of the old
// background: the two are never held at once (33 MB each at 4K). Once its painting is in (or
// cannot be had), the cache is cleared of paintings no run will use again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/image.h"
#include "platform/graphics/painted_level.h"
#include "platform/support/child_process.h"
#include "scene/room_painting_files.h"

namespace glimmerfall {

// What a program painting a room for the cache is started with: this switch, the size
// ("1920x1080") and the file to write.
inline constexpr const char* kPaintRoomSwitch = "--paint-room";

class RoomPainting {
 public:
  // Waiting this long after the surface appeared before looking in the cache or painting.
  static constexpr uint32_t kSettleMs = 3000;

  // None for a surface the stock photograph fills at its own density or finer, or when there is
  // no cache folder.
  static std::unique_ptr<RoomPainting> For(int width, int height, std::string program,
                                           uint32_t nowMs);

  // One bounded step: the painting once it is all read; none until then, and for ever once it
  // failed (the stock photograph then stays).
  std::optional<platform::graphics::TexelGrid> Advance(uint32_t nowMs);

  // The next Advance reads the painting.
  bool ReadsNext() const { return step_ == Step::kReading; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  enum class Step { kSettling, kPainting, kReading, kOver };

  RoomPainting(int width, int height, std::string program, std::string folder, uint32_t nowMs)
      : width_(width),
        height_(height),
        program_(std::move(program)),
        folder_(std::move(folder)),
        path_(RoomPaintingPath(folder_, width, height)),
        startedMs_(nowMs) {}
  // Opens the cached painting for reading; false when there is none that passes the checks.
  bool StartReading();
  // No more steps; the cache pruned, off the first frames and after this painting was used.
  void Finish();

  int width_;
  int height_;
  std::string program_;
  std::string folder_;
  std::string path_;
  uint32_t startedMs_;
  Step step_ = Step::kSettling;
  std::unique_ptr<platform::ChildProcess> painter_;
  std::unique_ptr<platform::graphics::PaintingReader> reader_;
};

}  // namespace glimmerfall
