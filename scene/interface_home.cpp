// The home screen: coins, the customer and day labels with the day's three customer marks, the
// gallery wall of kept pieces (two rows of three slots on one page), the start button, the
// extra buttons (shop, daily reward, rate) and the privacy button, and the shop's back button.
#include "economy/HolderPage.h"
#include "economy/HomeCanvas_Manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "presentation/ButtonClickAnim.h"
#include "scene/interface.h"
#include "scene/interface_art.h"
#include "scene/interface_style.h"
#include "screens/Rateus_Button.h"
#include "screens/UIManager.h"

namespace scene {

using namespace uistyle;
using plat::Color;
using plat::GameObject;
using plat::Vec2;

namespace {

constexpr int kRows = 2;
constexpr int kColumns = 3;
// A compact wall low on the screen, so that the customer standing behind the counter is seen
// from the head to the counter's edge above it.
constexpr float kSlot = 146;
constexpr float kPitchX = 178;
constexpr float kPitchY = 172;

// The test banner (and a real one) takes the bottom 170 reference pixels of the screen: the
// home screen's buttons, their captions and the gallery above them stay clear of it.
constexpr float kAboveBanner = 170 + 20;
// Above the start button and the shop and daily buttons beside it (on narrow phones the wall
// reaches over their columns), with a gap.
constexpr float kGalleryBottom = kAboveBanner + 130 + 75 + 18;

void BuildTopBar(GameObject& home, UIManager& ui) {
    // Coins, top left.
    plat::UiImage* coins = plat::CreatePanel(home, "CoinsPill", {330, 110}, kCream, {200, -100});
    Anchor(coins->gameObject(), {0, 1});
    coins->shadow.enabled = true;
    coins->shadow.offset = {0, -8};
    coins->shadow.color = Color(0.55f, 0.40f, 0.45f, 0.25f);
    plat::CreateImage(coins->gameObject(), "Coin", {96, 96}, uiart::Icon("coin"), Color::White(), {-110, 0});
    plat::UiText* coinText = Label(coins->gameObject(), "CoinsText", "0", 58, {200, 90}, {40, 2}, kGoldText);
    ui.coinsText.push_back(coinText);

    // Customer and day, top centre.
    plat::UiImage* badge = plat::CreatePanel(home, "LevelBadge", {430, 190}, kLavender, {40, -120});
    Anchor(badge->gameObject(), {0.5f, 1});
    badge->shadow.enabled = true;
    badge->shadow.offset = {0, -10};
    badge->shadow.color = Color(0.50f, 0.40f, 0.70f, 1);
    ui.levelNumberText.push_back(
        Label(badge->gameObject(), "LevelNumberText", "Customer 1", 58, {410, 80}, {0, 42}, Color::White()));
    ui.dayCountText = Label(badge->gameObject(), "DayCountText", "Day 1", 42, {170, 60}, {-110, -40},
                            Color(1, 1, 1, 0.92f));
    for (int i = 0; i < 3; ++i)
        ui.customerImages.push_back(plat::CreateImage(badge->gameObject(), "CustomerMark", {62, 62},
                                                      uiart::Icon("mark_empty"), Color::White(),
                                                      {30 + 74.0f * float(i), -40}));
    ui.completeCustomerSprite = uiart::Icon("mark_done");
}

Home_Button* BuildSlot(GameObject& row, int id, float x) {
    plat::UiImage* own = plat::CreateImage(row, "Slot" + std::to_string(id), {kSlot, kSlot},
                                           uiart::Icon("slot"), Color::White(), {x, 0});
    GameObject& o = own->gameObject();
    auto* slot = o.AddComponent<Home_Button>();
    slot->id = id;
    // Child 0: the framed photo with its price, shown only while the slot holds a piece.
    GameObject& frame = plat::CreateElement(o, "Frame", {kSlot, kSlot})->gameObject();
    plat::UiImage* mat = plat::CreatePanel(frame, "Mat", {kSlot, kSlot}, Color::FromBytes(250, 226, 176));
    mat->shadow.enabled = true;
    mat->shadow.offset = {0, -8};
    mat->shadow.color = Color(0.55f, 0.38f, 0.30f, 0.35f);
    mat->raycastTarget = false;
    plat::CreatePanel(frame, "Inner", {kSlot - 18, kSlot - 18}, Color::White())->raycastTarget = false;
    slot->image = plat::CreateImage(frame, "Photo", {kSlot - 28, kSlot - 28}, nullptr);
    slot->image->preserveAspect = true;
    slot->image->raycastTarget = false;
    plat::UiImage* tag = plat::CreatePanel(frame, "PriceTag", {126, 50}, kButter, {0, -kSlot / 2 + 10});
    tag->raycastTarget = false;
    plat::CreateImage(tag->gameObject(), "Coin", {38, 38}, uiart::Icon("coin"), Color::White(), {-38, 0})
        ->raycastTarget = false;
    slot->priceText = Label(tag->gameObject(), "PriceText", "0", 32, {80, 46}, {16, 2}, Color::White());
    frame.SetActive(false);

    auto* button = o.AddComponent<plat::Button>();
    button->targetGraphic = plat::Ref<plat::Graphic>(own);
    button->AddListener(plat::Ref<Home_Button>(slot), &Home_Button::OnButtonPressed);
    o.AddComponent<ButtonClickAnim>();
    return slot;
}

HomeCanvas_Manager* BuildGallery(plat::Engine& e, GameObject& home) {
    const Vec2 board{kPitchX * kColumns + 24, kPitchY * kRows + 18};
    const Vec2 wallSize{board.x + 36, board.y + 50};
    // Its lower edge just above the buttons (and the banner's strip below them).
    plat::UiImage* wall = plat::CreatePanel(home, "HomeGallery", wallSize, kPeach, {0, kGalleryBottom + wallSize.y / 2});
    Anchor(wall->gameObject(), {0.5f, 0});
    wall->shadow.enabled = true;
    wall->shadow.offset = {0, -12};
    wall->shadow.color = Color(0.60f, 0.36f, 0.30f, 0.35f);
    GameObject& w = wall->gameObject();
    plat::CreatePanel(w, "Board", board, kCream, {0, -7});
    plat::UiImage* title = plat::CreatePanel(w, "TitleTab", {300, 64}, kRose, {0, wallSize.y / 2});
    Label(title->gameObject(), "Title", "My Gallery", 40, {300, 60}, {0, 2}, Color::White());

    auto* gallery = w.AddComponent<HomeCanvas_Manager>();
    gallery->holder = &w;
    GameObject& pageObject = plat::CreateElement(w, "Page", board, {0, -7})->gameObject();
    auto* page = pageObject.AddComponent<HolderPage>();
    int id = 0;
    for (int r = 0; r < kRows; ++r) {
        GameObject& rowObject =
            plat::CreateElement(pageObject, "Row" + std::to_string(r), {board.x, kSlot},
                                {0, kPitchY * (0.5f - float(r))})
                ->gameObject();
        auto* row = rowObject.AddComponent<HolderRow>();
        for (int c = 0; c < kColumns; ++c) {
            Home_Button* slot = BuildSlot(rowObject, id++, kPitchX * float(c - 1));
            row->buttons.push_back(slot);
            gallery->buttons.push_back(slot);
        }
        page->rows.push_back(row);
    }
    (void)e;
    return gallery;
}


void BuildButtons(GameObject& home, UIManager& ui) {
    plat::Button* start = LabelButton(home, "StartGameButton", "Start", {520, 160}, kMint, {0, kAboveBanner + 100},
                                      {0.5f, 0});
    start->AddListener(plat::Ref<UIManager>(&ui), &UIManager::EnableCustomerRequirment);
    ui.startGameButton = &start->gameObject();

    GameObject& extra = plat::CreateElement(home, "MainUIExtraButtonsHolder", {0, 0})->gameObject();
    plat::EnsureRectTransform(extra).StretchToParent();
    ui.mainUIExtraButtonsHolder = &extra;
    plat::Button* shop = IconButton(extra, "ShopButton", "shop", 150, kSky, {125, kAboveBanner + 130}, {0, 0});
    shop->AddListener(plat::Ref<UIManager>(&ui), &UIManager::OnShopButtonPressed);
    Label(shop->gameObject(), "Caption", "Shop", 34, {200, 50}, {0, -108});
    ui.shopButton = &shop->gameObject();
    plat::Button* daily = IconButton(extra, "DailyRewardButton", "gift", 150, kRose, {-125, kAboveBanner + 130}, {1, 0});
    daily->AddListener(plat::Ref<UIManager>(&ui), &UIManager::OnDailyRewardPressed);
    Label(daily->gameObject(), "Caption", "Daily", 34, {200, 50}, {0, -108});
    plat::Button* rate = IconButton(extra, "RateButton", "star", 110, kButter, {-120, -330}, {1, 1});
    auto* rateus = rate->gameObject().AddComponent<Rateus_Button>();
    rate->AddListener(plat::Ref<Rateus_Button>(rateus), &Rateus_Button::OnButtonPressed);

    plat::Button* privacy = LabelButton(home, "PrivacyButton", "Privacy", {190, 64},
                                        Color::FromBytes(196, 182, 214), {-120, -210}, {1, 1});
    privacy->AddListener(plat::Ref<UIManager>(&ui), &UIManager::OnButtonPressed);

    // The shop's own buttons: only the way back for now.
    GameObject& shopButtons = plat::CreateElement(home, "ShopButtonHolders", {0, 0})->gameObject();
    plat::EnsureRectTransform(shopButtons).StretchToParent();
    plat::Button* back = LabelButton(shopButtons, "ShopBackButton", "Back", {420, 150}, kLavender,
                                     {0, kAboveBanner + 100}, {0.5f, 0});
    back->AddListener(plat::Ref<UIManager>(&ui), &UIManager::OnShopBackButtonPressed);
    shopButtons.SetActive(false);
    ui.shopButtonHolders = &shopButtons;
}

}  // namespace

HomeCanvas_Manager* BuildHomeScreen(plat::Engine& engine, UIManager& ui, GameObject& homeRoot) {
    BuildTopBar(homeRoot, ui);
    HomeCanvas_Manager* gallery = BuildGallery(engine, homeRoot);
    BuildButtons(homeRoot, ui);
    return gallery;
}

}  // namespace scene
