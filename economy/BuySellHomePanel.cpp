/*
 * Runs a panel that sells or keeps one piece and pays coins for taps on its photo. Start registers
 * the panel with the gallery, SetData binds it to a slot, and Sell and Keep tell the gallery
 * before they start Close. closing_ is raised by Close and lowered by OnEnable, and while it is up
 * the button handlers return at once. The tap count lives on the slot, not here, so it does not
 * start again when the panel is reopened for the same slot.
 */
#include "economy/BuySellHomePanel.h"

#include "core/GameManager.h"
#include "core/LevelInterface.h"
#include "core/Vibration.h"
#include "economy/HomeCanvas_Manager.h"
#include "economy/Home_Button.h"
#include "platform/core/random.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/AudioManagerMain.h"
#include "presentation/PanelEase.h"

namespace {

void Play(const char* sound) {
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play(sound);
}

}  // namespace

void BuySellHomePanel::Start() {
    if (HomeCanvas_Manager* gallery = HomeCanvas_Manager::instance.get())
        gallery->SetBuySellPanel(this);
}

// Undoes what Close left behind: without it a reopened panel would ignore its buttons.
void BuySellHomePanel::OnEnable() {
    closing_ = false;
    if (plat::CanvasGroup* group = cv.get()) group->interactable = true;
}

void BuySellHomePanel::SetData(plat::SpritePtr sprite, int moneyAmount,
                               plat::Ref<Home_Button> buttonRef) {
    home_Button = buttonRef;
    if (productImage) productImage->sprite = std::move(sprite);
    if (priceText) priceText->SetText(std::to_string(moneyAmount));
}

// Sell and Keep close the panel; the closing group refuses every further tap, so neither can
// be pressed twice.
void BuySellHomePanel::OnSellButtonPressed() {
    if (closing_) return;
    Vibration::Vibrate(50);
    if (HomeCanvas_Manager* gallery = HomeCanvas_Manager::instance.get()) gallery->OnSellItemPressed();
    Play("coin");
    StartSequence(Close());
}

void BuySellHomePanel::OnKeepButtonPressed() {
    if (closing_) return;
    Vibration::Vibrate(50);
    if (HomeCanvas_Manager* gallery = HomeCanvas_Manager::instance.get())
        gallery->OnKeepItemButtonPressed();
    Play("pop");
    StartSequence(Close());
}

void BuySellHomePanel::OnDoublePriceButtonPressed() {
    if (closing_) return;
    Vibration::Vibrate(50);
    if (LevelInterface* hud = LevelInterface::current.get()) hud->ShowNoAdPanel();
}

plat::Sequence BuySellHomePanel::Close() {
    closing_ = true;
    plat::CanvasGroup* group = cv.get();
    if (group) {
        group->interactable = false;
        plat::TweenValue(group, group->alpha, 0.0f, 0.35f, [group](float a) { group->alpha = a; });
    }
    PanelEase::ShrinkAway(&gameObject(), 0.35f);
    // The fade and the shrink take 0.35 s; switching the object off any earlier would cut them
    // short.
    co_await plat::Seconds(0.36);
    gameObject().SetActive(false);
}

void BuySellHomePanel::OnImageButtonPressed() {
    if (closing_) return;
    Home_Button* slot = home_Button.get();
    if (!slot) return;
    // Starting from a count of 0, taps 1 to 10 find counts 0 to 9 and pay; the eleventh finds 10
    // and gets the notice.
    if (slot->pressesCount >= kTapsPerPiece) {
        ShowNoAdPanel();
        return;
    }
    if (GameManager* game = GameManager::instance.get()) game->AddCoinsAmount(1);
    SpawnCoin();
    ++slot->pressesCount;
    // The cool-down limits only the buzz and the shaking below. Coin, flying picture and count
    // come before this test, so quick taps are still paid.
    if (cantPressed) return;
    cantPressed = true;
    StartSequence(CoolDown());
    Vibration::Vibrate(50);
    if (productAnimation) {
        const float x = plat::Random::Range(-0.35f, 0.35f);
        const float y = plat::Random::Range(-0.125f, 0.125f);
        plat::TweenPunchScale(*productAnimation, {x, y, 0}, 0.2f, 10, 1.0f);
    }
    if (productHolder) {
        // Swings 20 degrees to one side or the other at about even odds.
        const float z = plat::Random::Range(0.0f, 1.0f) > 0.5f ? -20.0f : 20.0f;
        plat::TweenPunchRotation(*productHolder, {0, 0, z}, 0.5f, 10, 1.0f);
    }
}

