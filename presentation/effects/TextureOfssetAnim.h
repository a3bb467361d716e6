#pragma once
// A scrolling texture: every frame the offset grows by `speed` x frame time and is set as the
// material's "_MainTex" offset.
#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/sequence/behaviour.h"

class TextureOfssetAnim : public plat::Behaviour {
    PLAT_COMPONENT(TextureOfssetAnim)
public:
    plat::Vec2 speed{0.1f, 0.0f};
    plat::Ref<plat::MeshRenderer> meshRenderer;

    void Update() override;
    void Fields(plat::FieldVisitor& f) override { f("speed", speed)("meshRenderer", meshRenderer)("offset", offset_); }

private:
    plat::Vec2 offset_{0.0f};
};
