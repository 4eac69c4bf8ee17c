/*
 * Runs one painting through its steps, one Advance call at a time. After the settling wait a
 * cached file leads straight to reading, and a miss starts a child process whose end is polled for
 * before the file is tried again. Success and failure both end in Finish, the one place that sets
 * kOver, so the cache is pruned at most once per object.
 */
#include "scene/room_painting.h"

#include "platform/support/painting_cache.h"

namespace glimmerfall {

namespace {
constexpr int kStockWidth = 800;
constexpr int kStockHeight = 600;
}  // namespace

std::unique_ptr<RoomPainting> RoomPainting::For(int width, int height, std::string program,
                                                uint32_t nowMs) {
  // Both sides must fit: 800x600 gets no painting, while 1024x600 does, being wider than the stock
  // photograph.
  if (width <= kStockWidth && height <= kStockHeight) {
    return nullptr;
  }
  const std::optional<std::string> folder = platform::PaintingCacheFolder();
  if (!folder) {
    return nullptr;
  }
  return std::unique_ptr<RoomPainting>(
      new RoomPainting(width, height, std::move(program), *folder, nowMs));
}

void RoomPainting::Finish() {
  step_ = Step::kOver;
  PrunePaintingCache(folder_);
}

bool RoomPainting::StartReading() {
  std::FILE* file =
      platform::OpenCachedFile(path_, platform::graphics::PaintingFileSize(width_, height_));
  if (file == nullptr) {
    return false;
  }
  reader_ = platform::graphics::PaintingReader::Start(file, width_, height_);
  if (!reader_) {
    // The file is closed here only when no reader was made; after a successful Start this class
    // keeps just the reader.
    std::fclose(file);
    return false;
  }
  step_ = Step::kReading;
  return true;
}

std::optional<platform::graphics::TexelGrid> RoomPainting::Advance(uint32_t nowMs) {
  switch (step_) {
    case Step::kSettling:
      // Unsigned, so a wrapping millisecond counter still measures the wait.
      if (nowMs - startedMs_ < kSettleMs) {
        return std::nullopt;
      }
      if (!StartReading()) {
        const std::string size = std::to_string(width_) + "x" + std::to_string(height_);
        painter_ = platform::ChildProcess::Start(program_, {kPaintRoomSwitch, size, path_});
        if (painter_) {
          step_ = Step::kPainting;
        } else {
          Finish();
        }
      }
      // Even a cache hit returns nothing in this call, so the caller can see ReadsNext and release
      // the surface's background before the next Advance reads.
      return std::nullopt;
    case Step::kPainting: {
      const platform::ChildProcess::State state = painter_->Poll();
      if (state != platform::ChildProcess::State::kRunning) {
        painter_.reset();
        // A failed painter's file is not even opened; one that ended otherwise must still have
        // left a file that StartReading accepts.
        if (state == platform::ChildProcess::State::kFailed || !StartReading()) {
          Finish();
        }
      }
      return std::nullopt;
    }
    case Step::kReading: {
      // Handed over once, or never; either way the work is done.
      std::optional<platform::graphics::TexelGrid> grid;
      if (reader_->ReadRows(height_)) {
        grid = reader_->TakeGrid();
      }
      reader_.reset();
      Finish();
      return grid;
    }
    case Step::kOver:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace glimmerfall
