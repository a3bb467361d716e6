#pragma once
// The workshop scene brought straight to the fitting step of a worn order: the level is loaded
// in the hand scenario with a chosen hand item, a holder's diamond is prepared the way the
// earlier steps leave it (the ideal shape after a good cut, or the cut stone after a poor one)
// and the level moves on from polishing. Enter returns when the step's entry has finished.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/GameManager.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/render/render_service.h"
#include "scene/customers.h"
#include "steps/hand/AttachingUserHandedDiamond_LevelStep.h"
#include "steps/holder/AttachmentHolder.h"
#include "customer/CharcterHolder.h"
#include "customer/SatsficationBar.h"
#include "core/LevelInterface.h"
#include "tests/steps/choosing/choosing_scene_fixture.h"

namespace handtest {

// Items of the test content: the game's, with every customer a woman (so the level takes the
// asked-for item whoever walks in) and the Rose Ring with two settings.
inline constexpr int kGoldRing = 0;        // finger, one setting
inline constexpr int kCharmBracelet = 2;   // hand, three settings
inline constexpr int kRoseRing = 4;        // finger, two settings
inline constexpr int kBangle = 5;          // hand, two settings

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// The game's content changed as above, in a folder of its own.
inline void WriteTestContent(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(choosingtest::SourceContent()))
        fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
    std::string customers = ReadText(dir / "characters.json");
    ReplaceAll(customers, "\"charcterSex\": \"male\"", "\"charcterSex\": \"female\"");
    std::ofstream(dir / "characters.json") << customers;
    std::string items = ReadText(dir / "hand_items.json");
    const size_t rose = items.find("Rose Ring");
    const size_t one = items.find("\"attachPositions\": 1", rose);
    if (rose != std::string::npos && one != std::string::npos)
        items.replace(one, std::strlen("\"attachPositions\": 1"), "\"attachPositions\": 2");
    std::ofstream(dir / "hand_items.json") << items;
}

class HandSceneFixture : public choosingtest::ChoosingSceneFixture {
protected:
    HandSceneFixture() {
        auto device = std::make_unique<plat::RecordingAudioDevice>();
        audio_ = device.get();
        engine().Service<plat::AudioService>().UseDevice(std::move(device));
    }

    // Loads a worn order of hand item `item` at level 2; the customer has walked in.
    void LoadWorn(int item) {
        PlayerPrefs::SetInt("levelSaveId", 2);
        PlayerPrefs::SetInt("lastScinarioSaveID", 0);
        PlayerPrefs::SetInt("handAttachedSaveID", item);
        PlayerPrefs::Save();
        WriteTestContent(dataDir.path() / "content");
        setenv("FACETTA_CONTENT_DIR", (dataDir.path() / "content").c_str(), 1);
        GameContentStore::Set(std::nullopt);
        scene::RegisterGameScenes(engine());
        engine().LoadScene(0);
        RunFrames(2);
        if (!LevelManager::instance.get())
            throw std::runtime_error("the workshop did not build: " + GameContentStore::lastError());
        ASSERT_EQ(level().levelRequermentType, LevelRequermentType::userHandedItem);
        ASSERT_EQ(level().attachedItemId, item);
        RunSeconds(2.4);  // the walk-in and the hand held out
    }
    // The chosen holder carries a prepared diamond to the table; the level leaves polishing.
    void Prepare(bool realStone) {
        DiamondHolder* holder = nullptr;
        for (DiamondHolder* h : engine().FindObjectsOfType<DiamondHolder>(true))
            if (!holder && h->diamondLockState == DiamondLockState::none) holder = h;
        ASSERT_NE(holder, nullptr);
        holder->transform().SetParent(&step().gameObject(), true);
        holder->transform().SetLocalScale(plat::Vec3(1.0f));
        holder->transform().SetPosition(step().diamandTablePoint->transform().position());
        holder->transform().SetRotation(plat::Euler(0, 90, 0));
        holder->ChangeColor(1, step().colorData.colorComponents[1]);
        // An uncut stone is no ideal shape: it stays the diamond.
        holder->AddPaintableObj(nullptr, realStone);
        ASSERT_EQ(holder->isRealStoneSelected, realStone);
        step().shelfsParent->SetActive(false);
        step().OnStepStopPlaying();  // as the level does when choosing ends
        level().diamondHolder = holder;
        level().gameStep = GameSteps::polishingDiamond;
        level().OnNextButtonPressed();
    }
    void Enter(int item, bool realStone = true) {
        LoadWorn(item);
        StartChoosing();
        Prepare(realStone);
        RunSeconds(kEntrySeconds);
        ASSERT_TRUE(fitting().playing());
    }

    AttachingUserHandedDiamond_LevelStep& fitting() {
        return *dynamic_cast<AttachingUserHandedDiamond_LevelStep*>(level().attachingUserHanded.get());
    }
    AttachmentHolder& piece() { return *fitting().attachmentHolder.get(); }
    CharcterHolder& customer() { return dynamic_cast<CharcterHolder&>(*level().charcterHolder.get()); }
    SatsficationBar& bar() { return *LevelInterface::current->satsficationBar.get(); }
    plat::RecordingAudioDevice& audio() { return *audio_; }

    plat::Vec2 Screen(plat::Vec3 world) {
        const plat::Vec3 s = camera().WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    plat::Vec2 ScreenOfAttach(size_t i) {
        return Screen(piece().attachPositions[i]->transform().position());
    }
    plat::Vec2 ScreenOfCurrent() { return Screen(fitting().currentDiamond->transform().position()); }
    // A drag of the current diamond to `to`, and the frames until it has been let go.
    void DragTo(plat::Vec2 to, double seconds = 0.3) {
        input().Drag({ScreenOfCurrent(), to}, seconds);
        while (!input().idle()) RunFrames(1);
        RunFrames(1);
    }
    // Somewhere on the screen away from the piece and the interface.
    plat::Vec2 Nowhere() {
        return {float(camera().pixelWidth()) * 0.5f, float(camera().pixelHeight()) * 0.22f};
    }

    // The entry: 0.85 + 0.5 + 0.75 s, a frame, 0.25 s.
    static constexpr double kEntrySeconds = 2.5;

    plat::RecordingAudioDevice* audio_ = nullptr;
};

}  // namespace handtest
