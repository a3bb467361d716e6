/*
 * Builds the holder station first, then its panel from the same colour list, so a swatch number
 * and a box's colour number index the same materials. The closing check only logs: the build goes
 * on and returns both parts either way.
 */
#include "scene/holder.h"

#include <string>

#include "core/LevelManager.h"
#include "platform/core/log.h"
#include "screens/UIManager.h"

namespace scene {

Holder BuildHolder(plat::Engine& e, plat::GameObject* root, const ChoosingStation& choosing,
                   const GameContent& content, LevelManager& level) {
    Holder out;
    // Found by name under the root; with no root or no such child, the station gets a null light.
    plat::Transform* light = root ? root->transform().Find("Directional Light") : nullptr;
    out.station = BuildHolderStation(e, root, choosing, light ? &light->gameObject() : nullptr,
                                     content.colorData);
    out.ui = BuildHolderInterface(e, content.colorData);
    level.selectingHolder = out.station.step;
    if (UIManager* hud = e.FindObjectOfType<UIManager>(true)) WireHolderInterface(*hud, out.ui);

    // An order the shelves cannot serve could not be fitted: say which entry it is.
    const auto& items = content.requirements.requestItems;
    // An entry's index is the piece id it needs. Entry 5 matches both RingSolitaire and RingHalo,
    // and one of them having a box is enough.
    for (size_t i = 0; i < items.size(); ++i) {
        bool found = false;
        for (const AttachmentHolder* piece : out.station.pieces)
            found = found || (piece->id == int(i) && piece->boxContainerHolder);
        bool placed = false;
        for (const auto& p : out.station.step->shelfItemPositions) placed = placed || p.type == items[i].type;
        if (!found || !placed)
            plat::LogError("requirements.json: requestItems[" + std::to_string(i) +
                           "].type: no piece with its own box " + (placed ? "" : "and no shelf place ") +
                           "for this item on the holder shelves");
    }
    return out;
}

}  // namespace scene
