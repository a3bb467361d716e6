/*
 * Builds the paint components for a mesh once, on first enabling, then hands itself to the level's
 * polishing step. Slots and mesh are read from this component's own object, while the new
 * components go onto target, which may be another object. The slot index ties together the cloner,
 * texture and counter made for one slot.
 */
#include "steps/choosing/PaintableSetup.h"

#include "core/LevelManager.h"
#include "core/StepRoles.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/mesh/painting/material_cloner.h"
#include "platform/mesh/painting/paintable_texture.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

void PaintableSetup::OnEnable() {
    // Enabled again after RemoveComponenets (or copied with its object): nothing to add twice.
    if (setUp_) return;
    setUp_ = true;
    if (!target) target = &gameObject();
    plat::GameObject& to = *target;
    paintable = to.GetComponent<plat::Paintable>() ? to.GetComponent<plat::Paintable>()
                                                   : to.AddComponent<plat::Paintable>();

    const plat::Renderer* renderer = gameObject().GetComponent<plat::Renderer>();
    // With no renderer or no material both loops below are skipped, yet the setup still registers,
    // with an empty counter list.
    const int slots = renderer ? int(renderer->sharedMaterials().size()) : 0;
    if (slots == 0) plat::LogWarning("PaintableSetup: '" + gameObject().name() + "' has no material to paint");
    // The cloners fill the front of paintcomponents and the textures follow: two slots give cloner
    // 0, cloner 1, texture 0, texture 1.
    for (int i = 0; i < slots; ++i) paintcomponents.emplace_back(to.AddComponent<plat::MaterialCloner>(i));

    const auto* filter = gameObject().GetComponent<plat::MeshFilter>();
    const std::shared_ptr<const plat::Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    for (int i = 0; i < slots; ++i) {
        auto* texture = to.AddComponent<plat::PaintableTexture>(i, "_MainTex");
        auto* counter = to.AddComponent<plat::ChangeCounter>();
        counter->color = {1.0f, 1.0f, 1.0f, 0.0f};
        counter->threshold = 0.0f;
        counter->mask = mesh;
        counter->maskSubMesh = i;
        counter->paintableTexture = texture;
        changeCounters.emplace_back(counter);
        paintcomponents.emplace_back(texture);
    }

    LevelManager* level = LevelManager::instance.get();
    // The cast also gives null when the level's polishing step is of another type.
    if (auto* step = level ? dynamic_cast<PaintSurfaceStep*>(level->polishing.get()) : nullptr)
        step->SetPaintSetup(this);
    else
        plat::LogWarning("PaintableSetup: no polishing step to paint for");
}

void PaintableSetup::RemoveComponenets() {
    for (const plat::Ref<plat::ChangeCounter>& counter : changeCounters)
        if (plat::ChangeCounter* c = counter.get()) engine().Destroy(c);
    changeCounters.clear();
    SetEnabled(false);
}

void PaintableSetup::Fields(plat::FieldVisitor& f) {
    f("target", target)("paintable", paintable)("changeCounters", changeCounters)(
        "paintcomponents", paintcomponents);
}
