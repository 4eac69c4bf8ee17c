#pragma once
// The vector forms of the rasteriser's inner loops, with the very integer (and double) arithmetic
// of the scalar forms in texel_math.h, so that every pixel comes out bit for bit the same. SSE2 is
// the x86-64 baseline; the AVX2 forms are compiled with a target attribute and chosen at run time.
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GLIMMERFALL_X86_VECTORS 1
#else
#define GLIMMERFALL_X86_VECTORS 0
#endif

namespace platform::graphics::vectors {

#if GLIMMERFALL_X86_VECTORS

// Bilinear sample positions of pixels [from, to) of a row, as ShiftedBilinear values:
//   shiftedU[i] = int((handleX + (columnU[i] + rowU)) * levelScaleX * 256 + 128.5), likewise v.
struct PositionRow {
  const double* columnU;
  const double* columnV;
  double handleX, handleY, rowU, rowV, levelScaleX, levelScaleY;
};
void BilinearPositionsSse2(const PositionRow& row, int from, int to, int* shiftedU, int* shiftedV);
void BilinearPositionsAvx2(const PositionRow& row, int from, int to, int* shiftedU, int* shiftedV);

// Texels of a grid laid out with `stride` texels per row; origin is texel (0, 0).
struct QuadSource {
  const uint32_t* origin;
  std::ptrdiff_t stride;
};
// samples[i] = the bilinear sample (Lerp across both rows, then down) at shiftedU[i], shiftedV[i].
void SampleQuadsSse2(const QuadSource& grid, const int* shiftedU, const int* shiftedV, int from,
                     int to, uint32_t* samples);
void SampleQuadsAvx2(const QuadSource& grid, const int* shiftedU, const int* shiftedV, int from,
                     int to, uint32_t* samples);

// The rows of a turned draw over a piece of the surface: pixel i of row j has the frame position
//   u = handleX + (columnU[i] + rowU[j]), v = handleY + (columnV[i] + rowV[j])
// and pixels [from[j], to[j]) of row j are visited; columnU and columnV are readable 8 entries
// past the last `to`. Row j of the output starts at out + j * outStride.
struct TurnedRows {
  const double* columnU;
  const double* columnV;
  const double* rowU;
  const double* rowV;
  const int* from;
  const int* to;
  int count;
  std::ptrdiff_t outStride;
  double handleX, handleY, levelScaleX, levelScaleY, frameWidth, frameHeight;
};
// Positions, bilinear samples and the write of every visited pixel whose position lies inside
// the frame (0 <= u < frameWidth, 0 <= v < frameHeight): out = the sample without alpha where its
// alpha is at least threshold (0 writes every such pixel: an opaque picture). Returns how many
// visited pixels lie inside the frame.
long long PaintTurnedAvx2(const TurnedRows& rows, const QuadSource& grid, uint32_t threshold,
                          uint32_t* out);

// out[i] = samples[i] without alpha where the sample's alpha is at least threshold.
void WriteMaskedSse2(uint32_t* out, const uint32_t* samples, int count, uint32_t threshold);
void WriteMaskedAvx2(uint32_t* out, const uint32_t* samples, int count, uint32_t threshold);
// out[i] = samples[i] without alpha.
void WriteCopySse2(uint32_t* out, const uint32_t* samples, int count);

// out[i] = (per channel (a[i] (256 - w) + b[i] w + 128) >> 8, one weight for the row) & keep:
// keep 0x00FFFFFF writes an opaque picture's pixels straight to the surface.
void LerpRowSse2(const uint32_t* a, const uint32_t* b, uint32_t weight, uint32_t* out, int count,
                 uint32_t keep = 0xFFFFFFFFu);
void LerpRowAvx2(const uint32_t* a, const uint32_t* b, uint32_t weight, uint32_t* out, int count,
                 uint32_t keep = 0xFFFFFFFFu);
// out[i] = Lerp(texels[columns[i]], texels[columns[i] + 1], weights[i]): one texel row blended
// across at per-pixel columns and weights (0..255). Texels [-1, readableEnd) of the row can be
// read; the columns never decrease or never increase (an axis-aligned draw's).
void LerpAcrossAvx2(const uint32_t* texels, int readableEnd, const int* columns, const int* weights,
                    uint32_t* out, int count);
// As LerpRow with a weight per pixel (0..256 for b, the rest for a).
void LerpRowWeightedSse2(const uint32_t* a, const uint32_t* b, const uint16_t* weights,
                         uint32_t* out, int count);

#endif

}  // namespace platform::graphics::vectors
