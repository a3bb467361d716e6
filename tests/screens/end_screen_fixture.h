#pragma once
// The end screen as the scene builds it, reached by finishing a level through the level
// manager: the interface fixture's scene, a renderer whose screen is a known pattern (so photos
// can be compared pixel for pixel), a fake share sheet and, when a test asks, a fake
// advertisement manager.
#include <functional>
#include <string>
#include <vector>

#include "economy/BuySellHomePanel.h"
#include "platform/render/render_backend.h"
#include "platform/services/share.h"
#include "platform/storage/png_codec.h"
#include "screens/EndPrize_UI.h"
#include "screens/EndScreenShoot_UI.h"
#include "screens/ScreenShareEndPanel.h"
#include "tests/screens/interface_fixture.h"

namespace endtest {

// A screen whose pixel (x, y) is Pattern(x, y); notes whether the game's interface or the
// photo frame was on screen in the frame last read.
class PatternRenderer final : public plat::RenderBackend {
public:
    static plat::Color32 Pattern(int x, int y) {
        return {std::uint8_t(x * 7 + y), std::uint8_t(y * 3), std::uint8_t((x ^ y) * 5), 255};
    }
    const char* name() const override { return "pattern"; }
    void Render(const plat::RenderFrame& frame) override;
    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    bool ReadPixels(plat::RectInt rect, std::vector<plat::Color32>& out) override;
    plat::RenderStats lastStats() const override { return {}; }

    std::function<bool()> interfaceShown;  // evaluated as each frame is drawn
    int reads = 0;
    int readsWithInterface = 0;

private:
    int width_ = 0, height_ = 0, frames_ = 0;
    bool interfaceInFrame_ = false;
};

// The advertisement manager: records what the end screen asks of it.
class FakeAds : public RewardedAdRequests {
    PLAT_COMPONENT(FakeAds)
public:
    std::vector<RewardTypes> rewarded;
    int interstitials = 0;
    void ShowRewardedAd(RewardTypes reward) override { rewarded.push_back(reward); }
    void ShowInterstitial() override { ++interstitials; }
    void Awake() override { current.Claim(this); }
    void OnDestroy() override { current.Release(this); }
};

class EndScreenFixture : public uitest::InterfaceFixture {
protected:
    EndScreenFixture();

    void UseScreen(int width, int height);
    // Loads the scene (with a fake ads manager when `withAds`), wires the end screen.
    void LoadLevel();
    // Plays the level's steps through the level manager and waits for the end screen.
    void FinishLevel(float satisfactionCoins = -1);
    // Finish, photograph and wait for the keep question (which pays the level's coins).
    void FinishAndPhotograph();
    void Press(const char* buttonName);
    // Waits in real time (no frame runs) until the photo files being written are complete.
    void WaitForWriters();  // a button of the end screen or the sell panel
    plat::GameObject* FindIn(plat::GameObject& root, const std::string& name);

    ScreenShareEndPanel& end() { return *parts.endScreen; }
    BuySellHomePanel& sellPanel() { return *parts.sellPanel; }
    plat::FakeShareSheet& share() { return *share_; }
    PatternRenderer& renderer() { return *renderer_; }
    FakeAds* ads() { return ads_.get(); }
    // The photo file of a gallery slot, decoded (nullopt when absent or damaged).
    static std::optional<plat::Image> ReadPhoto(const std::string& path);

    bool withAds = false;
    int screenWidth = 1080, screenHeight = 1920;

private:
    plat::FakeShareSheet* share_ = nullptr;
    PatternRenderer* renderer_ = nullptr;
    plat::Ref<FakeAds> ads_;
};

}  // namespace endtest
