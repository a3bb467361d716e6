#pragma once
// Hooks the GL interface renderer into the frame: installs itself as the interface's drawer,
// so the draw list is drawn in FramePhase::Render after the 3D scene. `bindTarget` (optional)
// binds the framebuffer the frame is drawn into and returns its size; without it the bound
// framebuffer is used at the interface's screen size. Install once a GL context is current.
#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/ui/gl/ui_gl_renderer.h"

namespace plat {

struct UiTargetSize {
    int width = 0, height = 0;
};

class UiGlService final : public EngineService {
public:
    explicit UiGlService(Engine& engine);
    ~UiGlService() override;

    // False when the renderer could not be made (logged).
    bool Install(std::function<UiTargetSize()> bindTarget = {});
    UiGlRenderer* renderer() const { return renderer_.get(); }

private:
    Engine& engine_;
    std::unique_ptr<UiGlRenderer> renderer_;
    std::function<UiTargetSize()> bindTarget_;
};

}  // namespace plat
