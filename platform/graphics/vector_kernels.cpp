#include "platform/graphics/vector_kernels.h"

#if GLIMMERFALL_X86_VECTORS

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>

#include "platform/graphics/texel_math.h"

namespace platform::graphics::vectors {
namespace {

// Stored pixels have a zero top byte (0x00RRGGBB), so a sample's alpha is cut off with this mask
// before it is written.
constexpr uint32_t kRgbMask = 0x00FFFFFFu;

// The two texels at p and p + 1 in the low half.
inline __m128i LoadPair(const uint32_t* p) {
  // Reads exactly eight bytes at any alignment and zeroes the upper half. Both texels must be
  // readable, so a quad at the right edge needs a border texel after it.
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
}

// Per 16-bit lane (a (256 - w) + b w + 128) >> 8. Every term stays below 65536 (at most
// 255 * 256 + 128), so the wrapping 16-bit products and sums are exact.
inline __m128i Lerp16(__m128i a, __m128i b, __m128i w) {
  // With a = 10, b = 20 and w = 64, keep is 192 and the lane gives (1920 + 1280 + 128) >> 8 = 13.
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), w);
  // The low 16 bits of a product are the same for signed and unsigned factors, so this multiply
  // also serves products above 32767.
  const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, w));
  // The shift must be the logical one: a sum above 32767 has its top bit set, which an arithmetic
  // shift would smear into the result.
  return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Four 32-bit weights as 16-bit lanes, each repeated for the four channels of its pixel: pixels 0
// and 1 in *low, 2 and 3 in *high.
inline void SpreadWeights(__m128i weights, __m128i* low, __m128i* high) {
  // The pack saturates to signed 16 bits, which leaves weights of 0..255 as they are, and gives w0
  // w1 w2 w3 twice.
  __m128i w = _mm_packs_epi32(weights, weights);
  // Now w0 w0 w1 w1 w2 w2 w3 w3; doubling again as 32-bit units gives four copies of w0 and w1 in
  // the low result, of w2 and w3 in the high one.
  w = _mm_unpacklo_epi16(w, w);
  *low = _mm_unpacklo_epi32(w, w);
  *high = _mm_unpackhi_epi32(w, w);
}

// Lanes 0 and 2 of a and b (the first texel of each pair): [a0, a2, b0, b2].
inline __m128i Evens(__m128i a, __m128i b) {
  // The float shuffle is used because it picks lanes from two registers at once. It moves bits
  // without arithmetic, and the casts change the type alone, so texels pass through unaltered.
  return _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}
// Lanes 1 and 3, the second texel of each pair: [a1, a3, b1, b3].
inline __m128i Odds(__m128i a, __m128i b) {
  return _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// Address of the top left texel of the quad that a sample blends. A shiftedU of 700 gives column
// (700 >> 8) - 1 = 1, with 700 & 255 = 188 left as the weight of column 2. Coordinate 0 gives 128
// and so column -1, which is why the grid needs a border before its origin.
inline const uint32_t* QuadAt(const QuadSource& grid, int shiftedU, int shiftedV) {
  // The row is widened before the multiplication, so that row times stride is not computed in int.
  return grid.origin + static_cast<std::ptrdiff_t>((shiftedV >> 8) - 1) * grid.stride +
         ((shiftedU >> 8) - 1);
}

// One position by the scalar functions, for pixels left over by the vector loops. Floating-point
// sums depend on their order, so column + row must be added first here and in the loops alike;
// otherwise a pixel's texel could depend on where its group of pixels began.
inline int ShiftedOne(double handle, double column, double row, double levelScale) {
  return ShiftedBilinear(GridCoordinate256(handle + (column + row), levelScale));
}

}  // namespace

