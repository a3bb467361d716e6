/*
 * Recolours a box by swapping one material in each listed renderer slot, and keeps the colour id
 * so that the panel can mark it later.
 */
#include "steps/holder/BoxContainerHolder.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"

void BoxContainerHolder::ChangeColor(int id, const plat::MaterialPtr& newMat) {
    colorId = id;
    for (const RendererItem& item : rendererItems) {
        plat::MeshRenderer* rend = item.rend.get();
        if (!rend) continue;
        // This is a local list: the change counts only once SetMaterials hands it back, and the
        // other slots keep their materials. With two materials, index 1 is the last one accepted.
        std::vector<plat::MaterialPtr> materials = rend->materials();
        if (item.index < 0 || size_t(item.index) >= materials.size()) {
            plat::LogWarning("BoxContainerHolder: " + gameObject().name() + " has no material slot " +
                             std::to_string(item.index));
            continue;
        }
        materials[size_t(item.index)] = newMat;
        rend->SetMaterials(std::move(materials));
    }
}

void BoxContainerHolder::Fields(plat::FieldVisitor& f) {
    f("attachPoint", attachPoint)("outline", outline)("attachToTableOffset", attachToTableOffset)(
        "colorId", colorId)("rendererItems", rendererItems);
}
