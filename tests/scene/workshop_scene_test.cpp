// The workshop scene as the game loads it: broken content stops start-up with its one line;
// good content gives a level whose customer walks in to the counter with the order shown, every
// picture the content names drawn, every game sound present, and alternating scenarios.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>

#include "core/ContentLoader.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "core/SpriteLibrary.h"
#include "customer/CharcterHolder.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/render/renderer.h"
#include "platform/input/scripted_input.h"
#include "platform/storage/file_io.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "art/sound/game_sounds.h"
#include "presentation/AudioManagerMain.h"
#include "scene/game_scenes.h"
#include "tests/harness/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string SourceContent() {
    const char* root = std::getenv("FACETTA_TEST_SOURCE");
    return std::string(root ? root : ".") + "/assets/content";
}

class WorkshopSceneTest : public plat::test::EngineFixture {
protected:
    WorkshopSceneTest() {
        engine().Service<plat::AudioService>().UseDevice(std::make_unique<plat::NullAudioDevice>());
        PlayerPrefs::Reload();
    }
    ~WorkshopSceneTest() override {
        unsetenv("FACETTA_CONTENT_DIR");
        GameContentStore::Set(std::nullopt);
        PlayerPrefs::Reload();
    }
    void LoadWith(const std::string& contentFolder) {
        setenv("FACETTA_CONTENT_DIR", contentFolder.c_str(), 1);
        GameContentStore::Set(std::nullopt);
        scene::RegisterGameScenes(engine());
        engine().LoadScene(0);
    }
};

// A broken content file fails the run with its one line, in the log and on the screen, before
// anything is created: no component runs and the stored settings stay as they were (the
// tutorial's file is read after the level manager's, which once moved the rotation keys on).
TEST_F(WorkshopSceneTest, BrokenContentFailsTheRunOnScreenAndChangesNoStoredKey) {
    const struct {
        const char* file;
        const char* replacement;  // nullptr: the file is missing
        const char* line;
    } cases[] = {
        {"hand_items.json", nullptr, "Content error in hand_items.json: (file): missing"},
        {"cutting_tutorial.json", R"({"cuttingTutorialSteps": [{"linePosition": [0, 0]}]})",
         "cutting_tutorial.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        plat::test::TempDir broken;
        for (const auto& entry : fs::directory_iterator(SourceContent()))
            if (entry.path().filename() != c.file)
                fs::copy_file(entry.path(), broken.path() / entry.path().filename());
        if (c.replacement) {
            ASSERT_TRUE(plat::WriteTextFile((broken.path() / c.file).string(), c.replacement));
        }
        PlayerPrefs::SetInt("levelSaveId", 1);
        PlayerPrefs::SetInt("lastScinarioSaveID", 0);
        PlayerPrefs::Save();
        PlayerPrefs::Store().Flush();
        const auto before = plat::ReadTextFile(PlayerPrefs::Store().filePath());
        ASSERT_TRUE(before.has_value());
        log.Clear();

        plat::test::EngineFixture::Relaunch();
        LoadWith(broken.str());
        RunFrames(2);  // nothing half-built runs
        EXPECT_EQ(log.CountContaining(c.line), 1);
        EXPECT_EQ(log.CountAtLevel(plat::LogLevel::Error), 1);
        EXPECT_NE(engine().runFailure().find(c.line), std::string::npos) << engine().runFailure();
        EXPECT_FALSE(engine().quitRequested()) << "the app loop ends a failed run";
        EXPECT_EQ(LevelManager::instance.get(), nullptr);
        // The screen says so.
        std::vector<std::string> shown;
        for (plat::UiText* text : engine().FindObjectsOfType<plat::UiText>()) shown.push_back(text->text);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "The game cannot start"), shown.end());
        EXPECT_NE(std::find(shown.begin(), shown.end(), engine().runFailure()), shown.end());
        // Nothing was stored.
        PlayerPrefs::Reload();
        EXPECT_EQ(plat::ReadTextFile(PlayerPrefs::Store().filePath()), before);
    }
}

// An unreadable saved game is played on without saving, and the screen says so; a good one
// shows no notice.
TEST_F(WorkshopSceneTest, AnUnreadableSavedGameIsAnnouncedOnScreen) {
    auto notice = [this]() -> plat::GameObject* {
        for (plat::GameObject* root : engine().Roots())
            if (root->name() == "SavingOffNotice") return root;
        return nullptr;
    };
    LoadWith(SourceContent());
    RunFrames(1);
    EXPECT_EQ(notice(), nullptr);

    fs::remove(dataDir.path() / "settings.json");
    fs::create_directory(dataDir.path() / "settings.json");
    PlayerPrefs::Reload();
    Relaunch();
    engine().Service<plat::AudioService>().UseDevice(std::make_unique<plat::NullAudioDevice>());
    LoadWith(SourceContent());
    RunFrames(1);
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->activeSelf());
    const plat::UiText* text = notice()->GetComponentInChildren<plat::UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("will not be saved"), std::string::npos) << text->text;
    EXPECT_TRUE(fs::is_directory(dataDir.path() / "settings.json")) << "left where it is";
}

