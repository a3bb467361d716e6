// The background writer: writes land in the order asked for, a burst for one file writes only its
// newest bytes, every save asked for is on disk once the writer is flushed or the store is gone,
// and a store's saves through it keep the backup, report only what was written and log a
// lasting failure once.
#include "platform/storage/background_writes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/storage/settings_store.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using storage_test::TempFolder;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What each callback said, in the order they came.
struct Heard {
    std::vector<std::string> lines;
    plat::BackgroundWriter::Done Note(std::string name) {
        return [this, name](const plat::BackgroundWriter::Outcome& o) {
            lines.push_back(name + (o.replaced ? " replaced" : o.ok ? " ok" : " failed"));
        };
    }
};

TEST(BackgroundWriter, WritesInTheOrderAskedAndFoldsABurstForOneFileIntoItsNewest) {
    TempFolder folder;
    const std::string a = folder / "a.json", b = folder / "b.png";
    plat::BackgroundWriter writer;
    Heard heard;
    writer.HoldForTest();
    writer.Write(a, Bytes("a1"), {}, heard.Note("a1"));
    writer.Write(b, Bytes("b1"), {}, heard.Note("b1"));
    // The write waiting last is for another file: a2 follows b1 instead of taking a1's place.
    writer.Write(a, Bytes("a2"), {}, heard.Note("a2"));
    writer.Write(a, Bytes("a3"), {}, heard.Note("a3"));
    writer.Write(a, Bytes("a4"), {}, heard.Note("a4"));
    EXPECT_EQ(writer.unfinished(), 3);
    EXPECT_FALSE(fs::exists(a)) << "nothing is written while the worker is held";
    writer.Poll();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"a2 replaced", "a3 replaced"}));

    writer.ResumeForTest();
    writer.Flush();
    EXPECT_EQ(writer.unfinished(), 0);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"a2 replaced", "a3 replaced", "a1 ok", "b1 ok", "a4 ok"}));
    EXPECT_EQ(ReadRaw(a), "a4");
    EXPECT_EQ(ReadRaw(b), "b1");
}

TEST(BackgroundWriter, AFoldedBurstKeepsTheFileBeforeItAsTheBackup) {
    TempFolder folder;
    const std::string path = folder / "settings.json", backup = path + ".bak";
    plat::BackgroundWriter writer;
    writer.Write(path, Bytes("old"), backup);
    writer.Flush();
    writer.HoldForTest();
    for (const char* text : {"new1", "new2", "new3"}) writer.Write(path, Bytes(text), backup);
    writer.ResumeForTest();
    writer.Flush();
    EXPECT_EQ(ReadRaw(path), "new3");
    EXPECT_EQ(ReadRaw(backup), "old") << "one write, not three: the backup is the file before the burst";
}

TEST(BackgroundWriter, AFailedWriteSaysWhyAndTheWritesAfterItStillLand) {
    TempFolder folder;
    plat::BackgroundWriter writer;
    std::vector<plat::BackgroundWriter::Outcome> outcomes;
    auto note = [&](const plat::BackgroundWriter::Outcome& o) { outcomes.push_back(o); };
    plat::LogCapture capture;
    writer.Write(folder / "missing/x.json", Bytes("x"), {}, note);
    writer.Write(folder / "y.json", Bytes("y"), {}, note);
    writer.Flush();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_NE(outcomes[0].why.find("missing/x.json"), std::string::npos) << outcomes[0].why;
    EXPECT_TRUE(outcomes[1].ok);
    EXPECT_EQ(ReadRaw(folder / "y.json"), "y");
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0) << "the caller logs, not the writer";
}

TEST(BackgroundWriter, AWriterThatGoesFinishesEveryWriteAskedFor) {
    TempFolder folder;
    {
        plat::BackgroundWriter writer;
        writer.HoldForTest();
        for (int i = 0; i < 5; ++i) writer.Write(folder / ("f" + std::to_string(i)), Bytes(std::to_string(i)));
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadRaw(folder / ("f" + std::to_string(i))), std::to_string(i));
}

