#pragma once
// The interface's colours and two small helpers shared by its builders: a round icon button
// with a lip and press punch, and a pill label.
#include <string>

#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_style.h"

namespace scene::uistyle {

inline constexpr plat::Color kCream = plat::Color::FromBytes(255, 248, 238);
inline constexpr plat::Color kInk = plat::Color::FromBytes(86, 66, 96);
inline constexpr plat::Color kMint = plat::Color::FromBytes(120, 214, 172);
inline constexpr plat::Color kRose = plat::Color::FromBytes(246, 142, 170);
inline constexpr plat::Color kSky = plat::Color::FromBytes(128, 192, 246);
inline constexpr plat::Color kLavender = plat::Color::FromBytes(178, 154, 240);
inline constexpr plat::Color kButter = plat::Color::FromBytes(255, 204, 96);
inline constexpr plat::Color kPeach = plat::Color::FromBytes(255, 178, 138);
inline constexpr plat::Color kGoldText = plat::Color::FromBytes(196, 128, 20);

// A circular button of `diameter` with a white icon, a darker lip and the press punch.
plat::Button* IconButton(plat::GameObject& parent, std::string name, const std::string& icon,
                         float diameter, plat::Color color, plat::Vec2 position,
                         plat::Vec2 anchor = plat::Vec2(0.5f));
// A rounded button with a bold white label, a lip and the press punch.
plat::Button* LabelButton(plat::GameObject& parent, std::string name, std::string label,
                          plat::Vec2 size, plat::Color color, plat::Vec2 position,
                          plat::Vec2 anchor = plat::Vec2(0.5f));
// A bold text in the house ink.
plat::UiText* Label(plat::GameObject& parent, std::string name, std::string text, float size,
                    plat::Vec2 box, plat::Vec2 position = plat::Vec2(0.0f),
                    plat::Color color = kInk);
// Sets an element's anchors to one point.
void Anchor(plat::GameObject& object, plat::Vec2 anchor);
// An element that appears during play pops in each time it is shown (a quick grow with a small
// overshoot) instead of blinking on; its transparency is left alone.
void PopIn(plat::GameObject& object, float seconds = 0.22f);

}  // namespace scene::uistyle
