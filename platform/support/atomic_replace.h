#pragma once
// Puts one file in another's place in a single step, so a reader sees either the old file or the
// new one, never a mix or a gap. The two paths name files in the same directory.
#include <string>

namespace platform {

// Renames source to target, replacing any target file; false leaves both as they were.
bool AtomicReplace(const std::string& source, const std::string& target);

}  // namespace platform
