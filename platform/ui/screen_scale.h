#pragma once
// Distances in screen pixels that are tuned on the 1080 x 1920 portrait reference screen (swipe
// thresholds, gesture tolerances, hint offsets) scaled to the actual screen the way the interface
// canvases scale, so that the same gesture means the same on every screen size and pixel ratio.
// Relies on the interface service's screen size and on the canvases' own scale factors.
#include "platform/math/math.h"

namespace plat {

class Engine;
class GameObject;

inline constexpr Vec2 kReferenceScreen{1080.0f, 1920.0f};
// The width-or-height match of a default interface canvas.
inline constexpr float kDefaultCanvasMatch = 0.5f;

// How many pixels of `screen` one reference pixel is, for a canvas matching width (0) or
// height (1) by `match`. 1 for a screen or reference without area.
float ReferencePixelScale(Vec2 screen, float match = kDefaultCanvasMatch);
// `referencePixels` on the reference screen, in pixels of `screen`.
float ReferenceToScreenPixels(float referencePixels, Vec2 screen,
                              float match = kDefaultCanvasMatch);
// The same on the engine's current screen (the interface service's screen size; the reference
// screen where there is no interface service).
float ReferenceToScreenPixels(const Engine& engine, float referencePixels,
                              float match = kDefaultCanvasMatch);
// The same as the root canvas of `element` (an interface element or a canvas's object) scales:
// use it for a distance measured against what is drawn on that canvas. Outside any canvas, as
// on the engine's screen with the default match.
float ReferenceToScreenPixels(const GameObject& element, float referencePixels);

}  // namespace plat
