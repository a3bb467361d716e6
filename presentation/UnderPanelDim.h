#pragma once
// An element on a canvas above a panel's dark backdrop that should look and act as if it lay
// under it (the corner gear, drawn above the order popup's canvas): while a backdrop shows, the
// element's pictures take the backdrop's colour the way the backdrop lays it over what is
// beneath, following the backdrop's own fade in and out, and taps pass through the element to
// the panel. So what is dimmed is never what the back key or a tap reaches first.
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

class UnderPanelDim : public plat::Behaviour {
    PLAT_COMPONENT(UnderPanelDim)
public:
    // The backdrops (full-screen images) that lie over this element when they show.
    std::vector<plat::Ref<plat::UiImage>> dims;

    // How much of a backdrop's colour lies over the element now (0 with none shown).
    float shownDim() const { return shown_; }
    // A backdrop shows: the element takes no taps.
    bool covered() const { return covered_; }

    void Start() override;
    void LateUpdate() override;
    void Fields(plat::FieldVisitor& f) override { f("dims", dims); }

private:
    struct Look {
        plat::Ref<plat::UiImage> image;
        plat::Color color, shadow;
    };
    void Apply(const plat::Color& over, float amount);

    std::vector<Look> looks_;
    plat::Ref<plat::CanvasGroup> group_;
    float shown_ = 0;
    bool covered_ = false;
};
