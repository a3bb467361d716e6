// Headless runs: the null renderer stays in place; only the screen size is set.
#include "platform/app/app_loop.h"
#include "platform/render/render_service.h"

namespace plat {
namespace {

class HeadlessDriver final : public FrameDriver {
public:
    HeadlessDriver(int width, int height) : width_(width), height_(height) {}
    bool Attach(Engine& engine) override {
        engine.Service<RenderService>().SetScreenSize(width_, height_);
        return true;
    }

private:
    int width_, height_;
};

}  // namespace

void RegisterHeadlessDriver() {
    RegisterFrameDriver(RunMode::Headless, [](const AppOptions& o) {
        return std::make_unique<HeadlessDriver>(o.width, o.height);
    });
}

}  // namespace plat