// ---------------------------------------------------------------- stored settings through it

TEST(SettingsInBackground, ASaveIsReportedOnlyOnceWrittenAndABurstWritesTheNewestState) {
    TempFolder folder;
    plat::Settings settings(folder.path());
    int hooks = 0;
    settings.SetSavedHook([&] { ++hooks; });
    settings.SetInt("coinSaveId", 1);
    ASSERT_TRUE(settings.Save());
    ASSERT_EQ(hooks, 1);
    const std::string first = ReadRaw(settings.filePath());

    plat::BackgroundWrites().HoldForTest();
    for (int coins = 2; coins <= 6; ++coins) {
        settings.SetInt("coinSaveId", coins);
        settings.SaveInBackground();
    }
    EXPECT_EQ(ReadRaw(settings.filePath()), first) << "the frame did not wait for the disk";
    plat::BackgroundWrites().Poll();
    EXPECT_EQ(hooks, 1) << "nothing is said saved before it is written";
    plat::BackgroundWrites().ResumeForTest();
    settings.Flush();
    EXPECT_TRUE(settings.lastSaveOk());
    EXPECT_EQ(hooks, 2) << "the burst was written once";
    EXPECT_EQ(plat::Settings(folder.path()).GetInt("coinSaveId"), 6);
    EXPECT_EQ(ReadRaw(settings.backupPath()), first);
}

TEST(SettingsInBackground, EverySaveAskedForIsOnDiskWhenTheStoreGoesOrAnotherReadsIt) {
    TempFolder folder;
    {
        plat::Settings settings(folder.path());
        settings.SetInt("levelSaveId", 7);
        settings.SaveInBackground();
        // A store opened on the same folder meanwhile reads what was asked for.
        EXPECT_EQ(plat::Settings(folder.path()).GetInt("levelSaveId"), 7);
        settings.SetInt("levelSaveId", 8);
        settings.SaveInBackground();
    }
    EXPECT_NE(ReadRaw(folder / "settings.json").find("\"levelSaveId\": 8"), std::string::npos);
}

TEST(SettingsInBackground, ALastingFailureIsLoggedOnceAndTheFirstSaveThatWorksSaysSo) {
    TempFolder folder;
    const std::string data = folder / "data";
    plat::Settings settings(data);  // the folder is not there: every write fails
    plat::LogCapture capture;
    for (int i = 0; i < 5; ++i) {
        settings.SetInt("coinSaveId", i);
        settings.SaveInBackground();
        settings.Flush();
        EXPECT_FALSE(settings.lastSaveOk());
    }
    EXPECT_EQ(capture.CountContaining("Stored settings not saved to"), 1);
    fs::create_directory(data);
    settings.SaveInBackground();
    settings.Flush();
    EXPECT_TRUE(settings.lastSaveOk());
    EXPECT_EQ(capture.CountContaining("saved to " + settings.filePath() + " again"), 1);
    EXPECT_EQ(plat::Settings(data).GetInt("coinSaveId"), 4);
}

TEST(SettingsInBackground, ASaveWaitingBehindAPhotoStaysBehindIt) {
    // The gallery's count is saved once its photo is written: the settings file never names a
    // photo that is not on disk yet, even when both wait for the worker.
    TempFolder folder;
    plat::Settings settings(folder.path());
    plat::BackgroundWriter& writer = plat::BackgroundWrites();
    writer.HoldForTest();
    std::vector<std::string> order;
    writer.Write(folder / "shared0_img.png", Bytes("png"), {},
                 [&](const plat::BackgroundWriter::Outcome&) { order.push_back("photo"); });
    settings.SetInt("imageCount", 1);
    settings.SetSavedHook([&] { order.push_back("settings"); });
    settings.SaveInBackground();
    writer.ResumeForTest();
    settings.Flush();
    EXPECT_EQ(order, (std::vector<std::string>{"photo", "settings"}));
}

}  // namespace
