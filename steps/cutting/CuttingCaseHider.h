#pragma once
// Table dressing for the cutting view. The camera looks straight down on the stone while the
// level is cutting, and the chosen holder's case (its roof first of all) would hide it: while
// the camera looks down during the cutting and polishing steps (polishing keeps the view), the
// case and its door are hidden and the stand shown, so the stone stands free on it; once the
// level moves on (or the camera turns away) they come back.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"

class DiamondHolder;

class CuttingCaseHider : public plat::Component {
    PLAT_COMPONENT(CuttingCaseHider)
public:
    // Children of the chosen holder whose own renderer is hidden (their children stay shown).
    std::vector<std::string> hiddenRenderers{"Case"};
    plat::Ref<plat::GameObject> stand;  // shown while the case is hidden
    // How far down the camera must look (its forward against world down).
    float lookingDown = 0.7f;

    void Update() override;
    void OnDisable() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    void Hide(DiamondHolder& holder);
    void Restore();

    plat::Ref<DiamondHolder> holder_;  // the holder whose case is hidden now
    std::vector<plat::Ref<plat::Renderer>> hidden_;
    plat::Ref<plat::GameObject> door_;
};
