/*
 * Passes two linked-in byte arrays to a resource store, each with its own linked size, because an
 * array declared without a bound has no sizeof.
 */
#include "gfx/artwork.h"

#include <cstddef>
#include <cstdint>

extern const uint8_t artwork_photograph[];
extern const std::size_t artwork_photograph_size;
extern const uint8_t artwork_gift_sheet[];
extern const std::size_t artwork_gift_sheet_size;

namespace gfx {

void RegisterArtwork(platform::ResourceStore& store) {
  store.Register(kPhotographEntry, artwork_photograph, artwork_photograph_size);
  store.Register(kGiftSheetEntry, artwork_gift_sheet, artwork_gift_sheet_size);
}

}  // namespace gfx
