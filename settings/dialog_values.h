#pragma once
// How the dialog's controls map to the two settings.
#include <cstdint>
#include <optional>
#include <string_view>

namespace settings {

constexpr int32_t kSizePositions = 15;  // slider positions per unit of size
// The ranges of the size slider and of the count stepper.
constexpr int32_t kLowestSizePosition = 1;
constexpr int32_t kHighestSizePosition = 30;
constexpr int32_t kLowestCount = 1;
constexpr int32_t kHighestCount = 200;

// The size slider's position for a size: size × 15 in double precision, truncated toward zero. The
// product is not reduced to 32 bits first, so sizes saved from the odd positions 17 to 29 reopen
// one position lower (17/15 as a float, times 15, is 16.99999988...). Sizes beyond any slider
// position, and NaN, give a position outside 1 to 30, which the slider keeps within its range.
int32_t SizeSliderPosition(float imageScale);

// The size a slider position stands for: the float nearest to position / 15.
float SizeForSliderPosition(int32_t position);

// A count or size from elsewhere (the command line) brought into what the dialog can set: 1 to 200
// gifts, and the sizes of slider positions 1 to 30. NaN gives the smallest size.
int32_t CountInDialogRange(int32_t count);
float SizeInDialogRange(float size);

// How many gifts a stepper change adds (negative: removes): the new position minus the count the
// dialog holds. A hand-edited count above what the scene can hold (Scene::kMaxGifts) is measured
// from the gifts really held instead, so that the scene then shows exactly the new count.
int32_t StepperDifference(int32_t position, int32_t imageNumber, int32_t heldGifts);

// The count a text typed into the count field stands for: a whole decimal number, optionally signed
// and surrounded by spaces, clamped to lowest..highest (however many digits it has). None for any
// other text, the empty text included.
std::optional<int32_t> TypedCount(std::string_view text, int32_t lowest, int32_t highest);

}  // namespace settings
