/*
 * Keeps the floor and wallpaper levels, paints them on the scene and raises them for coins or an
 * advertisement. Awake reads and clamps both levels before Start applies them through
 * PrepareShopItems. A press enters at OnShopItemPressed: coins lead to BuyWithMoney, while an
 * advertisement is only requested and its payout returns later through OnRewardedAdPaid. Both
 * paths end in Upgrade, which stores the level, sets the kind's advertisement flag and refreshes
 * textures and buttons. KindOf gathers what differs between the two kinds.
 */
#include "economy/ShopManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerPrefs.h"
#include "core/Vibration.h"
#include "economy/Shop_DontDestroyCheck.h"
#include "platform/core/log.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "screens/HudPartners.h"
#include "screens/UIManager.h"

plat::InstanceSlot<ShopManager> ShopManager::instance;

// One kind of upgrade, as the request and the payout see it.
struct ShopManager::Kind {
    ShopItemType type;
    std::vector<ShopCategory>* levels;
    // Points at floorId or wallPaperId themselves, so raising the level through a Kind changes the
    // shop.
    int* id;
    const std::string* saveId;
    bool* withAd;  // null when no Shop_DontDestroyCheck is live
    ShopButton* button;
    plat::ParticleSystem* particles;
    const char* name;
};

namespace {
// A stored level outside the designer's list (an older build with more levels, a hand-edited
// store) shows the nearest level there is.
int ClampLevel(int stored, size_t count, const std::string& key) {
    // With 4 levels, last is 3: a stored 7 becomes 3 and a stored -2 becomes 0. An empty list also
    // gives 0, which is then no valid index, so users of the level still check the list.
    const int last = std::max(0, int(count) - 1);
    if (stored >= 0 && stored <= last) return stored;
    const int clamped = std::clamp(stored, 0, last);
    plat::LogWarning("Stored " + key + " " + std::to_string(stored) + " is not a shop level; using " +
                     std::to_string(clamped));
    return clamped;
}
}  // namespace

void ShopManager::Awake() {
    instance.Claim(this);
    current.Claim(this);
    RewardedAdPayer::Claim(RewardTypes::floor, this);
    RewardedAdPayer::Claim(RewardTypes::wallpaper, this);
    // The level lists must be filled before this runs, because their sizes set the limits; the
    // corrected value is not written back to the store.
    wallPaperId = ClampLevel(PlayerPrefs::GetInt(wallPaperLevelSaveID, 0), data.wallPapers.size(), wallPaperLevelSaveID);
    floorId = ClampLevel(PlayerPrefs::GetInt(floorLevelSaveID, 0), data.floor.size(), floorLevelSaveID);
}

ShopManager::Kind ShopManager::KindOf(ShopItemType type) {
    // A Kind holds bare pointers into this shop and the run object, so it is built for each
    // request and not kept.
    Shop_DontDestroyCheck* run = Shop_DontDestroyCheck::instance.get();
    if (type == ShopItemType::floor)
        return {type, &data.floor, &floorId, &floorLevelSaveID, run ? &run->floorWithAd : nullptr,
                floorButton.get(), floorParticles.get(), "floor"};
    return {type, &data.wallPapers, &wallPaperId, &wallPaperLevelSaveID, run ? &run->wallPaperWithAD : nullptr,
            wallPaperButton.get(), wallParticles.get(), "wallpaper"};
}

void ShopManager::PrepareShopItems() {
    ChangeFloor(floorId);
    ChangeWallPaper(wallPaperId);
    Shop_DontDestroyCheck* run = Shop_DontDestroyCheck::instance.get();
    // Without a run object no kind counts as switched to advertisements, and the button offers the
    // coin price.
    PrepareButton(floorButton.get(), data.floor, floorId, run && run->floorWithAd);
    PrepareButton(wallPaperButton.get(), data.wallPapers, wallPaperId, run && run->wallPaperWithAD);
}

void ShopManager::PrepareButton(ShopButton* button, const std::vector<ShopCategory>& levels, int id,
                                bool withAd) {
    if (!button || levels.empty()) return;
    const int n = int(levels.size());
    // The swatch is one level ahead, held at the last: with 4 levels, id 1 previews index 2 and id
    // 3 stays on index 3.
    button->SetPreview(levels[size_t(std::min(id + 1, n - 1))].texture);
    // The label is id + 1 in both branches. With 4 levels, id 0 shows "Lvl.1" with the price of
    // index 1, and id 3 shows "Lvl.4" with the maxed-out face.
    if (id < n - 1)
        button->SetData(id + 1, levels[size_t(id + 1)].price,
                        withAd ? ShopButtonState::withAD : ShopButtonState::withMoney);
    else
        button->SetData(n, levels[size_t(n - 1)].price, ShopButtonState::max);
}

void ShopManager::ChangeFloor(int id) { ApplyTexture(floorRenderers, data.floor, id); }

void ShopManager::ChangeWallPaper(int id) { ApplyTexture(wallRenderers, data.wallPapers, id); }

