#pragma once
// The one interface every renderer provides: draw a frame, keep it as "the last drawn frame"
// for screen reads, and say what it did. Backends: gl/ (OpenGL ES 3.0 on EGL, GLFW or WebGL2)
// and null/ (no GPU, for logic tests). A backend never fails the caller: problems are logged
// and the frame is drawn as well as it can be.
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace plat {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;

    // Draws the frame into the backend's own target of frame.width x frame.height pixels.
    virtual void Render(const RenderFrame& frame) = 0;

    // Size of the last drawn frame (0x0 before the first).
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;
    // Pixels of the last drawn frame inside `rect`, rows from the bottom, exactly
    // rect.width x rect.height of them; parts outside the frame read as opaque black.
    // Returns false (and fills nothing) when no frame was drawn or the rect is empty.
    virtual bool ReadPixels(RectInt rect, std::vector<Color32>& out) = 0;

    // Shows the last frame on the default framebuffer of the current context (window backends).
    virtual void Present(int /*targetWidth*/, int /*targetHeight*/) {}

    virtual RenderStats lastStats() const = 0;

    // Profiling: with timing on, the backend waits for the GPU after each pass of a frame (and
    // with `perDraw` after each draw of the scene, summed per program and material) and keeps
    // what each took, which makes frames slower but shows where their time goes. Backends
    // without a GPU time nothing.
    virtual void SetPassTiming(bool /*on*/, bool /*perDraw*/) {}
    virtual const std::vector<PassTime>& lastPassTimes() const {
        static const std::vector<PassTime> none;
        return none;
    }
};

}  // namespace plat