// Fills shiftedU[i] and shiftedV[i] for i in [from, to). The index is that of the column tables,
// so entries before from and after to - 1 stay untouched.
void BilinearPositionsSse2(const PositionRow& row, int from, int to, int* shiftedU, int* shiftedV) {
  const __m128d handleX = _mm_set1_pd(row.handleX), handleY = _mm_set1_pd(row.handleY);
  const __m128d rowU = _mm_set1_pd(row.rowU), rowV = _mm_set1_pd(row.rowV);
  const __m128d scaleX = _mm_set1_pd(row.levelScaleX), scaleY = _mm_set1_pd(row.levelScaleY);
  // 128.5 is made of +256 for the shift by one texel, -128 for the half texel to the texel's
  // centre, and +0.5 so that truncation rounds.
  const __m128d grid = _mm_set1_pd(256.0), half = _mm_set1_pd(128.5);
  int i = from;
  for (; i + 2 <= to; i += 2) {
    // The same order of additions as in ShiftedOne.
    const __m128d u = _mm_add_pd(handleX, _mm_add_pd(_mm_loadu_pd(row.columnU + i), rowU));
    const __m128d v = _mm_add_pd(handleY, _mm_add_pd(_mm_loadu_pd(row.columnV + i), rowV));
    // Scale first, then 256, then the half: the order of GridCoordinate256 and ShiftedBilinear,
    // with the same rounding after each operation.
    const __m128d cu = _mm_add_pd(_mm_mul_pd(_mm_mul_pd(u, scaleX), grid), half);
    const __m128d cv = _mm_add_pd(_mm_mul_pd(_mm_mul_pd(v, scaleY), grid), half);
    // The conversion truncates as the scalar cast does. Its two results lie in the low half, and
    // storing just that half keeps the write within i and i + 1.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(shiftedU + i), _mm_cvttpd_epi32(cu));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(shiftedV + i), _mm_cvttpd_epi32(cv));
  }
  // At most one pixel is left here.
  for (; i < to; ++i) {
    shiftedU[i] = ShiftedOne(row.handleX, row.columnU[i], row.rowU, row.levelScaleX);
    shiftedV[i] = ShiftedOne(row.handleY, row.columnV[i], row.rowV, row.levelScaleY);
  }
}

// Blends the four texels around each position in [from, to) into samples[i], alpha included. Every
// position must lead to a quad lying wholly in readable memory, since nothing is clamped here.
void SampleQuadsSse2(const QuadSource& grid, const int* shiftedU, const int* shiftedV, int from,
                     int to, uint32_t* samples) {
  const __m128i zero = _mm_setzero_si128();
  // The low eight bits of a shifted position are its blend weight; the bits above them have
  // already gone into the address.
  const __m128i low8 = _mm_set1_epi32(255);
  const std::ptrdiff_t stride = grid.stride;
  int i = from;
  for (; i + 4 <= to; i += 4) {
    const uint32_t* p0 = QuadAt(grid, shiftedU[i], shiftedV[i]);
    const uint32_t* p1 = QuadAt(grid, shiftedU[i + 1], shiftedV[i + 1]);
    const uint32_t* p2 = QuadAt(grid, shiftedU[i + 2], shiftedV[i + 2]);
    const uint32_t* p3 = QuadAt(grid, shiftedU[i + 3], shiftedV[i + 3]);
    // Holds p0[0] p0[1] p1[0] p1[1], so the even lanes are left texels and the odd lanes right
    // ones.
    const __m128i top01 = _mm_unpacklo_epi64(LoadPair(p0), LoadPair(p1));
    const __m128i top23 = _mm_unpacklo_epi64(LoadPair(p2), LoadPair(p3));
    const __m128i bottom01 = _mm_unpacklo_epi64(LoadPair(p0 + stride), LoadPair(p1 + stride));
    const __m128i bottom23 = _mm_unpacklo_epi64(LoadPair(p2 + stride), LoadPair(p3 + stride));
    // From here on lane k belongs to pixel i + k.
    const __m128i topLeft = Evens(top01, top23), topRight = Odds(top01, top23);
    const __m128i bottomLeft = Evens(bottom01, bottom23), bottomRight = Odds(bottom01, bottom23);

    __m128i acrossLow, acrossHigh, downLow, downHigh;
    // The low weights cover pixels 0 and 1, the same two that unpacklo_epi8 widens below, and the
    // high ones pixels 2 and 3.
    SpreadWeights(
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shiftedU + i)), low8),
        &acrossLow, &acrossHigh);
    SpreadWeights(
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(shiftedV + i)), low8),
        &downLow, &downHigh);
    // Across comes before down, and each of the two steps rounds to 8 bits. Swapping them could
    // change the last bit of a channel and break the match with other paths that blend in this
    // order.
    const __m128i topLow =
        Lerp16(_mm_unpacklo_epi8(topLeft, zero), _mm_unpacklo_epi8(topRight, zero), acrossLow);
    const __m128i topHigh =
        Lerp16(_mm_unpackhi_epi8(topLeft, zero), _mm_unpackhi_epi8(topRight, zero), acrossHigh);
    const __m128i bottomLow = Lerp16(_mm_unpacklo_epi8(bottomLeft, zero),
                                     _mm_unpacklo_epi8(bottomRight, zero), acrossLow);
    const __m128i bottomHigh = Lerp16(_mm_unpackhi_epi8(bottomLeft, zero),
                                      _mm_unpackhi_epi8(bottomRight, zero), acrossHigh);
    const __m128i low = Lerp16(topLow, bottomLow, downLow);
    const __m128i high = Lerp16(topHigh, bottomHigh, downHigh);
    // The lanes are already at most 255, so the saturating pack narrows them without changing a
    // value.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + i), _mm_packus_epi16(low, high));
  }
  if (i < to) {
    // The last few pixels as one more step of four, the missing ones repeating the last pixel.
    int u[4], v[4];
    uint32_t out[4];
    for (int k = 0; k < 4; ++k) {
      // With i = 4 and to = 6 the indices are 4, 5, 5, 5. Repeating a wanted pixel keeps the extra
      // loads on texels that have to be readable anyway.
      const int index = i + k < to ? i + k : to - 1;
      u[k] = shiftedU[index];
      v[k] = shiftedV[index];
    }
    // Exactly four pixels are passed, so the inner call ends with its loop and does not recurse
    // again.
    SampleQuadsSse2(grid, u, v, 0, 4, out);
    // The results of the repeated pixels are dropped, and samples is not written at to or beyond.
    for (int k = 0; i + k < to; ++k) {
      samples[i + k] = out[k];
    }
  }
}

