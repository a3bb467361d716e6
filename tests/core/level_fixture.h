#pragma once
// A small level for tests: the game state, the level manager with recording test steps, a
// recording interface and end screen, the door, the counter, the order bubble, customer
// templates of chosen sexes, hand items, emojis and the audio manager on a recording device.
// The scene is scene 0, so reloading it is what the game does between levels.
#include <string>
#include <vector>

#include "core/ContentRecords.h"
#include "core/DiamondHolderBase.h"
#include "core/GameManager.h"
#include "core/LevelEndScreen.h"
#include "core/LevelInterface.h"
#include "core/LevelManager.h"
#include "core/StepRoles.h"
#include "customer/CharcterHolder.h"
#include "customer/RequirmentWindow.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/services/haptics.h"
#include "presentation/AudioManagerMain.h"
#include "presentation/EmojiParticles_Manager.h"
#include "tests/harness/engine_fixture.h"

namespace leveltest {

// Records what the level asks of the interface.
class FakeInterface : public LevelInterface {
    PLAT_COMPONENT(FakeInterface)
public:
    std::vector<int> coinTexts, levelNumbers, progress, resultPercentages;
    std::vector<std::string> avatars, names;
    int endScreens = 0, noAdPanels = 0;
    std::vector<bool> startPressed;

    void UpdateCoinsText(int coins) override { coinTexts.push_back(coins); }
    void ChangeLevelNumber(int level) override { levelNumbers.push_back(level); }
    void SetAvatarImage(const std::string& s) override { avatars.push_back(s); }
    void SetAvatarName(const std::string& n) override { names.push_back(n); }
    void ChangeProgressState(int v) override { progress.push_back(v); }
    void ShowEndScreenShare() override { ++endScreens; }
    void ShowNoAdPanel() override { ++noAdPanels; }
    void OnStartGamePressed(bool withAd) override { startPressed.push_back(withAd); }
    void SetResultPhotoPercentage(int c) override { resultPercentages.push_back(c); }
    void Awake() override { current.Claim(this); }
};

class FakeEndScreen : public LevelEndScreen {
    PLAT_COMPONENT(FakeEndScreen)
public:
    std::vector<float> stars;
    std::vector<int> coins;
    std::vector<std::string> avatars;
    void SetStarsValue(float v) override { stars.push_back(v); }
    void SetCoinsValueText(int v) override { coins.push_back(v); }
    void ChangeAvatarImage(const std::string& s) override { avatars.push_back(s); }
};

// A step that plays every role and records each call by name.
class TestStep : public LevelStep,
                 public ColorChangingStep,
                 public CutPiecesStep,
                 public CleanedRatioStep,
                 public HolderChoiceStep {
    PLAT_COMPONENT(TestStep)
public:
    std::vector<std::string> calls;
    std::vector<int> colors;
    size_t cutItems = 0, diamondItems = 0;
    float cleaned = 0;
    bool drawWhenCleanedIsRead = false;  // GetCleanedRatio takes one random draw (order test)
    float drawnWhenCleanedWasRead = -1;
    plat::Ref<AttachmentHolderBase> chosen;
    int shelfItemType = -1;

    bool playing() const { return isPlaying; }
    bool hints() const { return showHint; }
    bool guided() const { return firstLevel; }

    void OnStepStartPlaying(bool shwhint) override {
        showHint = shwhint;
        isPlaying = true;
        calls.push_back("start");
    }
    void OnStepStopPlaying() override {
        isPlaying = false;
        calls.push_back("stop");
    }
    void ResetStep() override { calls.push_back("reset"); }
    void OnDoneButtonPressed() override { calls.push_back("done"); }
    void OnTapToActionPressed() override { calls.push_back("tap"); }
    void OnFirstLevelTutorial() override {
        firstLevel = true;
        calls.push_back("tutorial");
    }
    void ColorChanged(int id) override { colors.push_back(id); }
    void AddCuttedItems(const std::vector<plat::Ref<plat::GameObject>>& items) override {
        cutItems += items.size();
    }
    void AddDiamondItems(const std::vector<plat::Ref<plat::GameObject>>& items) override {
        diamondItems += items.size();
    }
    float GetCleanedRatio() override;
    void SetShelfItemType(ShelfItemType type) override { shelfItemType = int(type); }
    AttachmentHolderBase* ChosenAttachmentHolder() override { return chosen.get(); }
};

// A step that overrides nothing.
class PlainStep : public LevelStep {
    PLAT_COMPONENT(PlainStep)
};

class TestDiamond : public DiamondHolderBase {
    PLAT_COMPONENT(TestDiamond)
};

struct LevelSetup {
    int diamondKinds = 8;
    int colors = 8;
    std::vector<CharcterSex> shelfSexes{CharcterSex::female, CharcterSex::female,
                                        CharcterSex::none,   CharcterSex::male,
                                        CharcterSex::female, CharcterSex::none,
                                        CharcterSex::none};
    std::vector<CharcterSex> handSexes{CharcterSex::none, CharcterSex::male, CharcterSex::female,
                                       CharcterSex::male, CharcterSex::female, CharcterSex::none};
    std::vector<BodyAttachmentType> handPlaces{};  // default: alternate finger / hand
    std::vector<CharcterSex> customerSexes{CharcterSex::female};
    std::vector<std::string> avatars{"avatar_a", "avatar_b", "avatar_c"};
    std::vector<std::string> names{"Ada", "Ben", "Cy"};
};

class LevelFixture : public plat::test::EngineFixture {
protected:
    LevelFixture();
    ~LevelFixture() override;

