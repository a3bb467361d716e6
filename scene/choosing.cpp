/*
 * Builds the station first, then an interface with one swatch per colour component, and passes the
 * station's step to the level manager. A missing root or light becomes a null light, and a missing
 * HUD just skips the wiring.
 */
#include "scene/choosing.h"

#include "core/LevelManager.h"
#include "screens/UIManager.h"

namespace scene {

Choosing BuildChoosing(plat::Engine& e, plat::GameObject* root, plat::GameObject* camera,
                       const GameContent& content, LevelManager& level) {
    Choosing out;
    plat::Transform* light = root ? root->transform().Find("Directional Light") : nullptr;
    out.station = BuildChoosingStation(e, root, camera, light ? &light->gameObject() : nullptr,
                                       content.colorData);
    out.ui = BuildChoosingInterface(e, int(content.colorData.colorComponents.size()));
    level.choosingDiamond = out.station.step;
    if (UIManager* hud = e.FindObjectOfType<UIManager>(true)) WireChoosingInterface(*hud, out.ui);
    return out;
}

}  // namespace scene
