#pragma once
// Panels ease in and out instead of popping: each time its object is shown, the panel's card
// grows from `closedScale` to its rest size with a small overshoot (and, with `fade`, its
// transparency group goes from clear to opaque); Close() shrinks and fades it and then hides
// the object. A closing panel takes no input: its group stops being interactable and stops
// catching the pointer at once, and both come back when it is shown again. Real time, so a
// paused game still animates its panels.
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/sequence/behaviour.h"
#include "platform/ui/canvas_group.h"

class PanelEase : public plat::Behaviour {
    PLAT_COMPONENT(PanelEase)
public:
    // What grows and shrinks (the panel's own object when empty); the backdrop around a card
    // stays still and only fades.
    plat::Ref<plat::GameObject> card;
    float openTime = 0.26f;
    float closeTime = 0.18f;
    float closedScale = 0.82f;
    // Fade the panel's own transparency group (off where another effect already fades it).
    bool fade = true;

    void Fields(plat::FieldVisitor& f) override {
        f("card", card)("openTime", openTime)("closeTime", closeTime)("closedScale", closedScale)(
            "fade", fade);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Eases the panel out and hides it at the end; hides at once when it is not shown.
    void Close();
    // For panels whose own closing sequence fades and hides them: only shrinks the card over
    // `seconds` (and stops input), leaving the fade and the hiding to the owner.
    void ShrinkAway(float seconds);
    bool opening() const { return phase_ == Phase::opening; }
    bool closing() const { return phase_ == Phase::closing; }

    // Closes `panel` through its PanelEase when it has one, else hides it at once.
    static void Hide(plat::GameObject* panel);
    // Shows `panel`; one that is still closing (or shrunk and waiting to be hidden) eases open
    // again from where it stands.
    static void Show(plat::GameObject* panel);
    // Shrinks `panel`'s card as its own sequence fades and hides it (nothing without a PanelEase).
    static void ShrinkAway(plat::GameObject* panel, float seconds);

private:
    enum class Phase { still, opening, closing };
    plat::GameObject& Card();
    plat::CanvasGroup* Group();
    void Apply(float scaleShare, float alpha);
    void Settle();
    void BeginClosing(float seconds, bool hide);
    void Reopen();

    Phase phase_ = Phase::still;
    float t_ = 0;
    float closing_ = 0.18f;
    bool hideAtEnd_ = true;
    plat::Vec3 rest_{1.0f};
    bool restKnown_ = false;
    bool blockedInput_ = false;
    bool shrunk_ = false;  // closed without hiding, waiting for its owner
};
