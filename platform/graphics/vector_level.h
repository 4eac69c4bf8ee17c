#pragma once
// Which vector instructions the inner loops of the rasteriser use. Every level gives the same bits;
// the scalar level is the reference and the path for other processors.
namespace platform::graphics {

enum class VectorLevel { kScalar = 0, kSse2 = 1, kAvx2 = 2 };

// The best level this processor runs: AVX2 when it has it, SSE2 on every x86-64, else scalar.
VectorLevel SupportedVectorLevel();

// The level in use. It starts at the supported level, lowered by the environment variable
// GLIMMERFALL_VECTOR ("scalar", "sse2" or "avx2") read once on first use.
VectorLevel ActiveVectorLevel();

// Chooses the level for later draws (tests and the benchmark); never above the supported level.
void SetVectorLevel(VectorLevel level);

const char* VectorLevelName(VectorLevel level);

}  // namespace platform::graphics
