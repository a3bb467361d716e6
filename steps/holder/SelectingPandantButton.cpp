/*
 * Passes a pendant option's id, its own button object and the ad flag to the level manager, and
 * does nothing when no manager exists.
 */
#include "steps/holder/SelectingPandantButton.h"

#include "core/LevelManager.h"
#include "platform/ui/image.h"

void SelectingPandantButton::SetUp(const plat::SpritePtr& img, int idVal) {
    id = idVal;
    const auto& children = gameObject().children();
    // An option without children keeps the new id but shows no picture.
    if (children.empty()) return;
    if (auto* image = children.front()->GetComponent<plat::UiImage>()) image->sprite = img;
}

void SelectingPandantButton::CallHook(bool withAd) {
    if (LevelManager* level = LevelManager::instance.get())
        level->OnSelectPandantButtonPressed(id, &gameObject(), withAd);
}
