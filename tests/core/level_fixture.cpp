#include "tests/core/level_fixture.h"

#include "core/PlayerPrefs.h"
#include "customer/CharcterAnimatorController.h"
#include "core/Vibration.h"
#include "platform/audio/audio_service.h"
#include "platform/services/platform_services.h"
#include "platform/core/random.h"

namespace leveltest {

// With the flag set, reading the ratio uses up one value of the shared random source. A seeded
// test can then tell where in a sequence of draws the read took place, because the draws after it
// shift by one.
float TestStep::GetCleanedRatio() {
    if (drawWhenCleanedIsRead) drawnWhenCleanedWasRead = plat::Random::value();
    return cleaned;
}

// The state is read before Stop, which would turn it to false. Since the effect is left cleared, a
// second call in a row returns false unless something started it again.
bool LevelFixture::TakePlayed(plat::ParticleSystem& effect) {
    const bool played = effect.isPlaying();
    effect.Stop(true, plat::ParticleStopBehavior::StopEmittingAndClear);
    return played;
}

Requirements_Data MakeRequirements(const LevelSetup& s) {
    Requirements_Data d;
    for (int i = 0; i < s.diamondKinds; ++i) d.containerDatas.push_back({i, "gem_" + std::to_string(i)});
    // Red rises and blue falls with the index, so no two entries are equal: with 8 colours, entry
    // 2 is (0.25, 0.5, 0.75). With 0 colours the loop is skipped and nothing is divided by zero.
    for (int i = 0; i < s.colors; ++i)
        d.colorsList.push_back(plat::Color(float(i) / float(s.colors), 0.5f, 1.0f - float(i) / float(s.colors), 1));
    for (size_t i = 0; i < s.shelfSexes.size(); ++i) {
        ShelfItemSprite item;
        // Types repeat after seven items, so item 7 gets the same type as item 0.
        item.type = static_cast<ShelfItemType>(i % 7);
        item.sprites = {"shelf_" + std::to_string(i)};
        item.activateBlueBG = i % 2 == 1;
        item.charcterSex = s.shelfSexes[i];
        d.requestItems.push_back(item);
    }
    // Only the number of sexes is used here; the sexes themselves go onto the hand item templates
    // in Build. Both loops run over handSexes, so sprite i belongs to template i.
    for (size_t i = 0; i < s.handSexes.size(); ++i)
        d.attachedItemSprites.push_back({"hand_" + std::to_string(i), i % 2 == 0});
    return d;
}

LevelFixture::LevelFixture() {
    PlayerPrefs::Reload();
    InstallDevice();
}

// PlayerPrefs is reached through static calls and outlives the fixture, so it is read back here,
// before the base class tears down the engine.
LevelFixture::~LevelFixture() {
    PlayerPrefs::Reload();
}

// The raw pointers are taken before the move, since the unique_ptr is null afterwards. They stay
// valid only while the services keep these devices.
void LevelFixture::InstallDevice() {
    auto owned = std::make_unique<plat::RecordingAudioDevice>();
    device_ = owned.get();
    engine().Service<plat::AudioService>().UseDevice(std::move(owned));
    auto haptics = std::make_unique<plat::FakeHaptics>();
    haptics_ = haptics.get();
    engine().Service<plat::PlatformServices>().Use(std::move(haptics));
}

void LevelFixture::Load(const LevelSetup& s) {
    // The builder captures `this` and runs again on later loads, so the setup must live in the
    // member and not in the caller's argument. RelaunchAndLoad passes the member itself, which
    // makes this a harmless self-assignment.
    setup = s;
    engine().RegisterScene(0, [this](plat::Engine& e) { Build(e); });
    engine().LoadScene(0);
}

void LevelFixture::Reload() {
    engine().LoadScene(0);
    RunFrames(1);  // the load happens at the end of this frame
}

// The devices go in last because Relaunch replaces the engine whose services held the previous
// ones. Scene 0 is not registered on the new engine until Load is called.
void LevelFixture::FreshEngine() {
    Relaunch();
    PlayerPrefs::Reload();
    InstallDevice();
}

void LevelFixture::RelaunchAndLoad() {
    FreshEngine();
    Load(setup);
}

int LevelFixture::StoredInt(const char* key, int fallback) {
    return PlayerPrefs::GetInt(key, fallback);
}

void LevelFixture::Build(plat::Engine& e) {
    const Requirements_Data requirements = MakeRequirements(setup);

    // Customer templates: a body with a hand, a finger and the finger points.
    CharctersPrefabs_Data customers;
    for (size_t i = 0; i < setup.customerSexes.size(); ++i) {
        plat::GameObject* t = e.CreateTemplate("Customer" + std::to_string(i));
        plat::GameObject* body = e.CreateObject("Body", t);
        plat::GameObject* arm = e.CreateObject("RightArm", body);
        plat::GameObject* hand = e.CreateObject("Hand", arm);
        plat::GameObject* attach = e.CreateObject("AttachPoint", hand);
        plat::GameObject* finger = e.CreateObject("Finger", hand);
        plat::GameObject* fingerPoint = e.CreateObject("FingerPoint", finger);
        auto* anim = t->AddComponent<plat::Animator>();
        anim->SetController(CharcterAnimatorController());
        auto* holder = t->AddComponent<CharcterHolder>();
        holder->charcterAnimator = anim;
        holder->charcterSex = setup.customerSexes[i];
        holder->attachPoint = attach;
        holder->fingerPoint = fingerPoint;
        holder->fingersPoints = {fingerPoint};
        customers.charcterPrefabs.push_back(t);
    }
    std::vector<plat::Ref<plat::GameObject>> handItems;
    for (size_t i = 0; i < setup.handSexes.size(); ++i) {
        plat::GameObject* t = e.CreateTemplate("HandItem" + std::to_string(i));
        auto* item = t->AddComponent<AttachmentHolderBase>();
        item->charcterSex = setup.handSexes[i];
        // The id equals the index in handSexes, so a test can name an item by its position in the
        // setup.
        item->id = int(i);
        // Explicit places come first and the rest alternate by index: with one entry in
        // handPlaces, item 0 uses it, item 1 goes to the hand and item 2 to a finger.
        item->bodyAttachmentType = i < setup.handPlaces.size()
                                       ? setup.handPlaces[i]
                                       : (i % 2 == 0 ? BodyAttachmentType::finger
                                                     : BodyAttachmentType::hand);
        item->localPosition = {0.01f * float(i), 0.02f, 0};
        item->localRotation = {0, 0, 90};
        handItems.push_back(t);
    }

    plat::GameObject* ui = e.CreateObject("UI");
    ui_ = ui->AddComponent<FakeInterface>();
    plat::GameObject* extra = e.CreateObject("ExtraButtons", ui);
    ui_->mainUIExtraButtonsHolder = extra;
    endScreen_ = e.CreateObject("EndScreen")->AddComponent<FakeEndScreen>();

    plat::GameObject* doorObject = e.CreateObject("GlassDoor");
    doorObject->transform().SetPosition({0, 0, 8});
    door_ = doorObject->AddComponent<GlassDoor>();
    plat::GameObject* left = e.CreateObject("LeftPane", doorObject);
    left->transform().SetLocalPosition({6.5f, 0, 0});
    plat::GameObject* right = e.CreateObject("RightPane", doorObject);
    right->transform().SetLocalPosition({-6.5f, 0, 0});
    plat::GameObject* start = e.CreateObject("StartPoint", doorObject);
    // The offset is local to the door at z 8, so the start point lies at world z 9.
    start->transform().SetLocalPosition({0, 0, 1});
    door_->leftPart = left;
    door_->rightPart = right;
    door_->startPoint = start;

    spawn_ = e.CreateObject("CharcterSpawnPoint");
    spawn_->transform().SetPosition({0, 0, 2});

    plat::GameObject* bubbleObject = e.CreateObject("RequirmentBubble");
    bubble_ = bubbleObject->AddComponent<RequirmentWindow>();
    bubble_->requirements_Data = requirements;
    plat::GameObject* mainImage = e.CreateObject("MainImage", bubbleObject);
    bubble_->mainImage = mainImage->AddComponent<plat::SpriteRenderer>();
    plat::GameObject* colorImage = e.CreateObject("ColorImage", bubbleObject);
    bubble_->firstColorImage = colorImage->AddComponent<plat::SpriteRenderer>();
    bubble_->blueBackground = e.CreateObject("BlueBackground", bubbleObject);

    plat::GameObject* emojiObject = e.CreateObject("Emoji");
    auto* emoji = emojiObject->AddComponent<EmojiParticles_Manager>();
    auto effect = [&](const char* name) {
        auto* ps = e.CreateObject(name, emojiObject)->AddComponent<plat::ParticleSystem>();
        // Without this the effect could start by itself on load, and TakePlayed would report an
        // emoji that the level never asked for.
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        ps->main.duration = 0.5f;
        return ps;
    };
    good_ = effect("Good");
    bad_ = effect("Bad");
    emoji->goodEmojiParticles = {good_};
    emoji->badEmojiParticles = {bad_};

    plat::GameObject* audioObject = e.CreateObject("AudioManager");
    auto* audio = audioObject->AddComponent<AudioManagerMain>();
    for (const char* name : {"pop", "coin", "attach", "win", "diamond", "photo", "button"}) {
        SoundClips clip;
        clip.clip = plat::MakeClip(name, 1000, 1, std::vector<float>(300, 0.2f));
        // The same string names the clip and its entry, so a test can count starts on the device
        // by the name the game uses, such as "win".
        clip.clipName = name;
        audio->soundClips.push_back(clip);
    }

    // Build runs once per load. Without the clear, a reload would append five more steps while
    // indices 0 to 4 still referred to the previous scene.
    steps_.clear();
    plat::GameObject* stepsObject = e.CreateObject("Steps");
    // The order is a contract: step(i) in the tests and the wiring of the level manager below both
    // use these positions.
    for (const char* name : {"Choosing", "Cutting", "Polishing", "Holder", "Hand"})
        steps_.push_back(e.CreateObject(name, stepsObject)->AddComponent<TestStep>());

    plat::GameObject* gm = e.CreateObject("GameManager");
    auto* game = gm->AddComponent<GameManager>();
    game->avatars_Data.avatarsSprites = setup.avatars;
    game->avatarsNames.names = setup.names;

    plat::GameObject* lm = e.CreateObject("LevelManager");
    auto* level = lm->AddComponent<LevelManager>();
    level->requirements_Data = requirements;
    level->charctersPrefabs_Data = customers;
    level->userHandedAttachmentsPrefabs = handItems;
    level->charcterSpawnPoint = spawn_;
    level->requirmentWindow = bubble_;
    level->glassDoor = door_;
    level->screenShareEndPanel = endScreen_.get();
    level->choosingDiamond = steps_[0].get();
    level->cuttingDiamond = steps_[1].get();
    level->polishing = steps_[2].get();
    level->selectingHolder = steps_[3].get();
    level->attachingUserHanded = steps_[4].get();
    level->decativateButtons = {e.CreateObject("NextButton", ui)};
    auto* confetti = e.CreateObject("Confetti")->AddComponent<plat::ParticleSystem>();
    // Kept at rest so that a playing confetti effect proves the completion sequence started it.
    confetti->main.playOnAwake = false;
    level->endParticles = {confetti};
}

}  // namespace leveltest