// Writes the samples whose alpha is at least threshold and leaves the other target pixels with
// their old value. No blending takes place: a pixel is replaced or kept.
void WriteMaskedSse2(uint32_t* out, const uint32_t* samples, int count, uint32_t threshold) {
  const __m128i rgb = _mm_set1_epi32(static_cast<int>(kRgbMask));
  // SSE2 has no "at least" comparison, so alpha >= threshold is tested as alpha > threshold - 1. A
  // threshold of 0 becomes -1 and lets every alpha pass; 256 becomes 255 and lets none pass.
  const __m128i below = _mm_set1_epi32(static_cast<int>(threshold) - 1);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i sample = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
    const __m128i write = _mm_cmpgt_epi32(_mm_srli_epi32(sample, 24), below);
    // Four transparent pixels in a row need neither a load from the target nor a store to it.
    if (_mm_movemask_epi8(write) == 0) {
      continue;
    }
    __m128i* target = reinterpret_cast<__m128i*>(out + i);
    const __m128i old = _mm_loadu_si128(target);
    // Selects per pixel with masks of all ones or all zeros. All four pixels are stored, the
    // rejected ones with the value just read.
    _mm_storeu_si128(target, _mm_or_si128(_mm_and_si128(write, _mm_and_si128(sample, rgb)),
                                          _mm_andnot_si128(write, old)));
  }
  for (; i < count; ++i) {
    if ((samples[i] >> 24) >= threshold) {
      out[i] = samples[i] & kRgbMask;
    }
  }
}

// Stores every sample whatever its alpha, so the target is never read.
void WriteCopySse2(uint32_t* out, const uint32_t* samples, int count) {
  const __m128i rgb = _mm_set1_epi32(static_cast<int>(kRgbMask));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i sample = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(sample, rgb));
  }
  for (; i < count; ++i) {
    out[i] = samples[i] & kRgbMask;
  }
}

// Blends two rows with one weight for the whole row, 0..256, then ANDs each pixel with keep.
// Weight 0 returns a exactly, as (256 a + 128) >> 8 = a, and 256 returns b. A keep of all ones
// retains the alpha byte, while kRgbMask gives pixels ready for the target.
void LerpRowSse2(const uint32_t* a, const uint32_t* b, uint32_t weight, uint32_t* out, int count,
                 uint32_t keep) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i kept = _mm_set1_epi32(static_cast<int>(keep));
  const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i low = Lerp16(_mm_unpacklo_epi8(first, zero), _mm_unpacklo_epi8(second, zero), w);
    const __m128i high = Lerp16(_mm_unpackhi_epi8(first, zero), _mm_unpackhi_epi8(second, zero), w);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_and_si128(_mm_packus_epi16(low, high), kept));
  }
  for (; i < count; ++i) {
    out[i] = Lerp(a[i], b[i], weight) & keep;
  }
}

