#pragma once
// What the level manager and the order panel hand to the end-of-level screen (the end screen
// component implements it), and what the end screen asks of the home gallery (the gallery
// implements KeptPiecesGallery and claims `current` when it is created). The two meet only here.
#include <string>

#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"

class LevelEndScreen : public plat::Behaviour {
public:
    virtual void SetStarsValue(float value) = 0;      // satisfaction 0..1
    virtual void SetCoinsValueText(int value) = 0;    // coins earned
    virtual void ChangeAvatarImage(const std::string& sprite) = 0;
};

// The gallery of kept pieces as the end screen sees it.
class KeptPiecesGallery : public plat::Behaviour {
public:
    static plat::InstanceSlot<KeptPiecesGallery> current;

    virtual bool IsThereIsEmptySpace() const = 0;
    // The slot the next kept photo fills, -1 when every slot is taken.
    virtual int GetCurrentNetIndex() const = 0;
    virtual void ActivateItems() = 0;
    // Marks the slot GetCurrentNetIndex() as taken; its photo file must be complete by then.
    virtual void IncrementImageCount() = 0;
    // Opens the keep-or-sell panel for the first slot (the first level's kept piece).
    virtual void ShowFirstSellPanel() = 0;
};
