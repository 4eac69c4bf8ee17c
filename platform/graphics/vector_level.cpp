/*
 * Keeps one process-wide vector level in a function-local static, filled on first use from the
 * environment and the processor check. Reads and later changes go through the same reference, and
 * both ways of setting it are capped, so the stored level never exceeds the supported one.
 */
#include "platform/graphics/vector_level.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/vector_kernels.h"

namespace platform::graphics {
namespace {

// The level asked for by GLIMMERFALL_VECTOR, or the supported one.
VectorLevel LevelFromEnvironment() {
  const VectorLevel supported = SupportedVectorLevel();
  const char* asked = std::getenv("GLIMMERFALL_VECTOR");
  if (asked == nullptr) {
    return supported;
  }
  // Any other text, "avx2" included, keeps the supported level.
  VectorLevel level = supported;
  if (std::strcmp(asked, "scalar") == 0) {
    level = VectorLevel::kScalar;
  } else if (std::strcmp(asked, "sse2") == 0) {
    level = VectorLevel::kSse2;
  }
  // Relies on the enumerators rising with capability: "sse2" (1) where only scalar (0) is
  // supported gives scalar.
  return std::min(level, supported);
}

VectorLevel& Active() {
  static VectorLevel level = LevelFromEnvironment();
  return level;
}

}  // namespace

VectorLevel SupportedVectorLevel() {
#if GLIMMERFALL_X86_VECTORS
  static const VectorLevel supported = [] {
    __builtin_cpu_init();  // needed when this runs before libgcc's own constructors
    return __builtin_cpu_supports("avx2") ? VectorLevel::kAvx2 : VectorLevel::kSse2;
  }();
  return supported;
#else
  return VectorLevel::kScalar;
#endif
}

VectorLevel ActiveVectorLevel() {
  return Active();
}

void SetVectorLevel(VectorLevel level) {
  // If this is the first use, the environment is still read, then overwritten, so it cannot undo
  // the choice later.
  Active() = std::min(level, SupportedVectorLevel());
}

const char* VectorLevelName(VectorLevel level) {
  switch (level) {
    case VectorLevel::kScalar:
      return "scalar";
    case VectorLevel::kSse2:
      return "sse2";
    case VectorLevel::kAvx2:
      return "avx2";
  }
  return "scalar";
}

}  // namespace platform::graphics