// Blends two rows with a weight per pixel, each given as four equal 16-bit values, one per
// channel. Pixel i owns weights[4 * i] to weights[4 * i + 3].
void LerpRowWeightedSse2(const uint32_t* a, const uint32_t* b, const uint16_t* weights,
                         uint32_t* out, int count) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    // Eight weights make one register: this one serves pixels i and i + 1, the next, eight entries
    // on, pixels i + 2 and i + 3.
    const __m128i wLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * i));
    const __m128i wHigh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * i + 8));
    const __m128i low =
        Lerp16(_mm_unpacklo_epi8(first, zero), _mm_unpacklo_epi8(second, zero), wLow);
    const __m128i high =
        Lerp16(_mm_unpackhi_epi8(first, zero), _mm_unpackhi_epi8(second, zero), wHigh);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
  for (; i < count; ++i) {
    // Reads the first of the four copies alone, so the copies must be equal for this tail to agree
    // with the loop.
    out[i] = Lerp(a[i], b[i], weights[4 * i]);
  }
}

// ---- AVX2: the same steps on eight pixels (two 128-bit halves of four). ----

#define GLIMMERFALL_AVX2 __attribute__((target("avx2")))

namespace {

// Lerp16 in fewer steps: (a (256 - w) + b w + 128) >> 8 = a + floor(((b - a) w + 128) / 256), and
// the rounding multiply gives the floor as ((b - a) 128 w + 2^14) >> 15 for |b - a| <= 255 and
// w <= 256, every term within 16 (the product 32) bits.
GLIMMERFALL_AVX2 inline __m256i Lerp16x2(__m256i a, __m256i b, __m256i w) {
  return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_slli_epi16(_mm256_sub_epi16(b, a), 7), w));
}
// The same with the weights given as w 128 (w in 0..255), for weights shared by several lerps.
GLIMMERFALL_AVX2 inline __m256i Lerp16x2Scaled(__m256i a, __m256i b, __m256i w128) {
  return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w128));
}

// As SpreadWeights within each 128-bit half: pixels 0, 1 | 4, 5 in *low, 2, 3 | 6, 7 in *high,
// matching the halves that unpacklo / unpackhi give.
GLIMMERFALL_AVX2 inline void SpreadWeightsx2(__m256i weights, __m256i* low, __m256i* high) {
  // This pack and the unpacks after it work within each 128-bit half, so weights 0..3 stay in the
  // lower half and 4..7 in the upper.
  __m256i w = _mm256_packs_epi32(weights, weights);
  w = _mm256_unpacklo_epi16(w, w);
  *low = _mm256_unpacklo_epi32(w, w);
  *high = _mm256_unpackhi_epi32(w, w);
}

// Gives [a0 a2 b0 b2 | a4 a6 b4 b6]. For pixels to come out in order, a must hold the pairs of
// pixels 0, 1, 4, 5 and b those of 2, 3, 6, 7.
GLIMMERFALL_AVX2 inline __m256i Evensx2(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}
// The right texels, in the same arrangement: [a1 a3 b1 b3 | a5 a7 b5 b7].
GLIMMERFALL_AVX2 inline __m256i Oddsx2(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// The cast leaves the upper half undefined; the insert then fills it with high.
GLIMMERFALL_AVX2 inline __m256i Join(__m128i low, __m128i high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// The bilinear samples of eight quads from their texels and weights (0..255), pixels in the same
// lanes throughout: across each row first, then down.
GLIMMERFALL_AVX2 inline __m256i BlendQuadsx2(__m256i topLeft, __m256i topRight, __m256i bottomLeft,
                                             __m256i bottomRight, __m256i across, __m256i down) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i acrossLow, acrossHigh, downLow, downHigh;
  SpreadWeightsx2(_mm256_slli_epi32(across, 7), &acrossLow, &acrossHigh);
  SpreadWeightsx2(_mm256_slli_epi32(down, 7), &downLow, &downHigh);
  const __m256i topLow = Lerp16x2Scaled(_mm256_unpacklo_epi8(topLeft, zero),
                                        _mm256_unpacklo_epi8(topRight, zero), acrossLow);
  const __m256i topHigh = Lerp16x2Scaled(_mm256_unpackhi_epi8(topLeft, zero),
                                         _mm256_unpackhi_epi8(topRight, zero), acrossHigh);
  const __m256i bottomLow = Lerp16x2Scaled(_mm256_unpacklo_epi8(bottomLeft, zero),
                                           _mm256_unpacklo_epi8(bottomRight, zero), acrossLow);
  const __m256i bottomHigh = Lerp16x2Scaled(_mm256_unpackhi_epi8(bottomLeft, zero),
                                            _mm256_unpackhi_epi8(bottomRight, zero), acrossHigh);
  return _mm256_packus_epi16(Lerp16x2Scaled(topLow, bottomLow, downLow),
                             Lerp16x2Scaled(topHigh, bottomHigh, downHigh));
}

}  // namespace

