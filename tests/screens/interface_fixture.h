#pragma once
// The game's interface as the scene builds it, around a small level: the game state, the level
// manager with recording steps, a camera rig stand-in, the audio manager on a recording device,
// and fake haptics, publisher, analytics and browser. The scene is scene 0, so reloading it is
// what the game does between levels.
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "economy/HomeCanvas_Manager.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/services/platform_services.h"
#include "scene/interface.h"
#include "screens/HudPartners.h"
#include "screens/SettingsHolder.h"
#include "screens/UIManager.h"
#include "screens/WaitExitPanel.h"
#include "tests/harness/engine_fixture.h"

namespace uitest {

class RecordingStep : public LevelStep {
    PLAT_COMPONENT(RecordingStep)
public:
    std::vector<std::string> calls;
    bool playing() const { return isPlaying; }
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
};

class TestCameraRig : public CameraRigSwipes {
    PLAT_COMPONENT(TestCameraRig)
public:
    void Awake() override { current.Claim(this); }
};

class InterfaceFixture : public plat::test::EngineFixture {
protected:
    InterfaceFixture();
    ~InterfaceFixture() override;

    // Registers the scene and loads it; the first frame (Start) runs too.
    void Load();
    // Loads the scene again, as the game does for the next level.
    void Reload();
    // A fresh launch: new engine, stored settings read back, the scene loaded.
    void Relaunch();

    UIManager& ui() { return *UIManager::instance.get(); }
    HomeCanvas_Manager& gallery() { return *HomeCanvas_Manager::instance.get(); }
    GameManager& game() { return *GameManager::instance.get(); }
    LevelManager& level() { return *LevelManager::instance.get(); }
    SettingsHolder& settings() { return *parts.settings; }
    WaitExitPanel& exitPanel() { return *parts.exit; }
    TestCameraRig& rig() { return *rig_; }
    RecordingStep& choosing() { return *choosing_; }

    plat::FakeHaptics& haptics() { return *haptics_; }
    plat::FakePublisher& publisher() { return *publisher_; }
    plat::FakeAnalytics& analytics() { return *analytics_; }
    plat::FakeBrowser& browser() { return *browser_; }
    plat::RecordingAudioDevice& audio() { return *device_; }
    int Pops() const { return device_->CountStarts("pop"); }

    // Called while the scene is built, after the interface (tests add their own objects).
    std::function<void(plat::Engine&)> extraBuild;
    scene::InterfaceParts parts;

private:
    void InstallServices();
    void Build(plat::Engine& e);

    plat::FakeHaptics* haptics_ = nullptr;
    plat::FakePublisher* publisher_ = nullptr;
    plat::FakeAnalytics* analytics_ = nullptr;
    plat::FakeBrowser* browser_ = nullptr;
    plat::RecordingAudioDevice* device_ = nullptr;
    plat::Ref<TestCameraRig> rig_;
    plat::Ref<RecordingStep> choosing_;
};

// The vibrations since the last call, in order (they are cleared).
std::vector<int> Take(plat::FakeHaptics& haptics);

}  // namespace uitest
