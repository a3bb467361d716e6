// The keep-or-sell panel over the workshop, on a canvas above the end screen (the first level
// opens it from there): the piece's photo to tap for coins, its price, Sell, Keep and the
// double-price button, the come-back-tomorrow notice and the tap hint.
#include "economy/BuySellHomePanel.h"
#include "economy/HomeCanvas_Manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "presentation/CanvasGroubAlphaAnim.h"
#include "presentation/PanelEase.h"
#include "scene/interface.h"
#include "scene/interface_art.h"
#include "scene/interface_style.h"

namespace scene {

using namespace uistyle;
using plat::Color;
using plat::GameObject;
using plat::Vec2;

// Builds the whole panel hidden, fills in the fields of BuySellHomePanel and leaves the pointer
// with the gallery as well as the caller. The component belongs to its scene object, so neither of
// them may delete it.
BuySellHomePanel* BuildSellPanel(plat::Engine& e, HomeCanvas_Manager& gallery) {
    plat::Canvas* canvas = plat::CreateCanvas(e, "SellPanelCanvas", 20);
    // The backdrop is also the panel's root: the panel, its canvas group, the fade and the ease
    // all sit on it, so switching this one object on or off takes the card, coin and notice with
    // it.
    plat::UiImage* dim = plat::CreateImage(canvas->gameObject(), "BuySellHomePanel", {0, 0}, nullptr,
                                           Color(0.20f, 0.12f, 0.22f, 0.55f));
    dim->rectTransform().StretchToParent();
    GameObject& root = dim->gameObject();
    auto* panel = root.AddComponent<BuySellHomePanel>();
    panel->cv = root.AddComponent<plat::CanvasGroup>();
    auto* fade = root.AddComponent<CanvasGroubAlphaAnim>();
    fade->timeAll = 0.3f;
    // The fade drives the same canvas group that the panel holds as cv, so both see one
    // transparency.
    fade->canvasGroup = panel->cv.get();

    plat::UiImage* card = plat::CreatePanel(root, "Card", {900, 1240}, kCream, {0, 40});
    card->shadow.enabled = true;
    card->shadow.offset = {0, -14};
    card->shadow.color = Color(0.40f, 0.28f, 0.40f, 0.35f);
    GameObject& c = card->gameObject();
    auto* ease = root.AddComponent<PanelEase>();
    ease->card = &c;
    ease->fade = false;  // the backdrop's own fade
    // The card reaches 620 above its centre. The tab, 96 high and centred at 610, spans 562 to 658
    // and so sticks out 38 over the edge.
    plat::UiImage* tab = plat::CreatePanel(c, "TitleTab", {460, 96}, kRose, {0, 610});
    Label(tab->gameObject(), "Title", "Your piece", 54, {440, 90}, {0, 2}, Color::White());

    GameObject& holder = plat::CreateElement(c, "ProductHolder", {640, 640}, {0, 190})->gameObject();
    panel->productHolder = &holder;
    // Mat and photo hang under this inner object, so moving or scaling it carries both while the
    // holder keeps its place in the card.
    GameObject& anim = plat::CreateElement(holder, "ProductAnimation", {640, 640})->gameObject();
    panel->productAnimation = &anim;
    plat::UiImage* mat = plat::CreatePanel(anim, "Mat", {640, 640}, Color::FromBytes(250, 226, 176));
    mat->shadow.enabled = true;
    mat->shadow.offset = {0, -10};
    mat->shadow.color = Color(0.55f, 0.38f, 0.30f, 0.35f);
    // Starts without a sprite. The 580 box inside the 640 mat leaves a rim of 30 on each side, and
    // a picture that isn't square keeps its proportions.
    plat::UiImage* photo = plat::CreateImage(anim, "ProductImage", {580, 580}, nullptr);
    photo->preserveAspect = true;
    panel->productImage = photo;
    auto* tap = photo->gameObject().AddComponent<plat::Button>();
    tap->targetGraphic = plat::Ref<plat::Graphic>(photo);
    tap->AddListener(plat::Ref<BuySellHomePanel>(panel), &BuySellHomePanel::OnImageButtonPressed);

    // The start point and the coin are children of the root, not of the card, so the card's easing
    // doesn't move or scale them.
    GameObject& start = plat::CreateElement(root, "StartPoint", {10, 10}, {0, 120})->gameObject();
    panel->startPoint = &start;
    plat::UiImage* coin = plat::CreateImage(root, "FlyingCoin", {90, 90}, uiart::Icon("coin"));
    // A coin passing over the photo must not swallow the taps meant for it.
    coin->raycastTarget = false;
    coin->gameObject().AddComponent<plat::CanvasGroup>();
    coin->gameObject().SetActive(false);
    panel->flyingCoin = &coin->gameObject();

    // Inside the 300 wide pill the coin covers -128 to -52 and the text box -50 to 130, so a price
    // filling its box still clears the coin.
    plat::UiImage* price = plat::CreatePanel(c, "PricePill", {300, 100}, kButter, {0, -180});
    plat::CreateImage(price->gameObject(), "Coin", {76, 76}, uiart::Icon("coin"), Color::White(), {-90, 0})
        ->raycastTarget = false;
    panel->priceText = Label(price->gameObject(), "PriceText", "0", 58, {180, 90}, {40, 2}, Color::White());

    plat::UiImage* hint = plat::CreatePanel(c, "Hint", {560, 80}, Color(0.35f, 0.25f, 0.40f, 0.85f), {0, 540});
    hint->raycastTarget = false;
    Label(hint->gameObject(), "Text", "Tap the photo for coins!", 40, {540, 70}, {0, 2}, Color::White());
    panel->hintObject = &hint->gameObject();

    // Sell and Keep, 380 wide and centred at -205 and 205, leave a gap of 30 between them and 55
    // to each side of the card.
    plat::Button* sell = LabelButton(c, "SellButton", "Sell", {380, 150}, kMint, {-205, -330});
    sell->AddListener(plat::Ref<BuySellHomePanel>(panel), &BuySellHomePanel::OnSellButtonPressed);
    plat::Button* keep = LabelButton(c, "KeepButton", "Keep", {380, 150}, kLavender, {205, -330});
    keep->AddListener(plat::Ref<BuySellHomePanel>(panel), &BuySellHomePanel::OnKeepButtonPressed);
    // The leading spaces push the words right to make room for the icon at -180.
    plat::Button* twice = LabelButton(c, "DoublePriceButton", "     Price x2", {560, 130}, kRose, {0, -510});
    plat::CreateImage(twice->gameObject(), "Ad", {76, 76}, uiart::Icon("ad"), Color::White(), {-180, 6})
        ->raycastTarget = false;
    twice->AddListener(plat::Ref<BuySellHomePanel>(panel), &BuySellHomePanel::OnDoublePriceButtonPressed);
    panel->doubleCoinsButton = &twice->gameObject();

    plat::UiImage* notice = plat::CreatePanel(root, "ComeBackTomorrow", {780, 150}, Color::FromBytes(90, 70, 110), {0, 190});
    notice->raycastTarget = false;
    Label(notice->gameObject(), "Text", "That's all for now - come back tomorrow!", 40, {740, 120}, {0, 2},
          Color::White());
    // Flattened to no height as well as switched off, so showing it takes both steps: activate the
    // object and grow its y scale.
    notice->transform().SetLocalScale({1, 0, 1});
    notice->gameObject().SetActive(false);
    panel->comeBackTomorrow = &notice->gameObject();

    root.SetActive(false);
    gallery.sellKeepPanel = panel;
    return panel;
}

}  // namespace scene
