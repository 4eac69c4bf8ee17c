#pragma once
// Names for the temporary file that is written beside a file and then takes its place.

#include <string>

namespace platform {

// How many names a writer tries before it gives up; each one is taken only by an exclusive create.
inline constexpr int kTemporaryNameAttempts = 100;

// "<target>.<eight random hex digits>.tmp": a fresh name on every call, so two writers never share
// one and a file of another program is at worst skipped, never reused.
std::string TemporaryNameBeside(const std::string& target);

}  // namespace platform
