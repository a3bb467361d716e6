#pragma once
// A gift box on the drawers: the point where its jewellery piece lands, its outline while
// marked, where it sits on the work table, and the renderer slots that show the box colour.
// ChangeColor puts a colour's material into every listed slot and remembers the colour.
#include <cstdint>
#include <vector>

#include "platform/render/material.h"
#include "platform/sequence/behaviour.h"

namespace plat {
class MeshRenderer;
class Outline;
}  // namespace plat

class BoxContainerHolder : public plat::Behaviour {
    PLAT_COMPONENT(BoxContainerHolder)
public:
    // One material slot of a renderer that shows the box colour.
    struct RendererItem {
        plat::Ref<plat::MeshRenderer> rend;
        std::int32_t index = 0;
        void Fields(plat::FieldVisitor& f) { f("rend", rend)("index", index); }
    };

    plat::Ref<plat::GameObject> attachPoint;
    plat::Ref<plat::Outline> outline;
    plat::Vec3 attachToTableOffset{0.0f};  // from the holder step's boxAttachPoint
    std::int32_t colorId = 0;              // index into ColorData.containersMaterials
    std::vector<RendererItem> rendererItems;

    // colorId = id; `newMat` goes into slot `index` of every item's renderer (a slot the
    // renderer does not have is logged and skipped).
    void ChangeColor(int id, const plat::MaterialPtr& newMat);

    void Fields(plat::FieldVisitor& f) override;
};
