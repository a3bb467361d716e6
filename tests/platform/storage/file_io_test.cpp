// Whole-file reads and atomic writes, and their failures.
#include "platform/storage/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/core/log.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using storage_test::TempFolder;

// The same seed gives the same bytes on every run, since the standard fixes the output of mt19937,
// so a failing size can be reproduced. The cast keeps the low 8 bits of each 32-bit draw.
std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST(FileIo, WrittenBytesReadBackExactly) {
    TempFolder folder;
    // Size 0 checks that an empty file reads back as an empty vector, not as the empty optional
    // that means failure. 65536 and 65537 sit on either side of a 64 KiB edge.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{65537},
                                   std::size_t{3 * 1024 * 1024 + 7}}) {
        SCOPED_TRACE(size);
        const auto bytes = RandomBytes(size, static_cast<unsigned>(size));
        const std::string path = folder / ("file" + std::to_string(size));
        ASSERT_TRUE(plat::WriteFile(path, bytes));
        const auto read = plat::ReadFile(path);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, bytes);
    }
    // The explicit length carries the string past its embedded NUL; built from the pointer alone
    // it would end after "with".
    const std::string text("line\nwith\0nul and ünïcode", 26);
    ASSERT_TRUE(plat::WriteTextFile(folder / "text", text));
    EXPECT_EQ(plat::ReadTextFile(folder / "text"), text);
}

TEST(FileIo, WriteReplacesTheOldFileAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder / "photo.png";
    ASSERT_TRUE(plat::WriteTextFile(path, "a much longer first version of the file"));
    // Shorter than the first version, so any old bytes left behind the new end would show in the
    // read below.
    ASSERT_TRUE(plat::WriteTextFile(path, "short"));
    EXPECT_EQ(plat::ReadTextFile(path), "short");
    // Counting the folder's entries catches a leftover temporary whatever its name.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(FileIo, KeepingBackupMovesThePreviousFileAside) {
    TempFolder folder;
    const std::string path = folder / "f";
    const std::string backup = folder / "f.bak";
    // With no previous file there is nothing to move aside, and the write still succeeds.
    ASSERT_TRUE(plat::WriteFileKeepingBackup(path, std::vector<std::uint8_t>{1}, backup));
    EXPECT_FALSE(fs::exists(backup));
    ASSERT_TRUE(plat::WriteFileKeepingBackup(path, std::vector<std::uint8_t>{2}, backup));
    // This write finds a backup already there and must replace it: the file goes 1, 2, 3 while the
    // backup goes none, 1, 2.
    ASSERT_TRUE(plat::WriteFileKeepingBackup(path, std::vector<std::uint8_t>{3}, backup));
    EXPECT_EQ(plat::ReadFile(path), std::vector<std::uint8_t>{3});
    EXPECT_EQ(plat::ReadFile(backup), std::vector<std::uint8_t>{2});
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(FileIo, FailuresAreLoggedAndReturnNothing) {
    TempFolder folder;
    fs::create_directory(folder / "dir");
    plat::LogCapture capture;
    EXPECT_FALSE(plat::ReadFile(folder / "missing").has_value());
    EXPECT_FALSE(plat::ReadTextFile(folder / "dir").has_value());
    EXPECT_FALSE(plat::WriteTextFile(folder / "no/such/folder/file", "x"));
    EXPECT_FALSE(plat::WriteTextFile(folder / "dir", "x"));  // cannot replace a folder
    // One error for each of the four refused calls above.
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 4);
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
    EXPECT_FALSE(fs::exists(folder / "dir.tmp"));
}

TEST(FileIo, ExistsAndRemove) {
    TempFolder folder;
    fs::create_directory(folder / "dir");
    ASSERT_TRUE(plat::WriteTextFile(folder / "file", "x"));
    EXPECT_TRUE(plat::FileExists(folder / "file"));
    // A folder does not count as an existing file.
    EXPECT_FALSE(plat::FileExists(folder / "dir"));
    EXPECT_FALSE(plat::FileExists(folder / "missing"));

    plat::LogCapture capture;
    EXPECT_TRUE(plat::RemoveFile(folder / "file"));
    EXPECT_FALSE(plat::FileExists(folder / "file"));
    EXPECT_TRUE(plat::RemoveFile(folder / "file"));  // already gone
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);
    // The folder is empty, so std::filesystem::remove would delete it; RemoveFile must refuse.
    EXPECT_FALSE(plat::RemoveFile(folder / "dir"));
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 1);
}

}  // namespace