TEST_F(WorkshopSceneTest, TheCustomerWalksInAndShowsTheOrder) {
    LoadWith(SourceContent());
    ASSERT_FALSE(engine().quitRequested()) << GameContentStore::lastError();
    ASSERT_NE(LevelManager::instance.get(), nullptr);
    LevelManager& level = *LevelManager::instance.get();
    EXPECT_EQ(level.levelRequermentType, LevelRequermentType::shelfItem);  // a fresh store
    ASSERT_TRUE(level.charcterHolder);
    CharcterHolder& customer = dynamic_cast<CharcterHolder&>(*level.charcterHolder);
    EXPECT_NEAR(glm::distance(customer.transform().position(),
                              level.glassDoor->startPoint->transform().position()), 0, 1e-4f);
    RunSeconds(2.0);
    EXPECT_NEAR(glm::distance(customer.transform().position(),
                              level.charcterSpawnPoint->transform().position()), 0, 1e-4f);
    EXPECT_TRUE(customer.requirmentBubble->activeInHierarchy());
    EXPECT_FLOAT_EQ(plat::QualitySettings::shadowDistance(), 20.0f);
    EXPECT_FLOAT_EQ(level.glassDoor->leftPart->transform().localPosition().x, 3.55f);
    EXPECT_EQ(level.diamondID, 6);
    EXPECT_EQ(level.optionalItemID, 5);
    EXPECT_EQ(log.CountAtLevel(plat::LogLevel::Error), 0);
    EXPECT_EQ(log.CountContaining("is not drawn by the art"), 0);
}

TEST_F(WorkshopSceneTest, EveryPictureAndSoundTheGameNamesIsThere) {
    LoadWith(SourceContent());
    const GameContent* content = GameContentStore::Get();
    ASSERT_NE(content, nullptr);
    std::vector<std::string> names = content->avatars.avatarsSprites;
    for (const auto& d : content->requirements.containerDatas) names.push_back(d.sprite);
    for (const auto& i : content->requirements.requestItems)
        names.insert(names.end(), i.sprites.begin(), i.sprites.end());
    for (const auto& a : content->requirements.attachedItemSprites) names.push_back(a.renderSprite);
    for (const auto& e : content->emojis) names.push_back("emoji_" + e.name);
    for (const auto& n : names) EXPECT_TRUE(SpriteLibrary::Has(n)) << n;

    ASSERT_NE(AudioManagerMain::instance.get(), nullptr);
    for (const char* sound : {"pop", "coin", "attach", "win", "diamond", "photo", "button"}) {
        AudioManagerMain::instance->Play(sound);
        EXPECT_EQ(log.Count(std::string("Sound ") + sound + " not Found"), 0) << sound;
    }
}

TEST_F(WorkshopSceneTest, CustomerTemplatesHaveHandsFingersAndTheAnimatorContract) {
    LoadWith(SourceContent());
    LevelManager& level = *LevelManager::instance.get();
    const GameContent* content = GameContentStore::Get();
    ASSERT_EQ(level.charctersPrefabs_Data.charcterPrefabs.size(), content->charcters.size());
    for (const auto& t : level.charctersPrefabs_Data.charcterPrefabs) {
        CharcterHolder* h = t->GetComponent<CharcterHolder>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->fingersPoints.size(), 5u);
        EXPECT_TRUE(h->attachPoint);
        EXPECT_EQ(h->fingerPoint, h->fingersPoints[0]);
        ASSERT_TRUE(h->charcterAnimator);
        EXPECT_TRUE(h->charcterAnimator->runtimeAnimatorController());
        for (const char* part : {"Body/LeftLeg", "Body/RightLeg", "Body/LeftArm", "Body/RightArm",
                                 "Body/Head/NeutralFace", "Body/Head/SadFace", "Body/Head/AngryFace"})
            EXPECT_NE(t->transform().Find(part), nullptr) << part;
    }
    ASSERT_EQ(level.userHandedAttachmentsPrefabs.size(), content->handItems.size());
    for (size_t i = 0; i < content->handItems.size(); ++i) {
        auto* item = level.userHandedAttachmentsPrefabs[i]->GetComponent<AttachmentHolderBase>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->id, int(i));
        EXPECT_EQ(item->charcterSex, content->handItems[i].charcterSex);
    }
}

