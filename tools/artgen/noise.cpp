/*
 * Builds repeatable texture noise by hashing integer points, blending between them and summing
 * ever finer layers. TextureNoise also reads a per-thread octave count, which a FinerDetail object
 * sets for its lifetime.
 */
#include "tools/artgen/noise.h"

#include <cmath>

namespace artgen {

namespace {

uint32_t Mix(uint32_t h) {
  // Each step can be undone, so different inputs never collide; the multiplications rely on
  // unsigned wraparound.
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// Per thread, so that paintings on two threads never mix their detail.
thread_local int finerOctaves = 0;

float Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float LatticeNoise(int x, int y, uint32_t seed) {
  const uint32_t h = Mix(static_cast<uint32_t>(x) * 0x9e3779b1U ^
                         Mix(static_cast<uint32_t>(y) * 0x85ebca77U ^ seed));
  // A float holds 24 bits exactly, so the largest result stays just below 1.
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float ValueNoise(float x, float y, uint32_t seed) {
  // Floor, not a plain cast, keeps negative cells right: -0.25 belongs to cell -1 with fraction
  // 0.75.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx);
  const float ty = Smooth(y - fy);
  const float top = LatticeNoise(ix, iy, seed) +
                    (LatticeNoise(ix + 1, iy, seed) - LatticeNoise(ix, iy, seed)) * tx;
  const float bottom = LatticeNoise(ix, iy + 1, seed) +
                       (LatticeNoise(ix + 1, iy + 1, seed) - LatticeNoise(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

FinerDetail::FinerDetail(int octaves) : previous_(finerOctaves) {
  // Replaces the outer count rather than adding to it; nested objects must end in reverse order,
  // on the same thread.
  finerOctaves = octaves;
}

FinerDetail::~FinerDetail() {
  finerOctaves = previous_;
}

float TextureNoise(float x, float y, int octaves, uint32_t seed) {
  return FractalNoise(x, y, octaves + finerOctaves, seed);
}

float FractalNoise(float x, float y, int octaves, uint32_t seed) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(octave) * 101U) * weight;
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    weight *= 0.5f;
  }
  // Dividing by the weights used keeps the range: three octaves total 0.875. At least one octave
  // is needed, or total stays zero.
  return sum / total;
}

}  // namespace artgen
