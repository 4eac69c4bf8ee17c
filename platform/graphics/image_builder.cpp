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

// The rounded mean of a block's sum; nearly every block is 2 x 2, whose mean needs no division.
uint32_t BlockMean(uint32_t sum, uint32_t count) {
  return count == 4 ? (sum + 2) >> 2 : RoundedMean(sum, count);
}

// Where the blocks of the halved copy start along an axis of size texels, and where the last one
// ends: block i covers [edges[i], edges[i + 1]), two texels wide, three for one block of an odd
// size, one when the size is 1.
std::vector<int> BlockEdges(int size, int count) {
  std::vector<int> edges(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) {
    edges[i] = static_cast<int>(static_cast<int64_t>(i) * size / count);
  }
  return edges;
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
  const auto width = static_cast<std::size_t>(picture.width);
  // Row y is rewritten in place while its original texels and those of row y - 1 are kept aside:
  // the neighbours read are always the picture as it was, without a copy of all of it.
  std::vector<uint32_t> above(width);
  std::vector<uint32_t> original(width);
  for (int y = 0; y < picture.height; ++y) {
    uint32_t* row = picture.texels.data() + static_cast<std::size_t>(y) * width;
    std::copy(row, row + width, original.begin());
    const uint32_t* below = y + 1 < picture.height ? row + width : nullptr;
    const uint32_t* neighbourRows[3] = {y > 0 ? above.data() : nullptr, original.data(), below};
    for (int x = 0; x < picture.width; ++x) {
      if (!isMask(original[x])) {
        row[x] = 0xFF000000u | (original[x] & 0xFFFFFF);
        continue;
      }
      uint32_t sums[3] = {0, 0, 0};
      uint32_t count = 0;
      for (const uint32_t* neighbours : neighbourRows) {
        if (neighbours == nullptr) {
          continue;
        }
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, picture.width - 1); ++nx) {
          const uint32_t neighbour = neighbours[nx];
          if (isMask(neighbour)) {
            continue;  // also skips the texel itself
          }
          sums[0] += Channel(neighbour, 16);
          sums[1] += Channel(neighbour, 8);
          sums[2] += Channel(neighbour, 0);
          ++count;
        }
      }
      row[x] = count == 0 ? 0u
                          : RoundedMean(sums[0], count) << 16 | RoundedMean(sums[1], count) << 8 |
                                RoundedMean(sums[2], count);
    }
    above.swap(original);
  }
}

TexelGrid HalveGrid(const TexelGrid& grid) {
  const int width = std::max(grid.Width() / 2, 1);
  const int height = std::max(grid.Height() / 2, 1);
  const std::vector<int> columns = BlockEdges(grid.Width(), width);
  const std::vector<int> rows = BlockEdges(grid.Height(), height);
  std::vector<uint32_t> half(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Two channels to a word, 16 bits each: a block holds at most 3 x 3 texels, whose sum of
      // one channel stays below 2300.
      uint32_t redBlue = 0;
      uint32_t alphaGreen = 0;
      for (int sy = rows[y]; sy < rows[y + 1]; ++sy) {
        const uint32_t* row = grid.Row(sy);
        for (int sx = columns[x]; sx < columns[x + 1]; ++sx) {
          redBlue += row[sx] & 0x00FF00FFu;
          alphaGreen += (row[sx] >> 8) & 0x00FF00FFu;
        }
      }
      const auto count =
          static_cast<uint32_t>((rows[y + 1] - rows[y]) * (columns[x + 1] - columns[x]));
      half[static_cast<std::size_t>(y) * width + x] =
          BlockMean(alphaGreen >> 16, count) << 24 | BlockMean(redBlue >> 16, count) << 16 |
          BlockMean(alphaGreen & 0xFFFF, count) << 8 | BlockMean(redBlue & 0xFFFF, count);
    }
  }
  return TexelGrid(width, height, half);
}

ImageRef BuildImage(Picture picture, const CellSelection& cells, const LoadSettings& settings,
                    std::vector<DenserPicture> denser) {
  if (cells.cellWidth <= 0 || cells.cellHeight <= 0 || cells.first < 0 || cells.count < 1) {
    return nullptr;
  }
  const int columns = picture.width / cells.cellWidth;
  const int rows = picture.height / cells.cellHeight;
  if (static_cast<int64_t>(cells.first) + cells.count > static_cast<int64_t>(columns) * rows) {
    return nullptr;
  }
  const auto misfit = [&](const DenserPicture& d) {
    return d.density < 2 || d.picture.width != picture.width * d.density ||
           d.picture.height != picture.height * d.density;
  };
  denser.erase(std::remove_if(denser.begin(), denser.end(), misfit), denser.end());
  const bool masked = (settings.flags & kMaskedImage) != 0;
  for (DenserPicture& d : denser) {
    if (masked && !d.picture.hasAlpha) {
      ApplyMask(d.picture, settings.maskColor);
    }
  }
  if (masked && !picture.hasAlpha) {
    ApplyMask(picture, settings.maskColor);
  }

  std::vector<ImageFrame> frames(cells.count);
  for (int k = 0; k < cells.count; ++k) {
    const int cell = cells.first + k;
    ImageFrame& frame = frames[k];
    const int left = (cell % columns) * cells.cellWidth;
    const int top = (cell / columns) * cells.cellHeight;
    for (const DenserPicture& d : denser) {
      frame.levels.push_back(CutCell(d.picture, left * d.density, top * d.density,
                                     cells.cellWidth * d.density, cells.cellHeight * d.density));
    }
    frame.reference = static_cast<int>(frame.levels.size());
    frame.levels.push_back(CutCell(picture, left, top, cells.cellWidth, cells.cellHeight));
    frame.opaque = std::all_of(frame.levels.begin(), frame.levels.end(), AllOpaque);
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
