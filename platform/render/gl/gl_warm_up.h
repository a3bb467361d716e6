#pragma once
// The draws that make a driver build its machine code before play. Drivers that build the code
// of a program for each state it is drawn in at the first draw in that state (Mesa's llvmpipe
// does so, for tens of milliseconds each) would otherwise hold the frame in which a step first
// shows a kind of material, a picture or an outline. The warm-up frame draws every program the
// game draws with, in each state the frame gives it (opaque, blended, added; no texture and the
// kinds of pictures the game has; meshes and made-up geometry; the scene and the overlay; shadow
// casters, outlines, the gem smoothing), into a corner of a few pixels.
#include "platform/render/draw_list.h"

namespace plat {

// The frame to draw once before play, at the size the game draws at. It holds its own meshes,
// textures and materials.
RenderFrame WarmUpFrame(int width, int height);

}  // namespace plat
