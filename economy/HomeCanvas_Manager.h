#pragma once
// The home gallery: the wall of picture slots that shows the pieces kept at the end of levels.
// Which slots hold a piece, and at what price, lives in the stored settings; the photos are PNG
// files in the data folder. Both are read back every time the scene is built.
#include <string>
#include <vector>

#include "core/LevelEndScreen.h"
#include "economy/HomePartners.h"
#include "economy/Home_Button.h"
#include "platform/core/instance_slot.h"
#include "platform/math/math.h"

namespace plat {
class ParticleSystem;
}

class HomeCanvas_Manager : public HomeSlotsGallery {
    PLAT_COMPONENT(HomeCanvas_Manager)
public:
    static plat::InstanceSlot<HomeCanvas_Manager> instance;

    plat::Ref<plat::GameObject> holder;
    plat::Ref<SellKeepPanelView> sellKeepPanel;
    std::vector<plat::Ref<Home_Button>> buttons;
    int imageDimentionRef = 700;
    int imageDimention = 700;
    int maxImagesCount = 6;
    plat::Ref<plat::ParticleSystem> coinParticles;
    std::vector<plat::Ref<plat::ParticleSystem>> pluscoinsParticles;
    int lastPlayedParticles = 0;
    int currentImagesCount = 0;
    std::string imageCountSaveId = "ImageCountId";
    std::vector<bool> homeItems;
    std::string savedDimentionID = "savedDimentionId";
    std::string blockSaveId = "blockSaveID";
    std::string priceSaveId = "priceSaveID";
    int currentNextIndex = 0;
    plat::Ref<Home_Button> home_Button;
    bool firstTimeOpened = false;

    bool IsThereIsEmptySpace() const override { return currentNextIndex != -1; }
    int GetCurrentNetIndex() const override { return currentNextIndex; }
    void ActivateItems() override;
    void DeactivateItem();
    void IncrementImageCount() override;
    void DecrementImageCount(int id) override;
    void DecrementImageCount();
    void ShowFirstSellPanel() override;
    void ShowSellPanel(Home_Button* button) override;
    void SetBuySellPanel(SellKeepPanelView* panel) { sellKeepPanel = panel; }
    void OnSellItemPressed();
    void OnKeepItemButtonPressed();
    void OnDoubleItemPressed() {}
    // Doubles the stored sale price of slot `index` (shown at once when the slot is filled).
    void DoubleItemPrice(int index);
    void PlayCoinParticles(plat::Vec3 position) override;
    void PlayParticlePlusOne(plat::Vec3 position) override;
    int GetCurrentItemsCount() const { return currentImagesCount; }
    int GetTotalCount() const { return int(buttons.size()); }
    void SaveDimention(int value);
    void RefreshItems();

    // The photo file of slot `index` in the data folder; empty when there is no data folder
    // (never a name at the root of the file system).
    static std::string PhotoPath(int index);

    void Awake() override;
    void Start() override { RefreshItems(); }
    void OnDestroy() override {
        instance.Release(this);
        current.Release(this);
        slots.Release(this);
    }
    void Fields(plat::FieldVisitor& f) override;

private:
    std::string SlotKey(const std::string& key, int index) const {
        return key + std::to_string(index);
    }
    // The slot's photo, or nullptr with `problem` saying why (logged by the caller, once).
    plat::SpritePtr LoadPhoto(int index, std::string& problem) const;
    // The stored sale price of slot `index`, read into 0 and up.
    int StoredPrice(int index) const;
    // A taken slot whose photo is gone or unreadable is given back: stored as empty, the bad
    // file moved aside (never deleted), so the slot can be filled and sold again.
    void FreeBrokenSlot(int index, const std::string& problem);
    void ShowFinalUI();
};
