#pragma once
// The choosing step's part of the interface, on an overlay canvas of its own above the HUD:
// the dark first-level overlay with its text, the diamond's colour panel (eight swatches with
// check marks, hidden until a holder is selected) and the shared hint hand with its arrows and
// text bubble. The HUD keeps the panel and the overlay in its fields (WireChoosingInterface).
#include "platform/core/engine.h"
#include "presentation/SwipeHintImage.h"
#include "steps/holder/ColorsSelectHolder.h"

namespace plat {
class RectTransform;
class UiText;
}  // namespace plat
class UIManager;

namespace scene {

struct ChoosingInterface {
    plat::GameObject* canvas = nullptr;
    plat::GameObject* colorFlowersPanel = nullptr;
    ColorsSelectHolder* colorsHolder = nullptr;
    plat::RectTransform* tutorialBlackImage = nullptr;
    plat::UiText* tutorialBlackText = nullptr;
    SwipeHintImage* hand = nullptr;
};

ChoosingInterface BuildChoosingInterface(plat::Engine& engine, int colourCount = 8);
// Gives the HUD its colour panel and tutorial overlay.
void WireChoosingInterface(UIManager& hud, const ChoosingInterface& ui);

}  // namespace scene
