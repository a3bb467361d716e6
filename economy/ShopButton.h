#pragma once
// The upgrade button of one kind in the shop: the level reached, the price of the next level
// and one of three faces (watch an advertisement, pay coins, maxed out). Its spin after an
// upgrade blocks the interface's input for the second it plays.
#include "economy/ShopItems_Data.h"
#include "platform/core/instance_slot.h"
#include "platform/render/color.h"
#include "platform/render/texture.h"
#include "platform/sequence/behaviour.h"

namespace plat {
class UiText;
class UiImage;
}  // namespace plat

// What a shop button tells the shop: its item was pressed in the face it shows. The shop derives
// from this and claims `current` when it is created.
class ShopItemPresses : public plat::Behaviour {
public:
    static plat::InstanceSlot<ShopItemPresses> current;
    virtual void OnShopItemPressed(ShopItemType type, ShopButtonState state) = 0;
};

class ShopButton : public plat::Behaviour {
    PLAT_COMPONENT(ShopButton)
public:
    ShopItemType type = ShopItemType::floor;
    ShopButtonState shopButtonState = ShopButtonState::withMoney;
    plat::Ref<plat::UiText> priceText;
    plat::Ref<plat::UiText> levelText;
    plat::Ref<plat::UiImage> myImage;
    plat::Ref<plat::GameObject> adOptionHolder;
    plat::Ref<plat::GameObject> moneyOptionHolder;
    plat::Ref<plat::GameObject> maxHolder;
    // Optional: a swatch of the level on offer (of the last level once maxed out).
    plat::Ref<plat::UiImage> previewImage;

    // The button's tap.
    void OnButtonPressed();
    void SetData(int level, int price, ShopButtonState state);
    void SetPreview(const plat::TexturePtr& texture);
    // The spin that celebrates an upgrade.
    void ActivateEffect();
    bool spinning() const { return IsRunning(spin_); }

    void OnDisable() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence RotateItem();
    void Tint(plat::Color to);
    plat::SequenceHandle spin_;
    bool blocking_ = false;
};
