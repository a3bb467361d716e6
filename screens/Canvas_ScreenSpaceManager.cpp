/*
 * Switches the settings button on or off, and does nothing when none is set.
 */
#include "screens/Canvas_ScreenSpaceManager.h"

plat::InstanceSlot<Canvas_ScreenSpaceManager> Canvas_ScreenSpaceManager::instance;

void Canvas_ScreenSpaceManager::ChangeSettingsButtonPressed(bool shown) {
    if (settingsButton) settingsButton->SetActive(shown);
}