    // Registers the level as scene 0 with `setup` and loads it.
    void Load(const LevelSetup& setup = {});
    // Loads the scene again, as the game does for the next level.
    void Reload();
    // A fresh launch of the game: a new engine, the stored settings read back from the file.
    void RelaunchAndLoad();
    // A fresh launch without loading the scene yet.
    void FreshEngine();

    LevelManager& level() { return *LevelManager::instance.get(); }
    GameManager& game() { return *GameManager::instance.get(); }
    FakeInterface& ui() { return *ui_; }
    FakeEndScreen& endScreen() { return *endScreen_; }
    TestStep& step(int i) { return *steps_[size_t(i)]; }  // 0 choosing .. 3 holder, 4 hand
    CharcterHolder& customer() { return dynamic_cast<CharcterHolder&>(*level().charcterHolder.get()); }
    GlassDoor& door() { return *door_; }
    RequirmentWindow& bubble() { return *bubble_; }
    plat::GameObject& spawnPoint() { return *spawn_; }
    plat::ParticleSystem& goodEmoji() { return *good_; }
    plat::ParticleSystem& badEmoji() { return *bad_; }
    // Whether the effect was started since the last call (it is put back to rest).
    static bool TakePlayed(plat::ParticleSystem& effect);
    plat::RecordingAudioDevice& audio() { return *device_; }
    int StoredInt(const char* key, int fallback = -999);

    const std::vector<int>& vibrations() const { return haptics_->vibrations(); }
    void ClearVibrations() { haptics_->Clear(); }
    LevelSetup setup;

private:
    void Build(plat::Engine& engine);
    void InstallDevice();

    plat::Ref<FakeInterface> ui_;
    plat::Ref<FakeEndScreen> endScreen_;
    std::vector<plat::Ref<TestStep>> steps_;
    plat::Ref<GlassDoor> door_;
    plat::Ref<RequirmentWindow> bubble_;
    plat::Ref<plat::GameObject> spawn_;
    plat::Ref<plat::ParticleSystem> good_, bad_;
    plat::RecordingAudioDevice* device_ = nullptr;
    plat::FakeHaptics* haptics_ = nullptr;
};

// Content for the level: `kinds` diamonds, `colors` colours, shelf and hand items by sex.
Requirements_Data MakeRequirements(const LevelSetup& setup);

}  // namespace leveltest
