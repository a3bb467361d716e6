#pragma once
// The shop's logic: the stored floor and wallpaper levels, applied to the scene's floor and wall
// materials at the first frame and after every upgrade, and the upgrade requests of the two
// buttons. The first upgrade of a kind in a run costs coins; later ones of that kind in the same
// run are unlocked by a rewarded advertisement (Shop_DontDestroyCheck remembers which).
#include <string>
#include <vector>

#include "economy/ShopButton.h"
#include "economy/ShopItems_Data.h"
#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"
#include "screens/HudPartners.h"

namespace plat {
class ParticleSystem;
}

class ShopManager : public ShopItemPresses, public RewardedAdPayer {
    PLAT_COMPONENT(ShopManager)
public:
    static plat::InstanceSlot<ShopManager> instance;

    ShopItems_Data data;
    // The coin counter, shaken when the coins are short.
    plat::Ref<plat::GameObject> moneyAnim;
    plat::Ref<plat::ParticleSystem> shopParticles;  // moved onto the pressed button
    plat::Ref<plat::ParticleSystem> wallParticles, floorParticles;
    plat::Ref<ShopButton> floorButton, wallPaperButton;
    std::vector<ShopRendererItem> floorRenderers, wallRenderers;
    std::string wallPaperLevelSaveID = "wallPaperLevelSaveIDx";
    int wallPaperId = 0;
    std::string floorLevelSaveID = "floorLevelSaveIDx";
    int floorId = 0;

    void OnShopItemPressed(ShopItemType type, ShopButtonState state) override;
    // The rewarded-advertisement payouts; the advertisement manager reaches them through
    // OnRewardedAdPaid (this shop holds the floor and wallpaper rewards).
    void floorwithads();
    void wallpaperwithads();
    void OnRewardedAdPaid(RewardTypes reward) override;
    // Bound beside the interface's own shop open and close handlers.
    void OnShopButtonPressed();
    void OnCloseButtonPressed();
    void ShakeMoneyHolder();

    void PrepareShopItems();
    void ChangeFloor(int id);
    void ChangeWallPaper(int id);

    void Awake() override;
    void Start() override { PrepareShopItems(); }
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    struct Kind;
    Kind KindOf(ShopItemType type);
    void BuyWithMoney(const Kind& kind);
    void Upgrade(const Kind& kind);
    void ApplyTexture(std::vector<ShopRendererItem>& renderers, const std::vector<ShopCategory>& levels, int id);
    void PrepareButton(ShopButton* button, const std::vector<ShopCategory>& levels, int id, bool withAd);
    void MoveShopParticlesTo(ShopButton* button);

    plat::Tween shake_;
};
