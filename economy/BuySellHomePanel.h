#pragma once
// The keep-or-sell panel: opens over the workshop for a kept piece of the home gallery (and once
// by itself after the first level's piece was kept). It shows the piece's photo and price; Sell
// empties the slot and pays the price, Keep closes the panel, the double-price button only says
// that no advertisement is available. Taps on the photo pay a coin each, ten per piece for each
// scene load; after that a come-back-tomorrow notice pops up instead.
#include "economy/HomePartners.h"
#include "platform/math/math.h"

namespace plat {
class UiImage;
class UiText;
class CanvasGroup;
}  // namespace plat

class BuySellHomePanel : public SellKeepPanelView {
    PLAT_COMPONENT(BuySellHomePanel)
public:
    plat::Ref<plat::UiImage> productImage;
    plat::Ref<plat::UiText> priceText;
    plat::Ref<plat::GameObject> startPoint;     // where tap coins appear (panel's local space)
    plat::Ref<plat::GameObject> flyingCoin;     // template, with its own transparency group
    float SpawnDistance = 20;
    plat::Ref<plat::GameObject> productAnimation;
    plat::Ref<plat::GameObject> productHolder;
    plat::Ref<plat::CanvasGroup> cv;
    plat::Ref<plat::GameObject> doubleCoinsButton;
    plat::Ref<plat::GameObject> comeBackTomorrow;
    plat::Ref<plat::GameObject> hintObject;
    bool cantPressed = false;
    bool comeBackPanelActive = false;
    plat::Ref<Home_Button> home_Button;

    static constexpr int kTapsPerPiece = 10;

    void SetData(plat::SpritePtr sprite, int moneyAmount, plat::Ref<Home_Button> buttonRef) override;
    void OnSellButtonPressed();
    void OnKeepButtonPressed();
    void OnDoublePriceButtonPressed();
    void OnImageButtonPressed();
    void ShowNoAdPanel();  // the come-back notice

    bool closing() const { return closing_; }

    void Start() override;
    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence Close();
    plat::Sequence CoolDown();
    plat::Sequence ComeBack();
    void SpawnCoin();
    bool closing_ = false;
};
