#pragma once
// The workshop scene as the game loads it, with recorded vibrations, at a chosen stored level:
// what the choosing tests and the end-to-end runs start from.
#include <memory>
#include <stdexcept>
#include <string>

#include "core/ContentLoader.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/services/haptics.h"
#include "platform/services/platform_services.h"
#include "platform/ui/event_system.h"
#include "scene/game_scenes.h"
#include "screens/UIManager.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/choosing/DiamondHolder.h"
#include "tests/harness/engine_fixture.h"

namespace choosingtest {

inline std::string SourceContent() {
    const char* root = std::getenv("FACETTA_TEST_SOURCE");
    return std::string(root ? root : ".") + "/assets/content";
}

class ChoosingSceneFixture : public plat::test::EngineFixture {
protected:
    ChoosingSceneFixture() {
        engine().Service<plat::AudioService>().UseDevice(std::make_unique<plat::NullAudioDevice>());
        auto haptics = std::make_unique<plat::FakeHaptics>();
        haptics_ = haptics.get();
        engine().Service<plat::PlatformServices>().Use(std::move(haptics));
        PlayerPrefs::Reload();
    }
    ~ChoosingSceneFixture() override {
        unsetenv("FACETTA_CONTENT_DIR");
        GameContentStore::Set(std::nullopt);
        PlayerPrefs::Reload();
    }
    // Loads the workshop with `storedLevel` as the saved level.
    void Load(int storedLevel) {
        PlayerPrefs::SetInt("levelSaveId", storedLevel);
        PlayerPrefs::Save();
        setenv("FACETTA_CONTENT_DIR", SourceContent().c_str(), 1);
        GameContentStore::Set(std::nullopt);
        scene::RegisterGameScenes(engine());
        engine().LoadScene(0);
        RunFrames(2);
        // Without content nothing can be played; stop the test here with the reason.
        if (!LevelManager::instance.get())
            throw std::runtime_error("the workshop did not build: " + GameContentStore::lastError());
    }
    LevelManager& level() { return *LevelManager::instance.get(); }
    ChoosingDiamond_LevelStep& step() {
        return *dynamic_cast<ChoosingDiamond_LevelStep*>(level().choosingDiamond.get());
    }
    UIManager& hud() { return *UIManager::instance.get(); }
    plat::ScriptedInput& input() { return engine().Service<plat::ScriptedInput>(); }
    plat::Camera& camera() { return *plat::Camera::main(); }
    // A screen point on the holder that no interface element covers (its middle if free).
    plat::Vec2 ScreenOf(const DiamondHolder& h) {
        auto* box = h.gameObject().GetComponent<plat::BoxCollider>();
        const plat::Bounds b = box->worldBounds();
        auto* events = engine().FindService<plat::EventSystem>();
        plat::Vec3 s(0.0f);
        for (float k : {0.0f, -0.25f, 0.25f, -0.4f, 0.4f}) {
            s = camera().WorldToScreenPoint(b.center + plat::Vec3(0, k * b.size().y, 0));
            if (!events || !events->TopElementAt({s.x, s.y})) break;
        }
        return {s.x, s.y};
    }
    // Starts the level as the order panel's Go does and waits for the step's entry to finish.
    void StartChoosing() {
        hud().OnStartGamePressed(false);
        RunSeconds(1.2);
    }
    // Puts the camera over `h` (as a player's swipes would) so that it can be tapped.
    void LookAt(const DiamondHolder& h) {
        plat::Transform& t = camera().transform();
        plat::Vec3 p = t.localPosition();
        p.z = t.parent()->InverseTransformPoint(h.transform().position()).z;
        t.SetLocalPosition(p);
    }
    void Tap(const DiamondHolder& h) {
        LookAt(h);
        input().Tap(ScreenOf(h));
        RunFrames(3);
    }
    const std::vector<int>& vibrations() const { return haptics_->vibrations(); }
    void ClearVibrations() { haptics_->Clear(); }

    plat::FakeHaptics* haptics_ = nullptr;
};

}  // namespace choosingtest
