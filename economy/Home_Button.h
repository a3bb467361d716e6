#pragma once
// One picture slot of the home gallery. Empty, a tap takes on the waiting customer; filled, it
// shows the kept piece's photo and price, earns a coin now and then while it is on screen, and
// a tap opens the keep-or-sell panel for it.
#include "platform/sequence/behaviour.h"
#include "platform/ui/sprite.h"

namespace plat {
class UiImage;
class UiText;
}  // namespace plat

class Home_Button : public plat::Behaviour {
    PLAT_COMPONENT(Home_Button)
public:
    plat::Ref<plat::UiImage> image;    // the piece's photo
    plat::Ref<plat::UiText> priceText;
    int id = 0;                        // the slot's index in the gallery's list
    int pressesCount = 0;              // taps on the piece in the keep-or-sell panel
    bool hasItem = false;
    int valuePrice = 0;
    plat::SequenceHandle spawnMoneyrotineHolder;

    void OnButtonPressed();
    void SetData(plat::SpritePtr sprite, int price);
    void SellItem();
    plat::SpritePtr GetImageSprite() const;
    int GetPriceValue() const { return valuePrice; }

    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence SpawnMoney();
    void SetOwnImageAlpha(float alpha);
    void ShowFrame(bool shown);
};
