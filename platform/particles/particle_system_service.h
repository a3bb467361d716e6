#pragma once
// The engine service that simulates every enabled particle system once per frame (in the
// LateUpdate phase, after the components' LateUpdate, so emitters sit where this frame put them)
// and adds their camera-facing quads to every camera's view through the render service.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"

namespace plat {

class Camera;
class ParticleSystem;

class ParticleSystemService final : public EngineService {
public:
    static constexpr int kHookOrder = 100;

    explicit ParticleSystemService(Engine& engine);
    ~ParticleSystemService() override;
    ParticleSystemService(const ParticleSystemService&) = delete;
    ParticleSystemService& operator=(const ParticleSystemService&) = delete;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    size_t systemCount() const;

    // Simulates every enabled system by its frame delta (the hook calls this).
    void Step();
    // Appends one draw per visible system with live particles (the render pass calls this).
    void AddDraws(const Camera& camera, RenderView& view);

    void OnComponentDestroyed(Component& c) override;

private:
    std::shared_ptr<DynamicGeometry> NextGeometry();

    Engine& engine_;
    std::vector<Ref<ParticleSystem>> systems_;
    bool stepping_ = false;
    bool holes_ = false;
    int hook_ = 0;
    int viewPass_ = 0;
    // Quads of this frame's draws, reused from frame to frame.
    std::vector<std::shared_ptr<DynamicGeometry>> geometry_;
    size_t geometryUsed_ = 0;
    int geometryFrame_ = -1;
};

}  // namespace plat
