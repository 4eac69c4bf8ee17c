#pragma once
// Texture noise from integer hashing: the same values on every run, no state, no tables.
#include <cstdint>

namespace artgen {

// A value in [0, 1) for an integer lattice point and a seed.
float LatticeNoise(int x, int y, uint32_t seed);
// Smoothly interpolated lattice noise in [0, 1).
float ValueNoise(float x, float y, uint32_t seed);
// Several octaves of value noise, each twice as fine and half as strong; result in [0, 1).
float FractalNoise(float x, float y, int octaves, uint32_t seed);

// The octaves a texture adds beyond its reference ones while a painting at a higher density is
// under way: the grain, pile and fur the reference size is too coarse to show.
class FinerDetail {
 public:
  explicit FinerDetail(int octaves);
  ~FinerDetail();
  FinerDetail(const FinerDetail&) = delete;
  FinerDetail& operator=(const FinerDetail&) = delete;

 private:
  int previous_;
};

// Fractal noise of `octaves` at the reference size and the finer octaves of the painting under way.
float TextureNoise(float x, float y, int octaves, uint32_t seed);

}  // namespace artgen
