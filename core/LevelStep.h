#pragma once
// The base of every crafting step. The level manager knows the steps only through these
// operations: it starts and stops them, forwards Done, Restart-step and Tap to the running one,
// and switches the first two into their guided first-level form. Every operation does nothing
// unless a step overrides it; a second OnStepStopPlaying must be harmless.
#include "core/GameSteps.h"
#include "platform/sequence/behaviour.h"

class LevelStep : public plat::Behaviour {
public:
    GameSteps gameStep = GameSteps::chossingDiamond;  // set per step in the scene; not read

    // The step's turn has come: store `shwhint` in showHint, begin the entry, set isPlaying
    // when ready for input.
    virtual void OnStepStartPlaying(bool shwhint);
    // Clear isPlaying, stop the hint overlay, hide the step's interface and scene objects.
    virtual void OnStepStopPlaying();
    // Undo the last action (the cutting step's Restart-step).
    virtual void ResetStep();
    // Done was pressed: end the interaction and call LevelManager::OnNextButtonPressed once.
    virtual void OnDoneButtonPressed();
    virtual void OnTapToActionPressed();
    // Level 1, before any step starts: switch to the guided form.
    virtual void OnFirstLevelTutorial();

    void Fields(plat::FieldVisitor& f) override;

protected:
    bool isPlaying = false;
    bool showHint = false;
    bool firstLevel = false;
};
