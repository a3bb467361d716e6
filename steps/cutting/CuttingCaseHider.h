#pragma once
// Table dressing for the cutting view: the camera looks down on the stone from above, so while
// the cutting props are shown (this component's object is active) the chosen holder's case and
// door are hidden and the stone stands free on the props' stand. They come back when the props
// are hidden again (Done, or the step stopped).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"

class CuttingCaseHider : public plat::Component {
    PLAT_COMPONENT(CuttingCaseHider)
public:
    // Children of the chosen holder whose own renderer is hidden (their children stay shown).
    std::vector<std::string> hiddenRenderers{"Case"};

    void OnEnable() override;
    void OnDisable() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    std::vector<plat::Ref<plat::Renderer>> hidden_;
    plat::Ref<plat::GameObject> door_;
};
