// The daily calendar over the home screen: a dimmed backdrop, a card with a cell per day (three
// to a row, the last day wide), the countdown, the Collect button, the close button and the
// special day's gift panel. Collecting bursts coins from the day's cell into the coin counter.
// The home screen's gift picture shakes while a reward is ready and a red dot marks its button.
#include "economy/CoinsCollectSpawner.h"
#include "economy/DailyRewardsManagerScript.h"
#include "economy/DailyReward_Day.h"
#include "economy/Spawner.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "presentation/CanvasGroubAlphaAnim.h"
#include "presentation/PanelEase.h"
#include "scene/economy.h"
#include "scene/interface_art.h"
#include "scene/interface_style.h"
#include "screens/UIManager.h"

namespace scene {

using namespace uistyle;
using plat::Color;
using plat::GameObject;
using plat::Vec2;

namespace {

// Alpha 0.55 lets the home screen show through behind the card.
constexpr Color kDim = Color(0.20f, 0.12f, 0.24f, 0.55f);
constexpr Color kCellBody = Color::FromBytes(255, 236, 214);
constexpr Color kCellDone = Color::FromBytes(190, 236, 214);
constexpr Color kGlow = Color::FromBytes(255, 214, 90);

// Builds one day as stacked panels under a common element: the glow, the uncollected face, then
// the collected face, each drawn over the one before. Both faces have the cell's full size, so
// switching on the collected one hides the other without any layout change. The cell keeps
// pointers to the parts that change, and the caller stores the cell with the manager.
DailyReward_Day* BuildDay(GameObject& parent, int dayNumber, int coins, bool special, Vec2 size, Vec2 at) {
    GameObject& o = plat::CreateElement(parent, "Day" + std::to_string(dayNumber), size, at)->gameObject();
    auto* cell = o.AddComponent<DailyReward_Day>();

    // Created first so that it lies behind the faces. It is 80 larger in each direction, so a 270
    // x 300 cell gets a 350 x 380 glow that shows as a rim 40 wide. It starts hidden.
    plat::UiImage* shine = plat::CreatePanel(o, "Shine", size + Vec2(80, 80), kGlow);
    shine->sprite = plat::RoundedRectSprite(64, 10.0f);
    shine->raycastTarget = false;
    shine->gameObject().SetActive(false);
    cell->shineImage = &shine->gameObject();

    plat::UiImage* body = plat::CreatePanel(o, "UnCollected", size, special ? Color::FromBytes(255, 214, 226) : kCellBody);
    body->raycastTarget = false;
    body->shadow.enabled = true;
    body->shadow.offset = {0, -8};
    body->shadow.color = Color(0.70f, 0.50f, 0.45f, 0.45f);
    GameObject& b = body->gameObject();
    // Text is placed from the cell's own edges, so both cell heights work: the day name sits at
    // 150 - 42 = 108 in a cell 300 tall and at 93 in the wide one, 270 tall.
    Label(b, "DayText", "Day " + std::to_string(dayNumber), 42, {size.x, 60}, {0, size.y * 0.5f - 42}, kInk);
    plat::CreateImage(b, "Icon", {110, 110}, uiart::Icon(special ? "gift" : "coin"), Color::White(), {0, 6})
        ->raycastTarget = false;
    cell->prizetext = Label(b, "PrizeText", std::to_string(coins), 52, {size.x, 70}, {0, -size.y * 0.5f + 44}, kGoldText);
    cell->UnCollectedImage = body;

    plat::UiImage* done = plat::CreatePanel(o, "Collected", size, kCellDone);
    done->raycastTarget = false;
    GameObject& d = done->gameObject();
    // The day name is repeated because this face covers the one that carries the first copy. The
    // prize is not repeated; a check takes the icon's place.
    Label(d, "DayText", "Day " + std::to_string(dayNumber), 42, {size.x, 60}, {0, size.y * 0.5f - 42}, Color::White());
    plat::CreateImage(d, "Check", {120, 120}, uiart::Icon("check"), Color::White(), {0, -14})->raycastTarget = false;
    d.SetActive(false);
    cell->collectedState = &d;
    return cell;
}

}  // namespace

// Finds the coin picture beside the first coin text, by looking up a sibling named "Coin". Returns
// null when there is no coin text or no such sibling, so renaming that object in the home screen
// leaves the burst without an end point.
plat::RectTransform* CoinCounter(const UIManager& ui) {
    if (ui.coinsText.empty() || !ui.coinsText.front()) return nullptr;
    plat::Transform* coin = ui.coinsText.front()->gameObject().parent()->transform().Find("Coin");
    return coin ? &plat::EnsureRectTransform(coin->gameObject()) : nullptr;
}

// Makes the coin template and puts a spawner on the carrier. The start point is the carrier's own
// rectangle, so moving the carrier moves where the coins come from. The counter may be null, as
// CoinCounter can return null, and is handed on unchecked.
CoinsCollectSpawner* AddCoinBurst(plat::Engine& e, GameObject& carrier, GameObject& parent,
                                  plat::RectTransform* counter) {
    static const char* kTemplate = "CoinBurstCoin";
    GameObject* coinTemplate = e.CreateTemplate(kTemplate);
    plat::EnsureRectTransform(*coinTemplate).SetSizeDelta({84, 84});
    auto* picture = coinTemplate->AddComponent<plat::UiImage>();
    picture->sprite = uiart::Icon("coin");
    // Flying coins must not catch taps meant for the buttons they pass over.
    picture->raycastTarget = false;
    coinTemplate->AddComponent<Spawner>();

    auto* burst = carrier.AddComponent<CoinsCollectSpawner>();
    burst->pointStart = &plat::EnsureRectTransform(carrier);
    burst->pointEnd = counter;
    burst->parent = &parent;
    burst->coin = coinTemplate;
    burst->numberOfCoins = 10;
    burst->TimeSpwaning = 0.5f;
    burst->TimeFlying = 0.7f;
    burst->SpawnDistance = 130;
    burst->RandSpeed = true;
    burst->speedOfCoinRotation = 220;
    burst->JumpPower = 160;  // pixels: the overlay's world units
    burst->numberOfJumps = 1;
    return burst;
}

// Builds the whole calendar under one canvas and hands each part to the manager, which sits on the
// canvas root and not on the panel. The panel is hidden at the end, while the manager's object
// stays active. Sibling order decides what covers what, so the gift panel has to come after the
// cells and the coin burst after the panel.
DailyRewardsManagerScript* BuildDailyCalendar(plat::Engine& e, const InterfaceParts& parts,
                                              const EconomyContent& content) {
    UIManager& ui = *parts.ui;
    plat::Canvas* canvas = plat::CreateCanvas(e, "DailyRewardsCanvas", 40);
    GameObject& root = canvas->gameObject();
    auto* manager = root.AddComponent<DailyRewardsManagerScript>();
    manager->daysValues = content.daysValues;
    manager->daysSpecialReward = content.daysSpecialReward;

    plat::UiImage* dim = plat::CreateImage(root, "RewardPanelHolder", {0, 0}, nullptr, kDim);
    dim->rectTransform().StretchToParent();
    GameObject& panel = dim->gameObject();
    manager->rewardPanelHolder = &panel;
    manager->windowsCG = panel.AddComponent<plat::CanvasGroup>();
    auto* fadeIn = panel.AddComponent<CanvasGroubAlphaAnim>();
    fadeIn->timeAll = 0.25f;
    fadeIn->canvasGroup = manager->windowsCG;

    // 900 across: clear of the sides on a 20:9 phone, whose layout is 966 wide.
    plat::UiImage* card = plat::CreatePanel(panel, "Card", {900, 1340}, kCream, {0, -20});
    card->shadow.enabled = true;
    card->shadow.offset = {0, -16};
    card->shadow.color = Color(0.40f, 0.25f, 0.35f, 0.45f);
    GameObject& c = card->gameObject();
    auto* ease = panel.AddComponent<PanelEase>();
    ease->card = &c;
    ease->fade = false;  // the backdrop's own fade
    plat::UiImage* title = plat::CreatePanel(c, "TitleTab", {520, 110}, kRose, {0, 660});
    Label(title->gameObject(), "Title", "Daily Rewards", 58, {500, 100}, {0, 4}, Color::White());
    plat::Button* close = IconButton(c, "CloseButton", "close", 110, kLavender, {390, 600});
    close->AddListener(plat::Ref<DailyRewardsManagerScript>(manager), &DailyRewardsManagerScript::OnCloseButtonPressed);

    // Cells: three to a row; a last day alone on its row gets the whole row.
    const int count = int(content.daysValues.size()) - 1;
    // Rounds up: seven days give (7 + 2) / 3 = 3 rows.
    const int rows = (count + 2) / 3;
    // Rows are centred at 420, 110 and -200. A fourth would fall at -510, over the countdown and
    // the Collect button, so more than nine days needs a new layout.
    const float top = 420, pitchY = 310;
    for (int i = 0; i < count; ++i) {
        const int row = i / 3, col = i % 3;
        // Seven days leave one over (7 % 3 = 1), so day 7 in row 2 is alone. With eight, the last
        // two keep the normal size in the left and middle columns.
        const bool alone = row == rows - 1 && count % 3 == 1;
        // The wide cell spans exactly three columns: 3 x 270 plus two gaps of 20 is 850. The gap
        // comes from the 290 column pitch below.
        const Vec2 size = alone ? Vec2(850, 270) : Vec2(270, 300);
        const Vec2 at = alone ? Vec2(0, top - pitchY * float(row)) : Vec2(290.0f * float(col - 1), top - pitchY * float(row));
        // Special days are listed by day number, counted from 1, while the values are indexed from
        // 0; hence i + 1 here and i in the next statement.
        const bool special = std::find(content.daysSpecialReward.begin(), content.daysSpecialReward.end(), i + 1) !=
                             content.daysSpecialReward.end();
        manager->days.push_back(BuildDay(c, i + 1, content.daysValues[size_t(i)], special, size, at));
    }

    manager->nextText = Label(c, "NextText", "Next reward in", 40, {600, 60}, {0, -395}, kInk);
    manager->timerText = Label(c, "TimerText", "", 56, {600, 76}, {0, -450}, kGoldText);
    plat::Button* claim = LabelButton(c, "ClaimButton", "Collect", {500, 140}, kMint, {0, -585});
    claim->AddListener(plat::Ref<DailyRewardsManagerScript>(manager), &DailyRewardsManagerScript::ClaimRewardButton);
    manager->claimButton = &claim->gameObject();
    // The button's text is looked up by the child name "Label"; if that is not found,
    // claimButtonText stays unset.
    if (plat::Transform* label = claim->transform().Find("Label"))
        manager->claimButtonText = label->gameObject().GetComponent<plat::UiText>();

    // The special day's gift: a panel over the card, paid when tapped.
    plat::Button* special = plat::CreateButton(c, "SpecialHolder", "", {900, 1000}, Color::FromBytes(255, 226, 236), {0, -30});
    if (auto* image = special->gameObject().GetComponent<plat::UiImage>()) image->sprite = plat::RoundedRectSprite(60, 2.0f);
    special->AddListener(plat::Ref<DailyRewardsManagerScript>(manager), &DailyRewardsManagerScript::OnSpecialHolderPressed);
    GameObject& s = special->gameObject();
    Label(s, "Title", "A special gift!", 70, {800, 100}, {0, 320}, kInk);
    plat::UiImage* gift = plat::CreateImage(s, "Gift", {380, 380}, uiart::Icon("gift"), kRose, {0, 30});
    gift->raycastTarget = false;
    Label(s, "Hint", "Tap to open", 54, {700, 90}, {0, -300}, kGoldText);
    s.SetActive(false);
    manager->specialHolder = &s;

    plat::RectTransform* counter = CoinCounter(ui);
    // A child of the root, not of the panel, so the panel's fade and its hiding do not touch coins
    // in flight, and they draw over the card.
    GameObject& burst = plat::CreateElement(root, "CollectParticles", {10, 10})->gameObject();
    // Switched off before the spawner is added, so that the component is not on an active object
    // while the scene is being built.
    burst.SetActive(false);
    AddCoinBurst(e, burst, root, counter);
    manager->collectParticles = &burst;
    // Hidden only once everything inside is built; the burst, outside it, has its own switch.
    panel.SetActive(false);

    // The home screen's gift button: its picture shakes, and a dot marks it, while a reward waits.
    if (ui.mainUIExtraButtonsHolder)
        if (plat::Transform* button = ui.mainUIExtraButtonsHolder->transform().Find("DailyRewardButton")) {
            if (plat::Transform* icon = button->Find("Icon")) manager->presentAnim = &icon->gameObject();
            // Parented to the button and not to its icon, so the dot stays still while the picture
            // shakes.
            plat::UiImage* dot = plat::CreateImage(button->gameObject(), "NotifyImage", {48, 48}, plat::CircleSprite(24),
                                                   Color::FromBytes(240, 84, 110), {52, 52});
            dot->raycastTarget = false;
            dot->shadow.enabled = true;
            dot->shadow.offset = {0, -4};
            dot->shadow.color = Color(1, 1, 1, 1);
            dot->gameObject().SetActive(false);
            manager->notifyImage = &dot->gameObject();
        }
    return manager;
}

}  // namespace scene
