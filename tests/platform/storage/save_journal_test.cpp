// The save journal: each committed settings text is named in it before it becomes the file, and
// nothing is named twice for a save that writes nothing.
#include "platform/storage/save_journal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/storage/settings_store.h"
#include "temp_folder.h"

namespace {

using storage_test::TempFolder;

std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadRaw(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string LineFor(const std::string& text) {
    char line[64];
    std::snprintf(line, sizeof line, "settings %016llx %zu",
                  static_cast<unsigned long long>(plat::SaveJournalHash(text)), text.size());
    return line;
}

struct JournalOpen {
    explicit JournalOpen(const std::string& path) {
        std::string error;
        ok = plat::OpenSaveJournal(path, &error);
        EXPECT_TRUE(ok) << error;
    }
    ~JournalOpen() { plat::CloseSaveJournal(); }
    bool ok = false;
};

TEST(SaveJournal, HashIsFnv1a64AsTheCampaignComputesIt) {
    // The crash campaign hashes the stored file in Python: both sides must agree bit for bit.
    EXPECT_EQ(plat::SaveJournalHash(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(plat::SaveJournalHash("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(plat::SaveJournalHash("foobar"), 0x85944171f73967e8ull);
}

TEST(SaveJournal, NamesEveryCommittedTextOnceAndInOrder) {
    TempFolder folder;
    const std::string journal = folder / "journal.txt";
    JournalOpen open(journal);
    plat::Settings store(folder.path());
    std::vector<std::string> committed;
    store.SetInt("levelSaveId", 2);
    ASSERT_TRUE(store.Save());
    committed.push_back(ReadRaw(store.filePath()));
    ASSERT_TRUE(store.Save());  // the same text onto the same file: nothing written, nothing named
    store.SetString("FirstTime", "2024-05-01 10:00:00");
    ASSERT_TRUE(store.Save());
    committed.push_back(ReadRaw(store.filePath()));
    EXPECT_EQ(ReadRaw(store.backupPath()), committed[0]);

    const auto lines = Lines(journal);
    ASSERT_EQ(lines.size(), committed.size());
    for (std::size_t i = 0; i < committed.size(); ++i) EXPECT_EQ(lines[i], LineFor(committed[i])) << i;
}

TEST(SaveJournal, AppendsAcrossLaunchesAndCostsNothingWhenClosed) {
    TempFolder folder;
    const std::string journal = folder / "journal.txt";
    {
        JournalOpen open(journal);
        plat::Settings store(folder.path());
        store.SetInt("coinSaveId", 5);
        ASSERT_TRUE(store.Save());
    }
    {
        plat::Settings store(folder.path());  // no journal open: the save still works, unnamed
        store.SetInt("coinSaveId", 6);
        ASSERT_TRUE(store.Save());
    }
    JournalOpen open(journal);  // a relaunch appends to what the last one named
    plat::Settings store(folder.path());
    store.SetInt("coinSaveId", 7);
    ASSERT_TRUE(store.Save());
    const auto lines = Lines(journal);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], LineFor(ReadRaw(store.filePath())));
}

TEST(SaveJournal, AJournalThatCannotBeOpenedIsAnError) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(plat::OpenSaveJournal(folder / "no-such-folder/journal.txt", &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

}  // namespace
