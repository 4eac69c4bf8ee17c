/*
 * Builds a sibling file name from the target and 32 random bits, zero-padded to eight hex digits.
 */
#include "platform/support/temporary_name.h"

#include <cstdio>
#include <random>

namespace platform {

std::string TemporaryNameBeside(const std::string& target) {
  std::random_device random;
  char suffix[sizeof ".12345678.tmp"];
  std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
  return target + suffix;
}

}  // namespace platform