// The music is made in the background at start-up: the scene loads without waiting for it, and
// the music source starts its loop once the clip arrives, once only, and stays off when switched off.
TEST_F(WorkshopSceneTest, TheMusicStartsOnceItsClipIsReady) {
    auto recording = std::make_unique<plat::RecordingAudioDevice>();
    plat::RecordingAudioDevice* device = recording.get();
    engine().Service<plat::AudioService>().UseDevice(std::move(recording));
    LoadWith(SourceContent());
    ASSERT_NE(AudioManagerMain::instance.get(), nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (device->PlayingCount("music") == 0 && std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(device->PlayingCount("music"), 1);
    const plat::ClipPtr& music = AudioManagerMain::instance->musicSource->clip();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name, "music");
    RunFrames(5);
    EXPECT_EQ(device->CountStarts("music"), 1);

    AudioManagerMain::instance->StopMainMusic();
    engine().LoadScene(0);  // the manager and its music carry on; the reload's copy goes away
    RunFrames(5);
    EXPECT_EQ(device->PlayingCount("music"), 0);
    EXPECT_EQ(device->CountStarts("music"), 1);
    AudioManagerMain::instance->PlayMainMusic();
    EXPECT_EQ(device->PlayingCount("music"), 1);
}

TEST_F(WorkshopSceneTest, ReloadsAlternateTheScenarioAndKeepOneAudioManager) {
    PlayerPrefs::SetInt("levelSaveId", 3);
    PlayerPrefs::Save();
    LoadWith(SourceContent());
    const plat::ObjectId audio = AudioManagerMain::instance->objectId();
    LevelRequermentType previous = LevelManager::instance->levelRequermentType;
    for (int i = 0; i < 3; ++i) {
        engine().LoadScene(0);
        RunFrames(2);
        ASSERT_NE(LevelManager::instance.get(), nullptr);
        EXPECT_NE(LevelManager::instance->levelRequermentType, previous);
        previous = LevelManager::instance->levelRequermentType;
        EXPECT_EQ(AudioManagerMain::instance->objectId(), audio);
        if (previous == LevelRequermentType::userHandedItem) {
            EXPECT_TRUE(LevelManager::instance->selectedAttachment);
        }
    }
    EXPECT_EQ(log.CountAtLevel(plat::LogLevel::Error), 0);
}

}  // namespace

namespace {

// The loudest sample of a clip played at `gain`.
float PeakAt(const plat::ClipPtr& clip, float gain) {
    float peak = 0;
    if (clip)
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    return peak * gain;
}

}  // namespace

// The sounds that can ring together in each step, at the volumes the scene plays them, peak
// below full scale even when their loudest moments meet (nothing clips), and every effect
// stands well above the music under it (nothing is drowned), while the music stays audible.
TEST_F(WorkshopSceneTest, EachStepsSoundsAndTheMusicMixWithoutClippingOrDrowning) {
    LoadWith(SourceContent());
    RunFrames(2);
    AudioManagerMain* audio = AudioManagerMain::instance.get();
    ASSERT_NE(audio, nullptr);
    std::map<std::string, float> peak;
    for (const SoundClips& s : audio->soundClips) peak[s.clipName] = PeakAt(s.clip, s.Volume);
    // The music and the two tool loops, at their sources' volumes.
    peak["music"] = PeakAt(art::SynthesiseMusicLoop(), audio->musicSource->volume());
    for (plat::AudioSource* source : engine().FindObjectsOfType<plat::AudioSource>(true))
        if (source->clip() && (source->clip()->name == "laser" || source->clip()->name == "polish"))
            peak[source->clip()->name] = PeakAt(source->clip(), source->volume());
    ASSERT_TRUE(peak.count("laser") && peak.count("polish"));

    const struct {
        const char* step;
        std::vector<std::string> sounds;  // what may sound at once, over the music
    } steps[] = {
        {"home and choosing", {"pop", "coin"}},
        {"cutting, laser on", {"laser", "pop"}},
        {"cutting, a cut lands", {"diamond", "pop"}},
        {"cutting, a swipe misses", {"miss", "pop"}},
        {"polishing", {"polish", "pop"}},
        {"mounting and fitting", {"attach", "pop"}},
        {"end screen, the photo", {"photo", "win"}},
        {"end screen, leaving", {"coin", "pop"}},
        {"any press", {"tap"}},
    };
    const float music = peak["music"];
    for (const auto& [name, value] : peak) std::printf("mix: %-8s peak %.2f\n", name.c_str(), double(value));
    EXPECT_GT(music, 0.12f) << "the music is audible";
    for (const auto& s : steps) {
        float sum = music;
        for (const std::string& name : s.sounds) {
            ASSERT_TRUE(peak.count(name)) << name;
            sum += peak[name];
            EXPECT_GE(peak[name], 1.3f * music) << s.step << ": " << name << " is drowned by the music";
        }
        std::printf("mix: %-26s peaks sum to %.2f (music %.2f)\n", s.step, double(sum), double(music));
        EXPECT_LE(sum, 1.0f) << s.step << ": the loudest moments together clip";
    }
}

