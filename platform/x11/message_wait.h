#pragma once
// Blocking until one of the program's message sources has something: the X connection, the
// termination signals, or the next timer deadline.
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::x11 {

// Waits until a descriptor is readable or timeoutMs passed (nullopt: no limit).
void WaitForReadable(const std::vector<int>& descriptors, std::optional<uint32_t> timeoutMs);

}  // namespace platform::x11
