#pragma once
// Draws the ad simulator's test advertisements over the game: while a full-screen ad shows,
// a card covering the screen with its countdown and a close button (a tap on the card is a
// click); while a banner is shown, a strip at the bottom in its background colour. It reads
// the simulator's state every frame and forwards the player's taps to it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace plat {

class AdSimulator;

class AdOverlayView : public Component {
    PLAT_COMPONENT(AdOverlayView)
public:
    std::string bannerUnit;  // the banner ad unit whose view is drawn

    // The parts, for tests and for restyling.
    GameObject* card() const { return card_.get(); }
    GameObject* banner() const { return banner_.get(); }
    UiText* countdown() const { return countdown_.get(); }
    GameObject* closeButton() const { return close_.get(); }

    void Awake() override;
    void Update() override;
    void Fields(FieldVisitor& f) override;

private:
    AdSimulator* Simulator() const;

    Ref<GameObject> card_;
    Ref<UiText> countdown_;
    Ref<GameObject> close_;
    Ref<UiText> closeLabel_;
    Ref<GameObject> banner_;
};

// Makes the overlay's canvas (drawn above everything, kept across scene loads) when the
// engine's ad mediation is the simulator. Returns the view, or nullptr.
AdOverlayView* InstallAdOverlay(Engine& engine);

}  // namespace plat
