/*
 * Gives each step hook an empty body, so a step overrides only those it needs and the level
 * manager can call any.
 */
#include "core/LevelStep.h"

void LevelStep::OnStepStartPlaying(bool) {}
void LevelStep::OnStepStopPlaying() {}
void LevelStep::ResetStep() {}
void LevelStep::OnDoneButtonPressed() {}
void LevelStep::OnTapToActionPressed() {}
void LevelStep::OnFirstLevelTutorial() {}

void LevelStep::Fields(plat::FieldVisitor& f) {
    f("gameStep", gameStep)("isPlaying", isPlaying)("showHint", showHint)("firstLevel", firstLevel);
}
