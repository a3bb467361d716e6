/*
 * Builds the scene the interface tests play in and swaps the platform services for fakes that the
 * tests can read. The constructor installs the fakes, but the scene appears only once a test calls
 * Load, which registers Build as scene 0. Each later load of that scene runs Build again and
 * points the fixture's scene members at the new objects.
 */
#include "tests/screens/interface_fixture.h"

#include "core/PlayerPrefs.h"
#include "platform/audio/audio_service.h"
#include "presentation/AudioManagerMain.h"

namespace uitest {

// The copy has to be made before Clear, which empties the fake's own list.
std::vector<int> Take(plat::FakeHaptics& haptics) {
    std::vector<int> out = haptics.vibrations();
    haptics.Clear();
    return out;
}

InterfaceFixture::InterfaceFixture() {
    PlayerPrefs::Reload();
    InstallServices();
}

InterfaceFixture::~InterfaceFixture() {
    PlayerPrefs::Reload();
}

// Each raw pointer is taken before the move, because the moved unique_ptr is null afterwards. The
// services own the fakes; the fixture only looks at them.
void InterfaceFixture::InstallServices() {
    auto& services = engine().Service<plat::PlatformServices>();
    auto haptics = std::make_unique<plat::FakeHaptics>();
    haptics_ = haptics.get();
    services.Use(std::move(haptics));
    auto publisher = std::make_unique<plat::FakePublisher>();
    publisher_ = publisher.get();
    services.Use(std::move(publisher));
    auto analytics = std::make_unique<plat::FakeAnalytics>();
    analytics_ = analytics.get();
    services.Use(std::move(analytics));
    auto browser = std::make_unique<plat::FakeBrowser>();
    browser_ = browser.get();
    services.Use(std::move(browser));
    plat::ServiceSettings settings;
    settings.privacyPolicyUrl = "https://example.org/privacy";
    settings.storeUrlAndroid = "https://example.org/store/android";
    settings.storeUrlIos = "https://example.org/store/ios";
    services.SetSettings(settings);
    auto device = std::make_unique<plat::RecordingAudioDevice>();
    device_ = device.get();
    engine().Service<plat::AudioService>().UseDevice(std::move(device));
}

void InterfaceFixture::Load() {
    engine().RegisterScene(0, [this](plat::Engine& e) { Build(e); });
    engine().LoadScene(0);
    RunFrames(1);
}

void InterfaceFixture::Reload() {
    engine().LoadScene(0);
    RunFrames(2);  // the load happens at the end of the first frame; Start runs in the next
}

// The order matters: the new engine needs its own fakes, and the settings must be read back before
// Load builds components that may read them. References to fakes or scene objects taken earlier
// must not be used afterwards.
void InterfaceFixture::Relaunch() {
    EngineFixture::Relaunch();
    PlayerPrefs::Reload();
    InstallServices();
    Load();
}

void InterfaceFixture::Build(plat::Engine& e) {
    parts = scene::BuildInterface(e, {});
    rig_ = e.CreateObject("CameraRig")->AddComponent<TestCameraRig>();

    plat::GameObject* audioObject = e.CreateObject("AudioManager");
    auto* audio = audioObject->AddComponent<AudioManagerMain>();
    // Tests count starts by these names; Pops, for one, looks for "pop".
    for (const char* name : {"pop", "coin", "win"}) {
        SoundClips clip;
        clip.clip = plat::MakeClip(name, 1000, 1, std::vector<float>(300, 0.2f));
        clip.clipName = name;
        audio->soundClips.push_back(clip);
    }

    e.CreateObject("GameManager")->AddComponent<GameManager>();
    plat::GameObject* steps = e.CreateObject("Steps");
    choosing_ = e.CreateObject("Choosing", steps)->AddComponent<RecordingStep>();
    auto* level = e.CreateObject("LevelManager")->AddComponent<LevelManager>();
    level->choosingDiamond = choosing_.get();
    level->cuttingDiamond = e.CreateObject("Cutting", steps)->AddComponent<RecordingStep>();
    level->polishing = e.CreateObject("Polishing", steps)->AddComponent<RecordingStep>();
    level->selectingHolder = e.CreateObject("Holder", steps)->AddComponent<RecordingStep>();
    level->attachingUserHanded = e.CreateObject("Hand", steps)->AddComponent<RecordingStep>();
    level->charcterSpawnPoint = e.CreateObject("CharcterSpawnPoint");
    // Runs last, so a test's additions find the managers and steps in place, and runs again on
    // every reload. Calling an empty std::function would throw, hence the check.
    if (extraBuild) extraBuild(e);
}

}  // namespace uitest
