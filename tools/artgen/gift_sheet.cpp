#include "tools/artgen/gift_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "tools/artgen/gift_box.h"

namespace artgen {

namespace {

constexpr uint8_t kKey[3] = {255, 0, 255};
constexpr float kPi = 3.14159265358979f;
// Per axis, for the edges between ribbon and box inside a present. Odd, so that the middle
// subsample is the pixel centre the silhouette was tested at.
constexpr int kSubsamples = 5;

Colour Display(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f};
}

const Colour kGreen = Display(0x2f9e3a);
const Colour kRed = Display(0xd42424);
const Colour kLightBlue = Display(0x74bdf0);
const Colour kOrange = Display(0xf78c1a);
const Colour kPurple = Display(0x8a3fbf);
const Colour kYellow = Display(0xf5d530);

// Box / ribbon colours, one pair per row.
const std::array<GiftColours, kGiftRows> kSchemes = {{{kGreen, kRed},
                                                      {kRed, kLightBlue},
                                                      {kLightBlue, kOrange},
                                                      {kPurple, kYellow},
                                                      {kYellow, kGreen},
                                                      {kGreen, kPurple},
                                                      {kYellow, kLightBlue}}};

// The turn of a column: 24 degrees more per column, counter-clockwise.
float TurnOfColumn(int column) {
  return static_cast<float>(column) * 24.0f * kPi / 180.0f;
}

// Cells of one sheet: `density` pixels to a pixel of the 36x36 reference cell.
struct CellGrid {
  int density;
  int size;  // pixels across a cell
};

// A point of the cell (cell pixels, y down) in the present's own frame at the given turn, in
// reference cell pixels.
Vec2 ToGiftFrame(const CellGrid& grid, float cellX, float cellY, float turn) {
  const float centre = static_cast<float>(grid.size) * 0.5f;
  const float unit = static_cast<float>(grid.density);
  return RotateOnScreen({(cellX - centre) / unit, (cellY - centre) / unit}, -turn);
}

// Which cell pixels the present covers, tested once at each pixel centre.
using Silhouette = std::vector<bool>;

Silhouette SilhouetteAt(const CellGrid& grid, float turn) {
  const int n = grid.size;
  Silhouette inside(static_cast<std::size_t>(n) * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const bool covered = IsInsideGift(ToGiftFrame(grid, x + 0.5f, y + 0.5f, turn));
      const bool border = x == 0 || y == 0 || x == n - 1 || y == n - 1;
      if (covered && border) {
        throw std::logic_error("present reaches the cell border");
      }
      inside[y * n + x] = covered;
    }
  }
  return inside;
}

// The dark rim is one reference pixel wide at every density, so the shape reads the same.
bool OnOutline(const CellGrid& grid, const Silhouette& inside, int x, int y) {
  const int n = grid.size;
  for (int step = 1; step <= grid.density; ++step) {
    if (!inside[y * n + std::max(x - step, 0)] || !inside[y * n + std::min(x + step, n - 1)] ||
        !inside[std::max(y - step, 0) * n + x] || !inside[std::min(y + step, n - 1) * n + x]) {
      return true;
    }
  }
  return false;
}

// The average colour over the parts of the pixel the present covers; the key colour never
// enters, so silhouette edges stay hard.
Colour PixelColour(const CellGrid& grid, int x, int y, float turn, const GiftColours& colours) {
  Colour sum;
  int count = 0;
  for (int sy = 0; sy < kSubsamples; ++sy) {
    for (int sx = 0; sx < kSubsamples; ++sx) {
      const Vec2 local =
          ToGiftFrame(grid, x + (sx + 0.5f) / kSubsamples, y + (sy + 0.5f) / kSubsamples, turn);
      if (IsInsideGift(local)) {
        sum += GiftColourAt(local, turn, colours);
        ++count;
      }
    }
  }
  // The middle subsample is the pixel centre, which is inside: count is never zero.
  return sum * (1.0f / static_cast<float>(count));
}

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// Blends with the key, or colours a keyed display could mistake for it, are refused.
bool LooksLikeKey(const uint8_t* rgb) {
  return rgb[0] > 200 && rgb[1] < 60 && rgb[2] > 200;
}

void PaintCell(RgbImage& sheet, const CellGrid& grid, int column, int row,
               const Silhouette& inside) {
  const float turn = TurnOfColumn(column);
  const int n = grid.size;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      uint8_t* pixel = sheet.Pixel(column * n + x, row * n + y);
      if (!inside[y * n + x]) {
        std::copy(kKey, kKey + 3, pixel);
        continue;
      }
      Colour colour = PixelColour(grid, x, y, turn, kSchemes[row]);
      if (OnOutline(grid, inside, x, y)) {
        // A darker rim keeps the shape readable when the sheet is drawn at half size.
        colour = colour * 0.6f;
      }
      pixel[0] = ToByte(colour.r);
      pixel[1] = ToByte(colour.g);
      pixel[2] = ToByte(colour.b);
      if (LooksLikeKey(pixel)) {
        throw std::logic_error("present colour too close to the key colour");
      }
    }
  }
}

}  // namespace

RgbImage PaintGiftSheet(int density) {
  if (density != 1 && density != 2 && density != 4) {
    throw std::invalid_argument("gift sheets are painted at density 1, 2 or 4");
  }
  const CellGrid grid{density, kGiftCellSize * density};
  RgbImage sheet(kGiftColumns * grid.size, kGiftRows * grid.size);
  for (int column = 0; column < kGiftColumns; ++column) {
    const Silhouette inside = SilhouetteAt(grid, TurnOfColumn(column));
    for (int row = 0; row < kGiftRows; ++row) {
      PaintCell(sheet, grid, column, row, inside);
    }
  }
  return sheet;
}

}  // namespace artgen
