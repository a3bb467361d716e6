/*
 * Paints the first child in the option's colour at the start. A press sends the colour out before
 * touching its own picture, so the colour change goes through even without a HUD or an image.
 */
#include "steps/holder/SelectColorbutton.h"

#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "platform/ui/image.h"
#include "screens/UIManager.h"

void SelectColorbutton::Start() {
    const auto& children = gameObject().children();
    if (children.empty()) return;
    if (auto* image = children.front()->GetComponent<plat::UiImage>()) image->color = color;
}

void SelectColorbutton::OnButtonPressed() {
    Vibration::Vibrate(50);
    if (LevelManager* level = LevelManager::instance.get()) level->ColorChanged(color);
    UIManager* hud = UIManager::instance.get();
    plat::UiImage* image = gameObject().GetComponent<plat::UiImage>();
    if (!hud || !image) return;
    image->sprite = hud->selectedItemSprite;
    hud->ReturnLastNormalImage(image);
}
