#pragma once
// The interface's look in one place: a warm pastel palette, round corners and soft edges.
// Widgets made by ui_factory.h use it; game screens may pick other colours per element.
#include "platform/render/color.h"

namespace plat::ui_style {

inline constexpr Color kCream = Color::FromBytes(255, 246, 233);
inline constexpr Color kPeach = Color::FromBytes(255, 190, 160);
inline constexpr Color kRose = Color::FromBytes(247, 160, 186);
inline constexpr Color kMint = Color::FromBytes(160, 226, 200);
inline constexpr Color kSky = Color::FromBytes(160, 205, 245);
inline constexpr Color kLavender = Color::FromBytes(200, 182, 240);
inline constexpr Color kButter = Color::FromBytes(255, 226, 140);
inline constexpr Color kInk = Color::FromBytes(86, 70, 92);  // text on pastel
inline constexpr Color kShadow = Color::FromBytes(120, 80, 90, 60);

inline constexpr int kCornerRadius = 28;  // texels of the rounded sprite; panels and buttons
inline constexpr float kEdgeSoftness = 2.0f;

}  // namespace plat::ui_style