plat::Sequence BuySellHomePanel::CoolDown() {
    co_await plat::Seconds(0.5);
    cantPressed = false;
}

void BuySellHomePanel::SpawnCoin() {
    if (!flyingCoin) return;
    plat::GameObject* coin = engine().Instantiate(*flyingCoin, &gameObject());
    coin->SetActive(true);
    // One random number spreads the coins sideways: with SpawnDistance 20, r / 3 stays within
    // about 6.7 units of the start point, while y begins 100 below it.
    const float r = plat::Random::Range(-SpawnDistance, SpawnDistance);
    const plat::Vec3 start = startPoint ? startPoint->transform().localPosition() : plat::Vec3(0.0f);
    coin->transform().SetLocalPosition(start + plat::Vec3(r / 3, -100, 0));
    coin->transform().SetLocalScale(plat::Vec3(0.0f));
    // The callbacks run later, when the coin may be gone, so they hold a checked reference instead
    // of the raw pointer.
    plat::Ref<plat::GameObject> ref(coin);
    plat::TweenScale(*coin, 1.0f, 0.35f).OnComplete([ref] {
        plat::GameObject* c = ref.get();
        if (!c) return;
        plat::TweenMoveLocalY(*c, c->transform().localPosition().y + 80, 1.0f);
        if (plat::CanvasGroup* group = c->GetComponent<plat::CanvasGroup>())
            plat::TweenValue(group, group->alpha, 0.0f, 1.0f, [group](float a) { group->alpha = a; });
    });
    Invoke("DestroyCoin", 1.3, [ref, this] {
        if (ref) engine().Destroy(ref.get());
    });
}

void BuySellHomePanel::ShowNoAdPanel() {
    // A second notice during the first would start a rival ComeBack on the same object; the flag
    // falls at the end of that sequence.
    if (comeBackPanelActive) return;
    comeBackPanelActive = true;
    if (hintObject) hintObject->SetActive(false);
    StartSequence(ComeBack());
}

plat::Sequence BuySellHomePanel::ComeBack() {
    plat::Ref<plat::GameObject> notice = comeBackTomorrow;
    if (notice) {
        notice->SetActive(true);
        plat::TweenScaleY(*notice, 1.0f, 0.25f);
    }
    // 0.8 s covers the 0.25 s opening and leaves about 0.55 s to read. The reference is tested
    // again after each wait, as the object may have been destroyed meanwhile.
    co_await plat::Seconds(0.8);
    if (notice) plat::TweenScaleY(*notice, 0.0f, 0.25f);
    co_await plat::Seconds(0.26);
    if (notice) notice->SetActive(false);
    comeBackPanelActive = false;
}

void BuySellHomePanel::Fields(plat::FieldVisitor& f) {
    f("productImage", productImage)("priceText", priceText)("startPoint", startPoint)(
        "flyingCoin", flyingCoin)("SpawnDistance", SpawnDistance)("productAnimation",
                                                                  productAnimation)(
        "productHolder", productHolder)("cv", cv)("doubleCoinsButton", doubleCoinsButton)(
        "comeBackTomorrow", comeBackTomorrow)("hintObject", hintObject)("cantPressed",
                                                                         cantPressed)(
        "comeBackPanelActive", comeBackPanelActive)("home_Button", home_Button);
}
