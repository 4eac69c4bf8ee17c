#pragma once
// Where things stand in the room photograph, shared by everything that paints or lights it.
#include "tools/artgen/geometry.h"

namespace artgen::layout {

inline constexpr int kWidth = 800;
inline constexpr int kHeight = 600;

// The back wall meets the floor along this row; the floor recedes towards the vanishing point.
inline constexpr float kFloorLineY = 400.0f;
inline constexpr Vec2 kVanishingPoint = {430.0f, 250.0f};

inline constexpr float kTreeAxisX = 215.0f;
inline constexpr float kTreeTopY = 40.0f;
inline constexpr float kTreeBaseY = 458.0f;
inline constexpr float kTreeHalfWidth = 172.0f;

inline constexpr Vec2 kWindowLow = {100.0f, 72.0f};
inline constexpr Vec2 kWindowHigh = {330.0f, 330.0f};

inline constexpr Vec2 kTableTop = {500.0f, 378.0f};
inline constexpr Vec2 kLampBulb = {500.0f, 282.0f};

inline constexpr Vec2 kCatCentre = {352.0f, 536.0f};

}  // namespace artgen::layout
