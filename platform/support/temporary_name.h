#pragma once
// Names for the temporary file that is written beside a file and then takes its place.

#include <string>

namespace platform {

// How many names a writer tries before it gives up; each one is taken only by an exclusive create.
inline constexpr int kTemporaryNameAttempts = 100;

// "<target>.<eight random hex digits>.tmp", fresh on every call. Writers create it exclusively, so
// two of them never share one and a file of another program is skipped, never reused.
std::string TemporaryNameBeside(const std::string& target);

}  // namespace platform
