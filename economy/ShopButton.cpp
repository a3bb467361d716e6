/*
 * Shows one upgrade's level, price and face, passes taps to the shop and plays the upgrade spin.
 * SetData stores the face on show, and a tap hands that same state to the shop, which decides what
 * happens. ActivateEffect runs RotateItem as a sequence that holds the input blocker up for its
 * duration; blocking_ records that this button raised it.
 */
#include "economy/ShopButton.h"

#include <string>

#include "core/Vibration.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/UIManager.h"

plat::InstanceSlot<ShopItemPresses> ShopItemPresses::current;

namespace {
void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void BlockInput(bool blocked) {
    if (UIManager* ui = UIManager::instance.get()) ui->ActivateUIBlockerState(blocked);
}
}  // namespace

void ShopButton::OnButtonPressed() {
    // The spin of the last upgrade is still playing: the blocker normally swallows this tap, and
    // a scene without one must not buy twice either.
    if (spinning()) return;
    Vibration::Vibrate(40);
    if (ShopItemPresses* shop = ShopItemPresses::current.get()) shop->OnShopItemPressed(type, shopButtonState);
}

void ShopButton::SetData(int level, int price, ShopButtonState state) {
    if (levelText) levelText->SetText("Lvl." + std::to_string(level));
    if (priceText) priceText->SetText(std::to_string(price));
    // The three tests exclude one another, so at most one face is visible.
    Show(adOptionHolder, state == ShopButtonState::withAD);
    Show(moneyOptionHolder, state == ShopButtonState::withMoney);
    Show(maxHolder, state == ShopButtonState::max);
    shopButtonState = state;
}

void ShopButton::SetPreview(const plat::TexturePtr& texture) {
    if (!previewImage) return;
    previewImage->sprite = plat::MakeSprite(texture);
}

void ShopButton::ActivateEffect() {
    // A restart cuts the old run off before it lowers the blocker; the new run does that at its
    // end.
    StopSequence(spin_);
    spin_ = StartSequence(RotateItem());
}

void ShopButton::Tint(plat::Color to) {
    plat::UiImage* image = myImage.get();
    if (!image) return;
    // Half a second matches the wait between the two calls in RotateItem, so the yellow is reached
    // about when the fade to white begins.
    plat::TweenValueTo<plat::Color>(
        image, [image] { return image->color; }, [image](plat::Color c) { image->color = c; }, to, 0.5f);
}

plat::Sequence ShopButton::RotateItem() {
    blocking_ = true;
    BlockInput(true);
    plat::TweenPunchPosition(gameObject(), {0, 75, 0}, 1.0f, 1, 1.0f);
    plat::TweenPunchRotation(gameObject(), {0, 180, 0}, 1.0f, 4, 1.0f);
    Tint(plat::Color(1, 0.92f, 0.016f, 1));
    co_await plat::Seconds(0.5);
    Tint(plat::Color::White());
    co_await plat::Seconds(0.5);
    // Cleared here so that a later OnDisable does not lower a blocker raised by someone else.
    blocking_ = false;
    BlockInput(false);
}

void ShopButton::OnDisable() {
    // Leaving the shop in the middle of a spin stops the sequence: the blocker must not stay up.
    if (!blocking_) return;
    blocking_ = false;
    BlockInput(false);
}

void ShopButton::Fields(plat::FieldVisitor& f) {
    // The enums are visited as plain ints and written back afterwards, so values a visitor changes
    // reach the members.
    int t = int(type), s = int(shopButtonState);
    f("type", t)("shopButtonState", s)("priceText", priceText)("levelText", levelText)("myImage", myImage)(
        "adOptionHolder", adOptionHolder)("moneyOptionHolder", moneyOptionHolder)("maxHolder", maxHolder)("previewImage", previewImage);
    type = ShopItemType(t);
    shopButtonState = ShopButtonState(s);
}