// Takes four positions at a time and gives the same values as the SSE2 kernel, as the operations
// and their order are equal. Up to three pixels remain for ShiftedOne.
GLIMMERFALL_AVX2 void BilinearPositionsAvx2(const PositionRow& row, int from, int to, int* shiftedU,
                                            int* shiftedV) {
  const __m256d handleX = _mm256_set1_pd(row.handleX), handleY = _mm256_set1_pd(row.handleY);
  const __m256d rowU = _mm256_set1_pd(row.rowU), rowV = _mm256_set1_pd(row.rowV);
  const __m256d scaleX = _mm256_set1_pd(row.levelScaleX);
  const __m256d scaleY = _mm256_set1_pd(row.levelScaleY);
  const __m256d grid = _mm256_set1_pd(256.0), half = _mm256_set1_pd(128.5);
  int i = from;
  for (; i + 4 <= to; i += 4) {
    const __m256d u = _mm256_add_pd(handleX, _mm256_add_pd(_mm256_loadu_pd(row.columnU + i), rowU));
    const __m256d v = _mm256_add_pd(handleY, _mm256_add_pd(_mm256_loadu_pd(row.columnV + i), rowV));
    const __m256d cu = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(u, scaleX), grid), half);
    const __m256d cv = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(v, scaleY), grid), half);
    // Four doubles convert to four 32-bit integers, which fill a 128-bit register exactly.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(shiftedU + i), _mm256_cvttpd_epi32(cu));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(shiftedV + i), _mm256_cvttpd_epi32(cv));
  }
  for (; i < to; ++i) {
    shiftedU[i] = ShiftedOne(row.handleX, row.columnU[i], row.rowU, row.levelScaleX);
    shiftedV[i] = ShiftedOne(row.handleY, row.columnV[i], row.rowV, row.levelScaleY);
  }
}

// Follows SampleQuadsSse2 with the same demands on the positions. The main difference is the order
// in which the texel pairs are loaded, which the shuffles within halves require.
GLIMMERFALL_AVX2 void SampleQuadsAvx2(const QuadSource& grid, const int* shiftedU,
                                      const int* shiftedV, int from, int to, uint32_t* samples) {
  const __m256i low8 = _mm256_set1_epi32(255);
  const std::ptrdiff_t stride = grid.stride;
  int i = from;
  for (; i + 8 <= to; i += 8) {
    const uint32_t* p[8];
    for (int k = 0; k < 8; ++k) {
      p[k] = QuadAt(grid, shiftedU[i + k], shiftedV[i + k]);
    }
    // Pairs of texels: [p0 p1 | p4 p5] and [p2 p3 | p6 p7], top and bottom rows.
    const __m256i top0145 = Join(_mm_unpacklo_epi64(LoadPair(p[0]), LoadPair(p[1])),
                                 _mm_unpacklo_epi64(LoadPair(p[4]), LoadPair(p[5])));
    const __m256i top2367 = Join(_mm_unpacklo_epi64(LoadPair(p[2]), LoadPair(p[3])),
                                 _mm_unpacklo_epi64(LoadPair(p[6]), LoadPair(p[7])));
    const __m256i bottom0145 =
        Join(_mm_unpacklo_epi64(LoadPair(p[0] + stride), LoadPair(p[1] + stride)),
             _mm_unpacklo_epi64(LoadPair(p[4] + stride), LoadPair(p[5] + stride)));
    const __m256i bottom2367 =
        Join(_mm_unpacklo_epi64(LoadPair(p[2] + stride), LoadPair(p[3] + stride)),
             _mm_unpacklo_epi64(LoadPair(p[6] + stride), LoadPair(p[7] + stride)));
    // Pixels in order 0 1 2 3 | 4 5 6 7.
    const __m256i topLeft = Evensx2(top0145, top2367), topRight = Oddsx2(top0145, top2367);
    const __m256i bottomLeft = Evensx2(bottom0145, bottom2367);
    const __m256i bottomRight = Oddsx2(bottom0145, bottom2367);
    const __m256i across =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(shiftedU + i)), low8);
    const __m256i down =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(shiftedV + i)), low8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(samples + i),
                        BlendQuadsx2(topLeft, topRight, bottomLeft, bottomRight, across, down));
  }
  if (i < to) {
    // The last few pixels as one more step of eight, the missing ones repeating the last pixel.
    int u[8], v[8];
    uint32_t out[8];
    for (int k = 0; k < 8; ++k) {
      // With i = 8 and to = 11 the indices are 8, 9, 10 and then 10 five more times.
      const int index = i + k < to ? i + k : to - 1;
      u[k] = shiftedU[index];
      v[k] = shiftedV[index];
    }
    // A call with exactly eight pixels leaves no rest, so the recursion is one level deep.
    SampleQuadsAvx2(grid, u, v, 0, 8, out);
    for (int k = 0; i + k < to; ++k) {
      samples[i + k] = out[k];
    }
  }
}

