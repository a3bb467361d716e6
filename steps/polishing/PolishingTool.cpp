/*
 * Switches the head's spin component and the motor sound on or off together, skipping whichever
 * reference is unset.
 */
#include "steps/polishing/PolishingTool.h"

void PolishingTool::StartEffect() {
    if (plat::Component* spin = rotate.get()) spin->SetEnabled(true);
    if (plat::AudioSource* sound = polishingSound.get()) sound->Play();
}

void PolishingTool::EndEffect() {
    if (plat::Component* spin = rotate.get()) spin->SetEnabled(false);
    if (plat::AudioSource* sound = polishingSound.get()) sound->Pause();
}