// Every press answers in its own frame: the finger lands on Start and, before it lifts, the
// tap sound has started and the button shows itself pressed.
TEST_F(WorkshopSceneTest, APressAnswersInItsOwnFrameWithTheTapSound) {
    auto recording = std::make_unique<plat::RecordingAudioDevice>();
    plat::RecordingAudioDevice* device = recording.get();
    engine().Service<plat::AudioService>().UseDevice(std::move(recording));
    LoadWith(SourceContent());
    RunFrames(150);  // the white fade-in and the walk-in are over
    plat::GameObject* start = nullptr;
    for (plat::GameObject* root : engine().Roots())
        if (plat::Transform* t = root->transform().Find("HomeRoot/StartGameButton")) start = &t->gameObject();
    if (!start)
        for (plat::Button* b : engine().FindObjectsOfType<plat::Button>())
            if (b->gameObject().name() == "StartGameButton") start = &b->gameObject();
    ASSERT_NE(start, nullptr);
    const auto c = plat::EnsureRectTransform(*start).GetWorldCorners();
    const int before = device->CountStarts("tap");
    engine().Service<plat::ScriptedInput>().Press({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    RunFrames(1);
    EXPECT_EQ(device->CountStarts("tap"), before + 1);
    EXPECT_TRUE(start->GetComponent<plat::Button>()->showsPressed());
}

// The little props on the counter top are seen whole on the home screen, beside the gallery
// rather than cut by the screen's edge, and so are the lamps above, on the reference screen and
// on tall phones.
TEST_F(WorkshopSceneTest, TheCountersPropsAreSeenWholeBesideTheGallery) {
    for (const plat::Vec2 screen : {plat::Vec2(1080, 1920), plat::Vec2(540, 1170), plat::Vec2(1080, 2400)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        engine().Service<plat::RenderService>().SetScreenSize(int(screen.x), int(screen.y));
        LoadWith(SourceContent());
        RunSeconds(2.0);
        plat::Camera* camera = plat::Camera::main();
        ASSERT_NE(camera, nullptr);
        const plat::RectTransform* gallery = nullptr;
        for (plat::RectTransform* r : engine().FindObjectsOfType<plat::RectTransform>())
            if (r->gameObject().name() == "HomeGallery") gallery = r;
        ASSERT_NE(gallery, nullptr);
        const auto g = gallery->GetWorldCorners();
        int props = 0;
        for (plat::Renderer* r : engine().FindObjectsOfType<plat::Renderer>()) {
            plat::GameObject& o = r->gameObject();
            const bool onCounter = o.parent() && o.parent()->name() == "Counter" && o.name().rfind("Counter", 0) != 0;
            if (!onCounter && o.name() != "Lamp") continue;
            ++props;
            const plat::Bounds b = r->bounds();
            float left = screen.x, right = 0, low = screen.y, high = 0;
            for (int i = 0; i < 8; ++i) {
                const plat::Vec3 corner = b.center + b.extents * plat::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                const plat::Vec3 p = camera->WorldToScreenPoint(corner);
                left = std::min(left, p.x), right = std::max(right, p.x);
                low = std::min(low, p.y), high = std::max(high, p.y);
            }
            EXPECT_GE(left, 0.0f) << o.name() << " is cut by the left edge";
            EXPECT_LE(right, screen.x) << o.name() << " is cut by the right edge";
            EXPECT_LE(high, screen.y) << o.name();
            // Mostly clear of the gallery panel: beside it or above it.
            const float clearWidth = std::max(0.0f, std::min(right, g[0].x) - left) +
                                     std::max(0.0f, right - std::max(left, g[2].x));
            const bool above = low >= g[1].y;
            EXPECT_TRUE(above || clearWidth >= 0.6f * (right - left)) << o.name() << " hides behind the gallery";
        }
        EXPECT_GE(props, 4);
    }
}
