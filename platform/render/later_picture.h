#pragma once
// Pictures the first screen may not show, painted when they are first needed instead of before
// the game's first frame. Where the display asks for it (the browser: one thread, and a page that
// waits for the first frame) such a picture starts as a stand-in of its final size (clear, never
// drawn), and is painted either at once when something is about to show it or read its texels
// (PaintIfLater: the renderer before it uploads a texture, a reader of texels before it reads),
// or between two frames after the first (PaintOneLaterPicture, oldest first). The stand-in then
// takes the painted picture's pixels and sampling in place, so the materials and sprites that
// hold it show the picture. Otherwise (natively) every picture is painted at once. Main thread.
#include <functional>

#include "platform/render/texture.h"

namespace plat {

// Whether pictures made from now on wait to be painted (off at start).
void PaintPicturesLater(bool later);

// A texture of `width` x `height` that `paint` (typically a CachedPicture call) makes. A painting
// of another size is refused where a stand-in waits for it (an error is logged; the stand-in
// stays) and logged otherwise.
TexturePtr PaintedLater(int width, int height, std::function<TexturePtr()> paint);

// Paints `texture` now if it still waits to be painted; otherwise does nothing (quickly).
void PaintIfLater(const Texture& texture);

// Paints the oldest picture still waiting; false when none waits.
bool PaintOneLaterPicture();

}  // namespace plat
