/*
 * Passes button edges on through one helper per side and keeps no state of its own, so a press is
 * ended only by the 0 its release sends.
 */
#include "steps/holder/ArrowsUi_LeftRight.h"

#include "core/LevelManager.h"
#include "core/Vibration.h"

namespace {
// With no level manager the button still vibrates, but the value is dropped, not kept for later.
void Left(int value) {
    Vibration::Vibrate(40);
    if (LevelManager* level = LevelManager::instance.get()) level->SetLeftArrowValue(value);
}
void Right(int value) {
    Vibration::Vibrate(40);
    if (LevelManager* level = LevelManager::instance.get()) level->SetRightArrowValue(value);
}
}  // namespace

void ArrowsUi_LeftRight::OnLeftButton_Down() { Left(1); }
void ArrowsUi_LeftRight::OnLeftButton_Up() { Left(0); }
void ArrowsUi_LeftRight::OnRightButton_Down() { Right(1); }
void ArrowsUi_LeftRight::OnRigthButton_Up() { Right(0); }