GLIMMERFALL_AVX2 void WriteMaskedAvx2(uint32_t* out, const uint32_t* samples, int count,
                                      uint32_t threshold) {
  const __m256i rgb = _mm256_set1_epi32(static_cast<int>(kRgbMask));
  const __m256i below = _mm256_set1_epi32(static_cast<int>(threshold) - 1);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i sample = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + i));
    const __m256i write = _mm256_cmpgt_epi32(_mm256_srli_epi32(sample, 24), below);
    // testz is true when no bit of the mask is set, that is when all eight pixels fail the
    // threshold.
    if (_mm256_testz_si256(write, write)) {
      continue;
    }
    __m256i* target = reinterpret_cast<__m256i*>(out + i);
    const __m256i old = _mm256_loadu_si256(target);
    // The blend chooses by the top bit of each byte; the comparison sets whole lanes, so a pixel
    // is taken or kept as a unit.
    _mm256_storeu_si256(target, _mm256_blendv_epi8(old, _mm256_and_si256(sample, rgb), write));
  }
  if (i < count) {
    // Up to seven pixels remain. Advancing both pointers by i keeps samples and target aligned to
    // each other.
    WriteMaskedSse2(out + i, samples + i, count - i, threshold);
  }
}

GLIMMERFALL_AVX2 void LerpRowAvx2(const uint32_t* a, const uint32_t* b, uint32_t weight,
                                  uint32_t* out, int count, uint32_t keep) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i kept = _mm256_set1_epi32(static_cast<int>(keep));
  const __m256i w = _mm256_set1_epi16(static_cast<short>(weight));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    const __m256i low =
        Lerp16x2(_mm256_unpacklo_epi8(first, zero), _mm256_unpacklo_epi8(second, zero), w);
    const __m256i high =
        Lerp16x2(_mm256_unpackhi_epi8(first, zero), _mm256_unpackhi_epi8(second, zero), w);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_and_si256(_mm256_packus_epi16(low, high), kept));
  }
  if (i < count) {
    // The SSE2 kernel gives the same bits, so where the eight-pixel groups end does not show in
    // the row.
    LerpRowSse2(a + i, b + i, weight, out + i, count - i, keep);
  }
}

GLIMMERFALL_AVX2 void LerpAcrossAvx2(const uint32_t* texels, int readableEnd, const int* columns,
                                     const int* weights, uint32_t* out, int count) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i reorder = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
  const long long* origin = reinterpret_cast<const long long*>(texels);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i column = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
    // The columns of a row run one way, backwards where the picture is turned half round or
    // mirrored: the block starts at the smaller end.
    const int first = std::min(columns[i], columns[i + 7]);
    const int last = std::max(columns[i], columns[i + 7]);
    __m256i left, right;
    if (last + 1 < first + 8 && first + 8 <= readableEnd) {
      // A picture drawn larger: the eight pixels read at most eight texels side by side, so one
      // load and two permutes give both texels of each pixel in order.
      const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + first));
      const __m256i index = _mm256_sub_epi32(column, _mm256_set1_epi32(first));
      left = _mm256_permutevar8x32_epi32(block, index);
      right = _mm256_permutevar8x32_epi32(block, _mm256_add_epi32(index, one));
    } else {
      const __m256i pairs0123 = _mm256_i32gather_epi64(origin, _mm256_castsi256_si128(column), 4);
      const __m256i pairs4567 =
          _mm256_i32gather_epi64(origin, _mm256_extracti128_si256(column, 1), 4);
      // The gathers give [l0 l1 l4 l5 | l2 l3 l6 l7], likewise the right texels: put in order.
      left = _mm256_permutevar8x32_epi32(Evensx2(pairs0123, pairs4567), reorder);
      right = _mm256_permutevar8x32_epi32(Oddsx2(pairs0123, pairs4567), reorder);
    }
    __m256i weightLow, weightHigh;
    SpreadWeightsx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i)), &weightLow,
                    &weightHigh);
    const __m256i low =
        Lerp16x2(_mm256_unpacklo_epi8(left, zero), _mm256_unpacklo_epi8(right, zero), weightLow);
    const __m256i high =
        Lerp16x2(_mm256_unpackhi_epi8(left, zero), _mm256_unpackhi_epi8(right, zero), weightHigh);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
  }
  for (; i < count; ++i) {
    out[i] = Lerp(texels[columns[i]], texels[columns[i] + 1], static_cast<uint32_t>(weights[i]));
  }
}

