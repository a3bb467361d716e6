/*
 * Forwards this option's id and ad flag to the level manager, if one exists.
 */
#include "steps/holder/SelectingSticker_Holder.h"

#include "core/LevelManager.h"

void SelectingSticker_Holder::CallHook(bool withAd) {
    if (LevelManager* level = LevelManager::instance.get())
        level->OnSelectPandantButtonPressed(id, withAd);
}
