/*
 * Fills a frame's grid of texels and derives what depends on them: the border, the content
 * rectangle and the diagonal extremes. Texels go in through FillRow, copied by the constructor
 * that takes them or written by the grid's user. FinishFilling has to follow the last write,
 * because later writes update none of the derived values.
 */
#include "platform/graphics/image.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace platform::graphics {

TexelGrid::TexelGrid(int width, int height)
    : width_(width),
      height_(height),
      stride_(static_cast<std::size_t>(width) + 2),
      store_(stride_ * (static_cast<std::size_t>(height) + 2)) {
  // With a size of 0 or more the store has at least four texels, so an empty buffer can only mean
  // that the memory was not had.
  if (store_.Empty()) {
    throw std::bad_alloc();
  }
}

TexelGrid::TexelGrid(int width, int height, const uint32_t* texels, std::size_t stride)
    : TexelGrid(width, height) {
  for (int y = 0; y < height; ++y) {
    const uint32_t* source = texels + static_cast<std::size_t>(y) * stride;
    std::copy(source, source + width, FillRow(y));
  }
  FinishFilling();
}

void TexelGrid::FinishFilling() {
  const int width = width_;
  const int height = height_;
  for (int y = 0; y < height; ++y) {
    uint32_t* row = FillRow(y);
    row[-1] = row[0];
    row[width] = row[width - 1];
  }
  // Runs after the side texels are set, so copying width + 2 texels fills the corners too.
  std::copy(FillRow(0) - 1, FillRow(0) + width + 1, FillRow(-1) - 1);
  std::copy(FillRow(height - 1) - 1, FillRow(height - 1) + width + 1, FillRow(height) - 1);
  content_ = PixelRect{};
  diagonals_ = ContentDiagonals{};
  // Each row is searched from both ends, so an opaque picture costs a few reads per row.
  const auto hasAlpha = [](uint32_t texel) { return (texel >> 24) != 0; };
  for (int y = 0; y < height; ++y) {
    const uint32_t* begin = Row(y);
    const uint32_t* end = begin + width;
    const uint32_t* first = std::find_if(begin, end, hasAlpha);
    if (first != end) {
      // Cannot fail, since first itself has alpha. Its base is one past the texel found: alpha in
      // columns 2 to 5 gives left 2, right 6, width 4.
      const auto last = std::find_if(std::make_reverse_iterator(end),
                                     std::make_reverse_iterator(first), hasAlpha);
      const int left = static_cast<int>(first - begin);
      const int right = static_cast<int>(last.base() - begin);
      // Taken before content_ grows: the initial zeros of diagonals_ belong to no texel and would
      // distort the minima and maxima.
      const bool firstRow = IsEmpty(content_);
      content_ = BoundingUnion(content_, PixelRect{left, y, right - left, 1});
      // The row's first and last texels with alpha hold its extremes of x + y and x - y.
      const ContentDiagonals row{left + y, right - 1 + y, left - y, right - 1 - y};
      diagonals_ = firstRow
                       ? row
                       : ContentDiagonals{std::min(diagonals_.lowSum, row.lowSum),
                                          std::max(diagonals_.highSum, row.highSum),
                                          std::min(diagonals_.lowDifference, row.lowDifference),
                                          std::max(diagonals_.highDifference, row.highDifference)};
    }
  }
}

std::vector<uint32_t> TexelGrid::Texels() const {
  std::vector<uint32_t> texels;
  texels.reserve(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    texels.insert(texels.end(), Row(y), Row(y) + width_);
  }
  return texels;
}

}  // namespace platform::graphics
