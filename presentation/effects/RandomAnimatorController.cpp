/*
 * Start draws one controller from the list and hands it to the animator; with an empty list or no
 * animator nothing is changed.
 */
#include "presentation/effects/RandomAnimatorController.h"

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "presentation/effects/RandomEntry.h"

void RandomAnimatorController::Start() {
    auto* animator = gameObject().GetComponent<plat::Animator>();
    if (const auto* pick = effects::RandomEntry(controllers); pick && animator) animator->SetController(*pick);
}
