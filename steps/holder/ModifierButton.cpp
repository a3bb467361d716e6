/*
 * Passes its modifier to the level manager first, as a plain int (delete_ arrives as 3), and to
 * the panel second.
 */
#include "steps/holder/ModifierButton.h"

#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "steps/holder/Decorations_UI_Holder.h"

void ModifierButton::OnButtonPressed() {
    Vibration::Vibrate(40);
    if (LevelManager* level = LevelManager::instance.get())
        level->OnModefierButtonPressed(int(decorationModify));
    if (Decorations_UI_Holder* panel = decorations_UI_Holder.get())
        panel->OnModefierButtonPressed(decorationModify);
}
