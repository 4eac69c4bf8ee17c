/*
 * Hands the picture bytes linked into the executable to the resource store, each under the name
 * the scene later opens it by.
 */
#include "gfx/artwork.h"

#include <cstddef>
#include <cstdint>

// These arrays are declared without a bound, so sizeof cannot measure them and each length comes
// as a symbol of its own.
extern const uint8_t artwork_photograph[];
extern const std::size_t artwork_photograph_size;
extern const uint8_t artwork_gift_sheet[];
extern const std::size_t artwork_gift_sheet_size;
extern const uint8_t artwork_gift_sheet_2x[];
extern const std::size_t artwork_gift_sheet_2x_size;
extern const uint8_t artwork_gift_sheet_4x[];
extern const std::size_t artwork_gift_sheet_4x_size;

namespace gfx {

void RegisterArtwork(platform::ResourceStore& store) {
  store.Register(kPhotographEntry, artwork_photograph, artwork_photograph_size);
  store.Register(kGiftSheetEntry, artwork_gift_sheet, artwork_gift_sheet_size);
  store.Register(platform::DenserLocator(kGiftSheetEntry, 2), artwork_gift_sheet_2x,
                 artwork_gift_sheet_2x_size);
  store.Register(platform::DenserLocator(kGiftSheetEntry, 4), artwork_gift_sheet_4x,
                 artwork_gift_sheet_4x_size);
}

}  // namespace gfx
