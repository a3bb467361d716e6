#include "platform/ui/gl/ui_gl_service.h"

#include "platform/ui/ui_system.h"

namespace plat {

UiGlService::UiGlService(Engine& engine) : engine_(engine) {}

// The interface's drawer points at this service; both go with the engine, which runs no frame
// while it is being torn down.
UiGlService::~UiGlService() = default;

bool UiGlService::Install(std::function<UiTargetSize()> bindTarget) {
    if (!renderer_) renderer_ = UiGlRenderer::Create();
    if (!renderer_) return false;
    bindTarget_ = std::move(bindTarget);
    engine_.Service<UiSystem>().SetDrawer([this](const UiDrawList& list) {
        UiTargetSize size{list.width, list.height};
        if (bindTarget_) size = bindTarget_();
        renderer_->Draw(list, size.width, size.height);
    });
    return true;
}

}  // namespace plat
