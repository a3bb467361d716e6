// Per-frame simulation and drawing of particle systems; see particle_system_service.h.
#include "platform/particles/particle_system_service.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/particles/particle_drawing.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"

namespace plat {

// Keeps the list of particle systems, simulates them in a LateUpdate hook and appends their quads
// to each view in a render pass. Both callbacks capture this, so the destructor has to unregister
// them. Add and Remove edit the list that Step and AddDraws walk; while Step runs, a removal only
// leaves an empty entry, which Step erases once its loop is over. AddDraws takes a separate buffer
// from NextGeometry for each draw.
ParticleSystemService::ParticleSystemService(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::LateUpdate, [this] { Step(); }, kHookOrder);
    viewPass_ = engine_.Service<RenderService>().AddViewPass(
        [this](const Camera& camera, RenderView& view) { AddDraws(camera, view); });
}

ParticleSystemService::~ParticleSystemService() {
    engine_.RemoveHook(hook_);
    // The render service was made first, so it is still here when this one goes.
    if (auto* render = engine_.FindService<RenderService>()) render->RemovePass(viewPass_);
}

void ParticleSystemService::Add(ParticleSystem& system) {
    // A second entry for the same system would simulate and draw it twice per frame.
    for (const auto& r : systems_)
        if (r.get() == &system) return;
    systems_.emplace_back(&system);
}

void ParticleSystemService::Remove(ParticleSystem& system) {
    for (auto& r : systems_) {
        if (r.get() != &system) continue;
        // Step walks by index, so moving the last entry into this slot could make it skip a
        // system.
        if (stepping_) {
            r.Reset();
            holes_ = true;
        } else {
            // Filling the gap with the last entry avoids shifting the rest, but the list keeps no
            // order.
            r = systems_.back();
            systems_.pop_back();
        }
        return;
    }
}

size_t ParticleSystemService::systemCount() const {
    return size_t(std::count_if(systems_.begin(), systems_.end(),
                                [](const Ref<ParticleSystem>& r) { return bool(r); }));
}

void ParticleSystemService::Step() {
    stepping_ = true;
    // Systems added from inside Simulate land past n and wait for the next frame. Indexing also
    // survives the reallocation such an Add can cause.
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) {
        ParticleSystem* s = systems_[i].get();
        if (!s) {
            holes_ = true;
            continue;
        }
        if (s->isActiveAndEnabled()) s->Simulate(s->FrameDelta());
    }
    stepping_ = false;
    if (holes_) {
        std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
        holes_ = false;
    }
}

std::shared_ptr<DynamicGeometry> ParticleSystemService::NextGeometry() {
    // The first request of a new frame starts again at slot 0. Two cameras drawing three systems
    // take six slots, and the next frame reuses those six.
    if (geometryFrame_ != engine_.clock().frameCount) {
        geometryFrame_ = engine_.clock().frameCount;
        geometryUsed_ = 0;
    }
    if (geometryUsed_ == geometry_.size()) geometry_.push_back(std::make_shared<DynamicGeometry>());
    auto& slot = geometry_[geometryUsed_++];
    // Someone still holds last frame's quads: leave them theirs.
    if (slot.use_count() > 1) slot = std::make_shared<DynamicGeometry>();
    slot->Clear();
    return slot;
}

void ParticleSystemService::AddDraws(const Camera& camera, RenderView& view) {
    for (const auto& r : systems_) {
        const ParticleSystem* s = r.get();
        if (!s || !s->isActiveAndEnabled() || !s->rendering.enabled || s->particleCount() == 0)
            continue;
        const int layer = s->gameObject().layer();
        // Layer 3 tests bit 8 of the camera's mask.
        if ((camera.cullingMask() & (1u << unsigned(layer))) == 0) continue;
        auto geometry = NextGeometry();
        BuildParticleQuads(*s, view.camera, *geometry);
        DrawItem item;
        item.dynamic = geometry;
        item.material = s->rendering.material ? s->rendering.material : DefaultParticleMaterial();
        item.sortPosition = s->transform().position();
        item.sortingOrder = s->rendering.sortingOrder;
        item.castShadows = false;
        item.receiveShadows = false;
        view.items.push_back(std::move(item));
    }
}

void ParticleSystemService::OnComponentDestroyed(Component& c) {
    if (auto* s = dynamic_cast<ParticleSystem*>(&c)) Remove(*s);
}

}  // namespace plat