namespace {

// The four u (or v) positions of pixels i .. i + 3 of a row, in frame coordinates.
GLIMMERFALL_AVX2 inline __m256d FramePositions(__m256d handle, const double* columns, __m256d row) {
  // The sum is grouped as in ShiftedOne, for the same rounding.
  return _mm256_add_pd(handle, _mm256_add_pd(_mm256_loadu_pd(columns), row));
}

// 0 <= c < size for each of four positions, as four 64-bit lane masks.
GLIMMERFALL_AVX2 inline __m256d InsideFrame(__m256d c, __m256d size) {
  // The comparisons are ordered, so a NaN position counts as outside. A position equal to size is
  // outside as well.
  return _mm256_and_pd(_mm256_cmp_pd(c, _mm256_setzero_pd(), _CMP_GE_OQ),
                       _mm256_cmp_pd(c, size, _CMP_LT_OQ));
}

// ShiftedBilinear(GridCoordinate256(c, levelScale)) of four positions, given levelScale * 256: a
// power of two scales every rounding alike, so (c levelScale) 256 and c (levelScale 256) agree.
GLIMMERFALL_AVX2 inline __m128i ShiftedPositions(__m256d c, __m256d levelScale256) {
  return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(c, levelScale256), _mm256_set1_pd(128.5)));
}

// Two 64-bit lane masks of four lanes each as one mask of eight 32-bit lanes.
GLIMMERFALL_AVX2 inline __m256i NarrowMasks(__m256d low, __m256d high) {
  // [l0 l1 h0 h1 | l2 l3 h2 h3], one 32-bit half of each 64-bit lane, then the middle quarters
  // swapped.
  const __m256 halves =
      _mm256_shuffle_ps(_mm256_castpd_ps(low), _mm256_castpd_ps(high), _MM_SHUFFLE(2, 0, 2, 0));
  return _mm256_permute4x64_epi64(_mm256_castps_si256(halves), _MM_SHUFFLE(3, 1, 2, 0));
}

// The texel pairs at origin + offsets[a], [b], [c], [d] (each two texels side by side).
GLIMMERFALL_AVX2 inline __m256i LoadPairs(const uint32_t* origin, const int* offsets, int a, int b,
                                          int c, int d) {
  return Join(_mm_unpacklo_epi64(LoadPair(origin + offsets[a]), LoadPair(origin + offsets[b])),
              _mm_unpacklo_epi64(LoadPair(origin + offsets[c]), LoadPair(origin + offsets[d])));
}

}  // namespace

