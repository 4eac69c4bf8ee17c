#include "scene/room_painting.h"

#include "platform/support/painting_cache.h"

namespace glimmerfall {

namespace {
constexpr int kStockWidth = 800;
constexpr int kStockHeight = 600;
}  // namespace

std::string RoomPaintingPath(const std::string& folder, int width, int height) {
  const std::string version(platform::graphics::kPaintingMagic + 6, 2);
  return folder + "/room-" + version + "-" + std::to_string(width) + "x" + std::to_string(height) +
         ".rgb";
}

std::unique_ptr<RoomPainting> RoomPainting::For(int width, int height, std::string program,
                                                uint32_t nowMs) {
  if (width <= kStockWidth && height <= kStockHeight) {
    return nullptr;
  }
  const std::optional<std::string> folder = platform::PaintingCacheFolder();
  if (!folder) {
    return nullptr;
  }
  return std::unique_ptr<RoomPainting>(new RoomPainting(
      width, height, std::move(program), RoomPaintingPath(*folder, width, height), nowMs));
}

bool RoomPainting::StartReading() {
  std::FILE* file =
      platform::OpenCachedFile(path_, platform::graphics::PaintingFileSize(width_, height_));
  if (file == nullptr) {
    return false;
  }
  reader_ = platform::graphics::PaintingReader::Start(file, width_, height_);
  if (!reader_) {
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
        step_ = painter_ ? Step::kPainting : Step::kOver;
      }
      return std::nullopt;
    case Step::kPainting: {
      const platform::ChildProcess::State state = painter_->Poll();
      if (state != platform::ChildProcess::State::kRunning) {
        painter_.reset();
        if (state == platform::ChildProcess::State::kFailed || !StartReading()) {
          step_ = Step::kOver;
        }
      }
      return std::nullopt;
    }
    case Step::kReading: {
      step_ = Step::kOver;  // handed over once, or never; either way the work is done
      std::optional<platform::graphics::TexelGrid> grid;
      if (reader_->ReadRows(height_)) {
        grid = reader_->TakeGrid();
      }
      reader_.reset();
      return grid;
    }
    case Step::kOver:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace glimmerfall
