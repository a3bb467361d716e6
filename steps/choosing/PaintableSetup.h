#pragma once
// Turns the cover copy of a cut diamond into a paintable surface: a paintable marker, a private
// copy of each material slot, a paintable main texture per slot and, watching each, a change
// counter that counts the texels the slot's triangles cover which are not yet polished
// (polished = white, fully transparent). When enabled it registers with the polishing step.
// RemoveComponenets drops the counters only, so the polished look stays for the later steps.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/mesh/painting/change_counter.h"
#include "platform/mesh/painting/paintable.h"

class PaintableSetup : public plat::Component {
    PLAT_COMPONENT(PaintableSetup)
public:
    plat::Ref<plat::GameObject> target;  // unset: this component's own object
    plat::Ref<plat::Paintable> paintable;
    std::vector<plat::Ref<plat::ChangeCounter>> changeCounters;
    std::vector<plat::Ref<plat::Component>> paintcomponents;

    void RemoveComponenets();

    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    bool setUp_ = false;
};
