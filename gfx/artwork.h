#pragma once
// The two pictures built into the executable, and the entry names the scene opens them by.
#include "platform/support/resource_store.h"

namespace gfx {

inline constexpr const char* kPhotographEntry = "gfx\\elka3.png";
inline constexpr const char* kGiftSheetEntry = "gfx\\Presents36x36.png";

// Registers both pictures in the store under their entry names, with the gift sheet's denser
// paintings under their denser names.
void RegisterArtwork(platform::ResourceStore& store);

}  // namespace gfx
