/*
 * Switches a picture slot between empty and filled and pays its income while it is filled. SetData
 * fills it and starts a sequence that adds a coin after each random wait; SellItem empties it,
 * pays the price and stops that sequence. Both sides share hasItem, which the loop tests again
 * after waiting. The gallery, game and sound objects are looked up at each use, so a missing one
 * skips just its own effect.
 */
#include "economy/Home_Button.h"

#include "core/GameManager.h"
#include "core/Vibration.h"
#include "economy/HomePartners.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/AudioManagerMain.h"
#include "screens/UIManager.h"

void Home_Button::OnButtonPressed() {
    if (!hasItem) {
        if (UIManager* ui = UIManager::instance.get()) ui->EnableCustomerRequirment();
        return;
    }
    Vibration::Vibrate(60);
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("pop");
    if (HomeSlotsGallery* gallery = HomeSlotsGallery::slots.get())
        gallery->ShowSellPanel(this);
}

void Home_Button::SetOwnImageAlpha(float alpha) {
    if (plat::UiImage* own = gameObject().GetComponent<plat::UiImage>())
        own->color = plat::Color(1, 1, 1, alpha);
}

void Home_Button::ShowFrame(bool shown) {
    // The frame is taken to be the first child, so the order of the children in the scene matters.
    const auto& children = gameObject().children();
    if (!children.empty()) children.front()->SetActive(shown);
}

void Home_Button::SetData(plat::SpritePtr sprite, int price) {
    if (image) image->sprite = std::move(sprite);
    valuePrice = price;
    if (priceText) priceText->SetText(std::to_string(price));
    hasItem = true;
    ShowFrame(true);
    SetOwnImageAlpha(0.0f);
    // A slot filled while hidden starts no income loop; a later SetData on the active object is
    // needed for that.
    if (gameObject().activeInHierarchy()) {
        // One income loop per slot: a second fill (the first level's refresh) replaces it.
        StopSequence(spawnMoneyrotineHolder);
        spawnMoneyrotineHolder = StartSequence(SpawnMoney());
    }
}

plat::Sequence Home_Button::SpawnMoney() {
    while (hasItem) {
        co_await plat::Seconds(plat::Random::Range(2.75f, 6.25f));
        // The piece may have been sold during the wait, and then no coin is due.
        if (!hasItem) break;
        if (HomeSlotsGallery* gallery = HomeSlotsGallery::slots.get())
            gallery->PlayParticlePlusOne(transform().position());
        if (GameManager* game = GameManager::instance.get()) game->AddCoinsAmountRefresh(1);
    }
    spawnMoneyrotineHolder = {};
}

void Home_Button::SellItem() {
    hasItem = false;
    ShowFrame(false);
    SetOwnImageAlpha(1.0f);
    HomeSlotsGallery* gallery = HomeSlotsGallery::slots.get();
    if (gallery) {
        gallery->DecrementImageCount(id);
        gallery->PlayCoinParticles(transform().position());
    }
    // Still the price from the last SetData, since emptying the slot does not reset it.
    if (GameManager* game = GameManager::instance.get()) game->AddCoinsAmountRefresh(valuePrice);
    StopSequence(spawnMoneyrotineHolder);
    spawnMoneyrotineHolder = {};
}

plat::SpritePtr Home_Button::GetImageSprite() const { return image ? image->sprite : nullptr; }

void Home_Button::Fields(plat::FieldVisitor& f) {
    f("image", image)("priceText", priceText)("id", id)("pressesCount", pressesCount)(
        "hasItem", hasItem)("valuePrice", valuePrice);
}
