#pragma once
// Short-hands that build common interface objects with the house look: canvases, plain
// elements, rounded panels and images, texts in the default font, buttons with a label, and
// the joystick. Scene code and tests use them; every piece stays an ordinary component to tweak.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"

namespace plat {

// A root overlay canvas scaled from 1080 x 1920.
Canvas* CreateCanvas(Engine& engine, std::string name, int sortingOrder = 0);
// An element with a rectangle, centred on its parent's anchors by default.
RectTransform* CreateElement(GameObject& parent, std::string name, Vec2 size,
                             Vec2 anchoredPosition = Vec2(0.0f), Vec2 anchorMin = Vec2(0.5f),
                             Vec2 anchorMax = Vec2(0.5f));
// A rounded, soft-edged panel (sliced) in `color`.
UiImage* CreatePanel(GameObject& parent, std::string name, Vec2 size, Color color,
                     Vec2 anchoredPosition = Vec2(0.0f));
UiImage* CreateImage(GameObject& parent, std::string name, Vec2 size, SpritePtr sprite,
                     Color color = Color::White(), Vec2 anchoredPosition = Vec2(0.0f));
UiText* CreateText(GameObject& parent, std::string name, std::string text, float fontSize,
                   Vec2 size, Vec2 anchoredPosition = Vec2(0.0f),
                   TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded pastel button with a centred label (child "Label").
Button* CreateButton(GameObject& parent, std::string name, std::string label, Vec2 size,
                     Color color, Vec2 anchoredPosition = Vec2(0.0f));
// A round joystick of `diameter` with its handle (child "Handle").
Joystick* CreateJoystick(GameObject& parent, std::string name, float diameter,
                         Vec2 anchoredPosition = Vec2(0.0f));

}  // namespace plat
