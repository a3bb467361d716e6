#pragma once
// What the gallery asks of components that other parts of the game build: the keep-or-sell
// panel (it registers itself with the gallery when it starts) and the end screen's final
// interface after the first level's piece was kept or sold. The keep-or-sell panel derives from
// SellKeepPanelView; the end screen plays the FinalInterfaceScreen role beside LevelEndScreen
// and is found through the level manager.
#include "platform/sequence/behaviour.h"
#include "screens/FinalInterfaceScreen.h"
#include "platform/ui/sprite.h"

class Home_Button;

class SellKeepPanelView : public plat::Behaviour {
public:
    // The piece's photo and sale price, and the slot they belong to.
    virtual void SetData(plat::SpritePtr sprite, int moneyAmount, plat::Ref<Home_Button> button) = 0;
};
