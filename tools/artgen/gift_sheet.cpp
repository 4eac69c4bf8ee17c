#include "tools/artgen/gift_sheet.h"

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

// A point of the cell (cell pixels, y down) in the present's own frame at the given turn.
Vec2 ToGiftFrame(float cellX, float cellY, float turn) {
  const float centre = kGiftCellSize * 0.5f;
  return RotateOnScreen({cellX - centre, cellY - centre}, -turn);
}

// Which cell pixels the present covers, tested once at each pixel centre.
using Silhouette = std::vector<bool>;

Silhouette SilhouetteAt(float turn) {
  Silhouette inside(kGiftCellSize * kGiftCellSize);
  for (int y = 0; y < kGiftCellSize; ++y) {
    for (int x = 0; x < kGiftCellSize; ++x) {
      const bool covered = IsInsideGift(ToGiftFrame(x + 0.5f, y + 0.5f, turn));
      const bool border = x == 0 || y == 0 || x == kGiftCellSize - 1 || y == kGiftCellSize - 1;
      if (covered && border) {
        throw std::logic_error("present reaches the cell border");
      }
      inside[y * kGiftCellSize + x] = covered;
    }
  }
  return inside;
}

bool OnOutline(const Silhouette& inside, int x, int y) {
  return !inside[y * kGiftCellSize + x - 1] || !inside[y * kGiftCellSize + x + 1] ||
         !inside[(y - 1) * kGiftCellSize + x] || !inside[(y + 1) * kGiftCellSize + x];
}

// The average colour over the parts of the pixel the present covers; the key colour never
// enters, so silhouette edges stay hard.
Colour PixelColour(int x, int y, float turn, const GiftColours& colours) {
  Colour sum;
  int count = 0;
  for (int sy = 0; sy < kSubsamples; ++sy) {
    for (int sx = 0; sx < kSubsamples; ++sx) {
      const Vec2 local =
          ToGiftFrame(x + (sx + 0.5f) / kSubsamples, y + (sy + 0.5f) / kSubsamples, turn);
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

void PaintCell(RgbImage& sheet, int column, int row, const Silhouette& inside) {
  const float turn = TurnOfColumn(column);
  for (int y = 0; y < kGiftCellSize; ++y) {
    for (int x = 0; x < kGiftCellSize; ++x) {
      uint8_t* pixel = sheet.Pixel(column * kGiftCellSize + x, row * kGiftCellSize + y);
      if (!inside[y * kGiftCellSize + x]) {
        std::copy(kKey, kKey + 3, pixel);
        continue;
      }
      Colour colour = PixelColour(x, y, turn, kSchemes[row]);
      if (OnOutline(inside, x, y)) {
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

RgbImage PaintGiftSheet() {
  RgbImage sheet(kGiftColumns * kGiftCellSize, kGiftRows * kGiftCellSize);
  for (int column = 0; column < kGiftColumns; ++column) {
    const Silhouette inside = SilhouetteAt(TurnOfColumn(column));
    for (int row = 0; row < kGiftRows; ++row) {
      PaintCell(sheet, column, row, inside);
    }
  }
  return sheet;
}

}  // namespace artgen
