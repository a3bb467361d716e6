#pragma once
// What the gallery asks of components that other parts of the game build: the keep-or-sell
// panel (it registers itself with the gallery when it starts) and the end screen's final
// interface after the first level's piece was kept or sold. The keep-or-sell panel derives from
// SellKeepPanelView; the end screen plays the FinalInterfaceScreen role beside LevelEndScreen
// and is found through the level manager. And what a gallery slot asks of the gallery.
#include "core/LevelEndScreen.h"
#include "platform/math/math.h"
#include "platform/sequence/behaviour.h"
#include "platform/ui/sprite.h"
#include "screens/FinalInterfaceScreen.h"

class Home_Button;

// What a gallery slot asks of the gallery it belongs to: the keep-or-sell panel for its piece,
// emptying its stored place, and the coin bursts of a sale and of its small income. The gallery
// derives from this (beside what the end screen asks of it) and claims `slots` when created.
class HomeSlotsGallery : public KeptPiecesGallery {
public:
    static plat::InstanceSlot<HomeSlotsGallery> slots;
    virtual void ShowSellPanel(Home_Button* button) = 0;
    // Empties slot `id` in the stored state; its photo file is removed once that is saved.
    virtual void DecrementImageCount(int id) = 0;
    virtual void PlayCoinParticles(plat::Vec3 position) = 0;
    virtual void PlayParticlePlusOne(plat::Vec3 position) = 0;
};

class SellKeepPanelView : public plat::Behaviour {
public:
    // The piece's photo and sale price, and the slot they belong to.
    virtual void SetData(plat::SpritePtr sprite, int moneyAmount, plat::Ref<Home_Button> button) = 0;
};