GLIMMERFALL_AVX2 long long PaintTurnedAvx2(const TurnedRows& rows, const QuadSource& grid,
                                           uint32_t threshold, uint32_t* out) {
  const __m256d handleX = _mm256_set1_pd(rows.handleX), handleY = _mm256_set1_pd(rows.handleY);
  const __m256d scaleX = _mm256_set1_pd(rows.levelScaleX * 256.0);
  const __m256d scaleY = _mm256_set1_pd(rows.levelScaleY * 256.0);
  const __m256d frameWidth = _mm256_set1_pd(rows.frameWidth);
  const __m256d frameHeight = _mm256_set1_pd(rows.frameHeight);
  const __m256i low8 = _mm256_set1_epi32(255);
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i stride = _mm256_set1_epi32(static_cast<int>(grid.stride));
  const __m256i rgb = _mm256_set1_epi32(static_cast<int>(kRgbMask));
  const __m256i below = _mm256_set1_epi32(static_cast<int>(threshold) - 1);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  constexpr int kPrefetchRows = 2;
  long long inside = 0;
  for (int j = 0; j < rows.count; ++j, out += rows.outStride) {
    // The pixels a few rows down are asked for now, so that their lines are on their way while
    // this row is sampled: a gift's rows are far apart in memory.
    if (j + kPrefetchRows < rows.count) {
      const uint32_t* ahead = out + kPrefetchRows * rows.outStride;
      for (int i = rows.from[j + kPrefetchRows]; i < rows.to[j + kPrefetchRows]; i += 16) {
        _mm_prefetch(reinterpret_cast<const char*>(ahead + i), _MM_HINT_T0);
      }
    }
    const __m256d rowU = _mm256_set1_pd(rows.rowU[j]), rowV = _mm256_set1_pd(rows.rowV[j]);
    const int to = rows.to[j];
    for (int i = rows.from[j]; i < to; i += 8) {
      const __m256d u0 = FramePositions(handleX, rows.columnU + i, rowU);
      const __m256d u1 = FramePositions(handleX, rows.columnU + i + 4, rowU);
      const __m256d v0 = FramePositions(handleY, rows.columnV + i, rowV);
      const __m256d v1 = FramePositions(handleY, rows.columnV + i + 4, rowV);
      // The same test as the per-pixel path: pixels whose centres map outside the frame are left.
      const __m256i inFrame = _mm256_and_si256(
          NarrowMasks(_mm256_and_pd(InsideFrame(u0, frameWidth), InsideFrame(v0, frameHeight)),
                      _mm256_and_pd(InsideFrame(u1, frameWidth), InsideFrame(v1, frameHeight))),
          _mm256_cmpgt_epi32(_mm256_set1_epi32(to - i), lanes));
      // No step is skipped, not even one wholly outside or transparent: within the shape's runs
      // those are too few to pay for the mispredicted branches that tell them apart.
      inside += __builtin_popcount(
          static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(inFrame))));
      const __m256i su = Join(ShiftedPositions(u0, scaleX), ShiftedPositions(u1, scaleX));
      const __m256i sv = Join(ShiftedPositions(v0, scaleY), ShiftedPositions(v1, scaleY));
      // Lanes outside read texel (0, 0): always inside the grid.
      const __m256i offset = _mm256_and_si256(
          inFrame, _mm256_add_epi32(
                       _mm256_mullo_epi32(_mm256_sub_epi32(_mm256_srai_epi32(sv, 8), one), stride),
                       _mm256_sub_epi32(_mm256_srai_epi32(su, 8), one)));
      alignas(32) int offsets[8];
      _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), offset);
      // Pairs of texels: [p0 p1 | p4 p5] and [p2 p3 | p6 p7], top and bottom rows.
      const __m256i top0145 = LoadPairs(grid.origin, offsets, 0, 1, 4, 5);
      const __m256i top2367 = LoadPairs(grid.origin, offsets, 2, 3, 6, 7);
      const __m256i bottom0145 = LoadPairs(grid.origin + grid.stride, offsets, 0, 1, 4, 5);
      const __m256i bottom2367 = LoadPairs(grid.origin + grid.stride, offsets, 2, 3, 6, 7);
      // Pixels in order 0 1 2 3 | 4 5 6 7.
      const __m256i sample = BlendQuadsx2(
          Evensx2(top0145, top2367), Oddsx2(top0145, top2367), Evensx2(bottom0145, bottom2367),
          Oddsx2(bottom0145, bottom2367), _mm256_and_si256(su, low8), _mm256_and_si256(sv, low8));
      const __m256i write =
          _mm256_and_si256(inFrame, _mm256_cmpgt_epi32(_mm256_srli_epi32(sample, 24), below));
      // Within the run, the pixels left as they are may be stored back unchanged: cheaper than a
      // masked store, which only the run's last step needs.
      uint32_t* pixels = out + i;
      if (to - i >= 8) {
        const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels),
                            _mm256_blendv_epi8(old, _mm256_and_si256(sample, rgb), write));
      } else {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(pixels), write,
                               _mm256_and_si256(sample, rgb));
      }
    }
  }
  return inside;
}

}  // namespace platform::graphics::vectors

#endif
