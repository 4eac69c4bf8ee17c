#include "platform/graphics/image_builder.h"

#include <algorithm>

namespace platform::graphics {
namespace {

uint32_t Channel(uint32_t texel, int shift) {
  return (texel >> shift) & 0xFF;
}

// Rounded mean of a sum of n values.
uint32_t RoundedMean(uint32_t sum, uint32_t n) {
  return (sum + n / 2) / n;
}

TexelGrid CutCell(const Picture& picture, int left, int top, int width, int height) {
  const uint32_t* corner =
      picture.texels.data() + static_cast<std::size_t>(top) * picture.width + left;
  return TexelGrid(width, height, corner, static_cast<std::size_t>(picture.width));
}

bool AllOpaque(const TexelGrid& grid) {
  for (int y = 0; y < grid.Height(); ++y) {
    const uint32_t* row = grid.Row(y);
    if (!std::all_of(row, row + grid.Width(),
                     [](uint32_t texel) { return (texel >> 24) == 0xFF; })) {
      return false;
    }
  }
  return true;
}

}  // namespace

void ApplyMask(Picture& picture, Rgb maskColor) {
  const uint32_t maskRgb = uint32_t{maskColor.r} << 16 | uint32_t{maskColor.g} << 8 | maskColor.b;
  const auto isMask = [&](uint32_t texel) { return (texel & 0xFFFFFF) == maskRgb; };
  const std::vector<uint32_t> source = picture.texels;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t index = static_cast<std::size_t>(y) * picture.width + x;
      if (!isMask(source[index])) {
        picture.texels[index] = 0xFF000000u | (source[index] & 0xFFFFFF);
        continue;
      }
      uint32_t sums[3] = {0, 0, 0};
      uint32_t count = 0;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, picture.height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, picture.width - 1); ++nx) {
          const uint32_t neighbour = source[static_cast<std::size_t>(ny) * picture.width + nx];
          if (isMask(neighbour)) {
            continue;  // also skips the texel itself
          }
          sums[0] += Channel(neighbour, 16);
          sums[1] += Channel(neighbour, 8);
          sums[2] += Channel(neighbour, 0);
          ++count;
        }
      }
      picture.texels[index] = count == 0 ? 0u
                                         : RoundedMean(sums[0], count) << 16 |
                                               RoundedMean(sums[1], count) << 8 |
                                               RoundedMean(sums[2], count);
    }
  }
}

TexelGrid HalveGrid(const TexelGrid& grid) {
  const int width = std::max(grid.Width() / 2, 1);
  const int height = std::max(grid.Height() / 2, 1);
  std::vector<uint32_t> half(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const int top = y * grid.Height() / height;
    const int bottom = (y + 1) * grid.Height() / height;
    for (int x = 0; x < width; ++x) {
      const int left = x * grid.Width() / width;
      const int right = (x + 1) * grid.Width() / width;
      uint32_t sums[4] = {0, 0, 0, 0};
      for (int sy = top; sy < bottom; ++sy) {
        for (int sx = left; sx < right; ++sx) {
          const uint32_t texel = grid.Row(sy)[sx];
          for (int c = 0; c < 4; ++c) {
            sums[c] += Channel(texel, 24 - 8 * c);
          }
        }
      }
      const uint32_t count = static_cast<uint32_t>((bottom - top) * (right - left));
      uint32_t mean = 0;
      for (int c = 0; c < 4; ++c) {
        mean |= RoundedMean(sums[c], count) << (24 - 8 * c);
      }
      half[static_cast<std::size_t>(y) * width + x] = mean;
    }
  }
  return TexelGrid(width, height, half);
}

ImageRef BuildImage(Picture picture, const CellSelection& cells, const LoadSettings& settings) {
  if (cells.cellWidth <= 0 || cells.cellHeight <= 0 || cells.first < 0 || cells.count < 1) {
    return nullptr;
  }
  const int columns = picture.width / cells.cellWidth;
  const int rows = picture.height / cells.cellHeight;
  if (static_cast<int64_t>(cells.first) + cells.count > static_cast<int64_t>(columns) * rows) {
    return nullptr;
  }
  if ((settings.flags & kMaskedImage) != 0 && !picture.hasAlpha) {
    ApplyMask(picture, settings.maskColor);
  }

  std::vector<ImageFrame> frames(cells.count);
  for (int k = 0; k < cells.count; ++k) {
    const int cell = cells.first + k;
    ImageFrame& frame = frames[k];
    frame.levels.push_back(CutCell(picture, (cell % columns) * cells.cellWidth,
                                   (cell / columns) * cells.cellHeight, cells.cellWidth,
                                   cells.cellHeight));
    frame.opaque = AllOpaque(frame.levels[0]);
    if ((settings.flags & kMipMappedImage) != 0) {
      while (frame.levels.back().Width() > 1 || frame.levels.back().Height() > 1) {
        frame.levels.push_back(HalveGrid(frame.levels.back()));
      }
    }
  }
  const float handleX = settings.centredHandle ? cells.cellWidth / 2.0f : 0.0f;
  const float handleY = settings.centredHandle ? cells.cellHeight / 2.0f : 0.0f;
  return std::make_shared<const Image>(std::move(frames), handleX, handleY,
                                       (settings.flags & kFilteredImage) != 0);
}

}  // namespace platform::graphics