void ShopManager::ApplyTexture(std::vector<ShopRendererItem>& renderers, const std::vector<ShopCategory>& levels,
                               int id) {
    // An index outside the list leaves the materials as they are; this also covers id 0 with an
    // empty list.
    if (id < 0 || id >= int(levels.size())) return;
    const plat::TexturePtr& texture = levels[size_t(id)].texture;
    for (ShopRendererItem& item : renderers) {
        if (!item.rend) continue;
        std::vector<plat::MaterialPtr> list = item.rend->materials();
        if (item.index < 0 || item.index >= int(list.size())) {
            plat::LogWarning("Shop renderer " + item.rend->gameObject().name() + " has no material " +
                             std::to_string(item.index));
            continue;
        }
        list[size_t(item.index)]->SetMainTexture(texture);
        // The emission map changes along with the main texture, or a glowing material would keep
        // showing the previous level's pattern.
        list[size_t(item.index)]->SetTexture(plat::kEmissionMap, texture);
        item.rend->SetMaterials(std::move(list));
    }
}

void ShopManager::OnShopItemPressed(ShopItemType type, ShopButtonState state) {
    // The button's type can be set from a plain int in its Fields, and KindOf would treat an
    // unknown value as wallpaper.
    if (type != ShopItemType::floor && type != ShopItemType::wallPaper) return;
    const Kind kind = KindOf(type);
    switch (state) {
    case ShopButtonState::withMoney:
        BuyWithMoney(kind);
        break;
    case ShopButtonState::withAD:
        // Nothing is upgraded at this point; the level rises only when the reward is paid.
        if (RewardedAdRequests* ads = RewardedAdRequests::current.get())
            ads->ShowRewardedAd(type == ShopItemType::floor ? RewardTypes::floor : RewardTypes::wallpaper);
        else if (UIManager* ui = UIManager::instance.get())
            ui->ShowNoAdPanel();
        break;
    case ShopButtonState::max:
        break;
    }
}

void ShopManager::BuyWithMoney(const Kind& kind) {
    const int next = *kind.id + 1;
    // Tested before the coins are cut, since Upgrade would refuse only after the payment.
    if (next >= int(kind.levels->size())) return;  // maxed out: nothing left to buy
    GameManager* game = GameManager::instance.get();
    const int price = (*kind.levels)[size_t(next)].price;
    const int coins = game ? game->currentCoinAmount : 0;
    plat::LogInfo(std::to_string(coins) + " : " + std::to_string(price));
    // Exactly the price is enough: 50 coins buy a level costing 50. Without a GameManager even a
    // free level is refused.
    if (!game || coins < price) {
        ShakeMoneyHolder();
        return;
    }
    game->CutFromCoins(price);
    Upgrade(kind);
}

void ShopManager::OnDestroy() {
    instance.Release(this);
    current.Release(this);
    RewardedAdPayer::Release(RewardTypes::floor, this);
    RewardedAdPayer::Release(RewardTypes::wallpaper, this);
}

void ShopManager::OnRewardedAdPaid(RewardTypes reward) {
    if (reward == RewardTypes::floor) floorwithads();
    if (reward == RewardTypes::wallpaper) wallpaperwithads();
}

void ShopManager::floorwithads() { Upgrade(KindOf(ShopItemType::floor)); }

void ShopManager::wallpaperwithads() { Upgrade(KindOf(ShopItemType::wallPaper)); }

void ShopManager::Upgrade(const Kind& kind) {
    // Advertisement payouts come here without passing through BuyWithMoney, so the limit is tested
    // again.
    if (*kind.id + 1 >= int(kind.levels->size())) {
        plat::LogWarning(std::string("The ") + kind.name + " is already at its last level");
        return;
    }
    *kind.id += 1;
    PlayerPrefs::SetInt(*kind.saveId, *kind.id);
    PlayerPrefs::Save();
    // Set before PrepareShopItems below, so the refreshed button already asks for an advertisement
    // if a further level exists. A payout by advertisement sets it too.
    if (kind.withAd) *kind.withAd = true;
    MoveShopParticlesTo(kind.button);
    if (shopParticles) shopParticles->Play();
    if (kind.particles) kind.particles->Play();
    if (kind.button) kind.button->ActivateEffect();
    PrepareShopItems();
}

void ShopManager::MoveShopParticlesTo(ShopButton* button) {
    if (!shopParticles || !button) return;
    // The buttons live on the overlay canvas, whose world units are screen pixels: the burst is
    // put into the room just in front of the camera, under the button.
    const plat::Vec3 screen = button->transform().position();
    // Without a main camera the burst plays from wherever it last was.
    if (plat::Camera* camera = plat::Camera::main())
        shopParticles->transform().SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, 1.5f}));
}

void ShopManager::OnShopButtonPressed() { Vibration::Vibrate(35); }

void ShopManager::OnCloseButtonPressed() { Vibration::Vibrate(35); }

void ShopManager::ShakeMoneyHolder() {
    if (!moneyAnim) return;
    // Finishing the running shake first puts the counter back at rest; otherwise quick presses
    // would start from a displaced position and let it drift.
    shake_.Kill(true);
    plat::ShakeDef def;
    def.vibrato = 30;
    shake_ = plat::TweenShakePosition(*moneyAnim, 0.5f, plat::Vec3(28, 8, 0), def);
}

void ShopManager::Fields(plat::FieldVisitor& f) {
    f("moneyAnim", moneyAnim)("shopParticles", shopParticles)("wallParticles", wallParticles)(
        "floorParticles", floorParticles)("floorButton", floorButton)("wallPaperButton", wallPaperButton)(
        "floorRenderers", floorRenderers)("wallRenderers", wallRenderers)("wallPaperLevelSaveID",
                                                                          wallPaperLevelSaveID)(
        "wallPaperId", wallPaperId)("floorLevelSaveID", floorLevelSaveID)("floorId", floorId);
}
