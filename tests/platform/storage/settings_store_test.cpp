// Stored settings: values, defaults, the file format, the backup, and the damaged-file path.
#include "platform/storage/settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/file_io.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using storage_test::TempFolder;

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before a store opens it. Opening truncates what was there, and binary mode keeps
// line ends and NUL bytes as given.
void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that is not there reads as an empty string, so a test that cares about the difference has
// to check existence as well.
std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Returns full paths in no particular order. Calling rfind with position 0 can match only at the
// start of the name, so "settings.json.damaged-" does not pick up "settings.json.bak.damaged-"
// files.
std::vector<std::string> FilesWithPrefix(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    }
    return found;
}

// Includes "int" and "string", the names of the file's own top-level members, to show that a key
// with such a name is not confused with them. The list is built on the first call, and the
// reference stays valid for the rest of the run.
const std::vector<std::string>& OddKeys() {
    static const std::vector<std::string> keys = {
        "", " ", "coinSaveId", "blockSaveID12", "a.b/c\\d", "key \"quoted\"", "ключ", "🔑 key",
        "line\nbreak\ttab", "\x01control", "int", "string", std::string(500, 'k')};
    return keys;
}

TEST(Settings, IntsAndStringsUnderOddKeysSurviveSaveAndLoad) {
    TempFolder folder;
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN, 700, 123456789};
    // The explicit length 10 keeps the NUL and the text after it; built from the bare literal, the
    // string would end at "nul".
    const std::vector<std::string> strings = {"", "plain", "ünïcødé ✓ 日本語 🎉", "quote \" backslash \\ / slash",
                                              "new\nline\r\n", std::string("nul\0inside", 10),
                                              std::string(10000, 'x') + "end"};
    {
        plat::Settings settings(folder.path());
        for (std::size_t i = 0; i < OddKeys().size(); ++i) {
            // The prefixes keep the int and the string of one index under separate keys, because
            // setting one kind would otherwise replace the other. There are more keys than values,
            // so the index wraps: with seven ints, key 7 gets ints[0] again.
            settings.SetInt("i:" + OddKeys()[i], ints[i % ints.size()]);
            settings.SetString("s:" + OddKeys()[i], strings[i % strings.size()]);
        }
        plat::LogCapture capture;
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);
    }
    plat::LogCapture capture;
    plat::Settings loaded(folder.path());
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);
    for (std::size_t i = 0; i < OddKeys().size(); ++i) {
        SCOPED_TRACE("key " + OddKeys()[i]);
        // Neither 42 nor "default" is among the stored values, so a lost key cannot pass as a
        // loaded one.
        EXPECT_EQ(loaded.GetInt("i:" + OddKeys()[i], 42), ints[i % ints.size()]);
        EXPECT_EQ(loaded.GetString("s:" + OddKeys()[i], "default"), strings[i % strings.size()]);
    }
}

TEST(Settings, MissingKeysAndKeysOfTheOtherKindGiveTheDefault) {
    TempFolder folder;
    plat::Settings settings(folder.path());
    EXPECT_EQ(settings.GetInt("savedDimentionId", 700), 700);
    EXPECT_EQ(settings.GetInt("levelSaveId"), 0);
    EXPECT_EQ(settings.GetString("FirstTime", "none"), "none");
    EXPECT_FALSE(settings.Has("FirstTime"));

    settings.SetString("FirstTime", "2024-05-01");
    EXPECT_TRUE(settings.Has("FirstTime"));
    // The key exists, as Has has just shown, but holds a string. The int getter then gives the
    // caller's default and does not try to convert the text.
    EXPECT_EQ(settings.GetInt("FirstTime", -5), -5);
    settings.SetInt("levelSaveId", 3);
    EXPECT_EQ(settings.GetString("levelSaveId", "d"), "d");
}

TEST(Settings, SettingOneKindReplacesTheOtherUnderTheSameKey) {
    TempFolder folder;
    plat::Settings settings(folder.path());
    settings.SetInt("Day", 4);
    settings.SetString("Day", "four");
    EXPECT_EQ(settings.GetInt("Day", -1), -1);
    EXPECT_EQ(settings.GetString("Day"), "four");
    settings.SetInt("Day", 5);
    EXPECT_EQ(settings.GetString("Day", "gone"), "gone");
    ASSERT_TRUE(settings.Save());
    // Parsing the file shows that the old kind is gone from disk too, not merely hidden by the
    // getters. A file with one key under both members counts as damaged on the next load, as
    // DamagedCases lists.
    const auto json = nlohmann::json::parse(ReadRaw(settings.filePath()));
    EXPECT_EQ(json["int"]["Day"], 5);
    EXPECT_FALSE(json["string"].contains("Day"));
}

TEST(Settings, DeleteAndDeleteAllLastOnlyOnceSaved) {
    TempFolder folder;
    {
        plat::Settings settings(folder.path());
        settings.SetInt("a", 1);
        settings.SetString("b", "two");
        settings.SetInt("c", 3);
        ASSERT_TRUE(settings.Save());
        settings.Delete("a");
        settings.Delete("b");
        // Deleting a key that does not exist must do no harm, and the other values stay.
        settings.Delete("never there");
        EXPECT_FALSE(settings.Has("a"));
        EXPECT_FALSE(settings.Has("b"));
        EXPECT_EQ(settings.GetInt("c"), 3);
    }
    {
        // A new store sees only what reached the file. The previous one went out of scope after
        // its deletes without another Save, so neither the deletes nor its destructor may have
        // changed the file.
        plat::Settings unsaved(folder.path());  // the deletes were not saved
        EXPECT_EQ(unsaved.GetInt("a"), 1);
        unsaved.Delete("a");
        unsaved.Delete("b");
        ASSERT_TRUE(unsaved.Save());
    }
    {
        plat::Settings settings(folder.path());
        EXPECT_FALSE(settings.Has("a"));
        EXPECT_FALSE(settings.Has("b"));
        EXPECT_EQ(settings.GetInt("c"), 3);
        settings.DeleteAll();
        EXPECT_FALSE(settings.Has("c"));
        ASSERT_TRUE(settings.Save());
    }
    plat::Settings empty(folder.path());
    EXPECT_FALSE(empty.Has("c"));
}

TEST(Settings, FileIsReadableJsonWithIntAndStringMembers) {
    TempFolder folder;
    plat::Settings settings(folder.path());
    settings.SetInt("levelSaveId", 3);
    settings.SetInt("coinSaveId", -20);
    settings.SetString("FirstTime", "05/01/2024 10:00:00");
    settings.SetString("name", "Zoë \"Z\"");
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(settings.filePath(), folder / "settings.json");
    // The comparison is byte for byte, so it fixes the layout: keys in sorted order although
    // levelSaveId was set first, two-space indent, non-ASCII text left as UTF-8, and a final
    // newline. Changing any of these changes what players have on disk.
    EXPECT_EQ(ReadRaw(folder / "settings.json"),
              "{\n"
              "  \"int\": {\n"
              "    \"coinSaveId\": -20,\n"
              "    \"levelSaveId\": 3\n"
              "  },\n"
              "  \"string\": {\n"
              "    \"FirstTime\": \"05/01/2024 10:00:00\",\n"
              "    \"name\": \"Zoë \\\"Z\\\"\"\n"
              "  }\n"
              "}\n");

    // This folder is never created: ToJson works from memory, and both members are written even
    // when they hold nothing.
    plat::Settings empty(folder / "other");
    EXPECT_EQ(empty.ToJson(), "{\n  \"int\": {},\n  \"string\": {}\n}\n");
}

TEST(Settings, HandWrittenFilesLoad) {
    TempFolder folder;
    // The layout differs from what Save writes, with "string" first and everything on one line.
    // 2147483647 is the largest accepted int; DamagedCases has 3000000000 as one that is refused.
    WriteRaw(folder / "settings.json", R"({"string":{"FirstTime":"x"}, "int": {"coinSaveId": 5, "big": 2147483647}})");
    plat::LogCapture capture;
    plat::Settings settings(folder.path());
    EXPECT_EQ(settings.GetInt("coinSaveId"), 5);
    EXPECT_EQ(settings.GetInt("big"), INT_MAX);
    EXPECT_EQ(settings.GetString("FirstTime"), "x");
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);

    // The earlier store keeps its values, since it reads the file when constructed. The same
    // capture also covers this second load, so the last count would show an error from either one.
    WriteRaw(folder / "settings.json", R"({"int": {"a": 1}})");  // one member only
    plat::Settings onlyInts(folder.path());
    EXPECT_EQ(onlyInts.GetInt("a"), 1);
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);
}

TEST(Settings, EachSaveKeepsThePreviousFileAsBackup) {
    TempFolder folder;
    plat::Settings settings(folder.path());
    settings.SetInt("coinSaveId", 1);
    ASSERT_TRUE(settings.Save());
    // The first save has no earlier file to keep, so there must be no backup yet.
    EXPECT_FALSE(fs::exists(settings.backupPath()));
    const std::string first = ReadRaw(settings.filePath());

    settings.SetInt("coinSaveId", 2);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadRaw(settings.backupPath()), first);

    // The text is read before the next save, because afterwards it can be found only in the
    // backup. The backup is one step deep: after the third save it holds the second text and the
    // first is gone.
    const std::string second = ReadRaw(settings.filePath());
    settings.SetInt("coinSaveId", 3);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(ReadRaw(settings.backupPath()), second);
    EXPECT_EQ(plat::Settings(folder.path()).GetInt("coinSaveId"), 3);
    // The temporary name must be free again once a save has finished.
    EXPECT_FALSE(fs::exists(settings.filePath() + ".tmp"));
}

// A save that repeats the last one writes nothing (the backup still holds the file before it),
// unless the file is no longer the one this store wrote.
TEST(Settings, RepeatedSaveWritesOnlyWhenTheFileIsNotTheOneLastWritten) {
    struct Case {
        const char* name;
        // Called with the path of the main file while the store is still alive, so the store is
        // not told of the change and has to notice it on its next Save.
        std::function<void(const std::string& path)> between;  // done to the file between the saves
        bool rewritten;  // the file must be written again
    };
    const Case cases[] = {
        {"untouched", [](const std::string&) {}, false},
        {"deleted", [](const std::string& path) { fs::remove(path); }, true},
        {"replaced by other text", [](const std::string& path) { WriteRaw(path, "{\"int\":{}}\n"); }, true},
        {"same text, new file", [](const std::string& path) {
             // The text has to be read before the remove. The new file then has the same content
             // as the old one, which comparing text alone could not tell apart.
             const std::string text = ReadRaw(path);
             fs::remove(path);
             WriteRaw(path, text);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        plat::Settings settings(folder.path());
        settings.SetInt("coinSaveId", 1);
        ASSERT_TRUE(settings.Save());
        const std::string first = ReadRaw(settings.filePath());
        settings.SetInt("coinSaveId", 2);
        ASSERT_TRUE(settings.Save());
        const std::string second = ReadRaw(settings.filePath());
        c.between(settings.filePath());
        ASSERT_TRUE(settings.Save());
        // The middle save had value 2, so that text must be in place whatever was done to the
        // file: left alone, or restored after being deleted or replaced.
        EXPECT_EQ(ReadRaw(settings.filePath()), second);
        // A write would have moved the file it replaced to the backup.
        if (!c.rewritten) {
            // The backup holds value 1 from the save before. If the repeated save had written,
            // value 2 would have moved into the backup and pushed that out.
            EXPECT_EQ(ReadRaw(settings.backupPath()), first);
        }
        EXPECT_EQ(plat::Settings(folder.path()).GetInt("coinSaveId"), 2);
    }
    // A store loaded from a file as Save() writes it: saving unchanged values writes nothing,
    // a changed value is written.
    TempFolder folder;
    {
        plat::Settings first(folder.path());
        first.SetInt("coinSaveId", 1);
        ASSERT_TRUE(first.Save());
        first.SetInt("coinSaveId", 2);
        ASSERT_TRUE(first.Save());
    }
    // At this point the main file holds 2 and the backup holds 1. Saving the freshly loaded store
    // must leave the 1 there; only the later change to 3 moves the 2 into the backup, which is why
    // the texts differ at the end.
    const std::string backup = ReadRaw(folder / "settings.json.bak");
    plat::Settings loaded(folder.path());
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(ReadRaw(loaded.backupPath()), backup);
    loaded.SetInt("coinSaveId", 3);
    ASSERT_TRUE(loaded.Save());
    EXPECT_NE(ReadRaw(loaded.backupPath()), backup);
    EXPECT_EQ(plat::Settings(folder.path()).GetInt("coinSaveId"), 3);
}

TEST(Settings, SavedHookRunsAfterEachSuccessfulSaveOnly) {
    TempFolder folder;
    plat::Settings settings(folder / "data");
    int calls = 0;
    bool fileWasThere = false;
    // The hook captures the counters and the store by reference, so all of them must live as long
    // as it can be called. Looking for the file from inside the hook shows that it runs after the
    // file is in place, not before.
    settings.SetSavedHook([&] {
        ++calls;
        fileWasThere = fs::exists(settings.filePath());
    });

    plat::LogCapture capture;
    EXPECT_FALSE(settings.Save());  // the folder does not exist
    EXPECT_EQ(calls, 0);
    EXPECT_GE(capture.CountAtLevel(plat::LogLevel::Error), 1);

    fs::create_directory(folder / "data");
    EXPECT_TRUE(settings.Save());
    // This save repeats the text of the one before, and the hook still runs: it follows a
    // successful Save, whether or not bytes were written.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(fileWasThere);
}

TEST(Settings, FailedSaveKeepsValuesForTheNextTry) {
    TempFolder folder;
    plat::Settings settings(folder / "later");
    settings.SetInt("coinSaveId", 77);
    plat::LogCapture capture;
    EXPECT_FALSE(settings.Save());
    // The line says why (the folder is not there yet).
    EXPECT_EQ(capture.CountContaining("Stored settings not saved to " + settings.filePath() + ": Cannot create"), 1);
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 1);
    EXPECT_EQ(settings.GetInt("coinSaveId"), 77);
    // Creating the folder is enough for the same store to save. The failure must not have switched
    // saving off or dropped the value.
    fs::create_directory(folder / "later");
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(plat::Settings(folder / "later").GetInt("coinSaveId"), 77);
}

TEST(Settings, NoFolderMeansMemoryOnlyAndNoSave) {
    plat::LogCapture capture;
    plat::Settings settings("");
    // Constructing the store without a folder logs one error and the refused Save logs another, so
    // the total below is 2. Setting and reading values in between adds none.
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 1);
    settings.SetInt("coinSaveId", 5);
    EXPECT_EQ(settings.GetInt("coinSaveId"), 5);
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 2);
    // With an empty folder, joining the names would give "/settings.json", so this checks that
    // nothing was written to the root.
    EXPECT_FALSE(std::filesystem::exists("/settings.json"));
}

TEST(Settings, InvalidUtf8IsReplacedAndLogged) {
    TempFolder folder;
    plat::Settings settings(folder.path());
    plat::LogCapture capture;
    settings.SetString("name", "ok \xff\xfe end");
    settings.SetInt("bad\xc0key", 1);
    // One error per call, not per bad byte: the value has two invalid bytes and the key has one,
    // which gives two lines in all.
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 2);
    // Each invalid byte becomes its own U+FFFD, written as EF BF BD, so the two bytes FF FE turn
    // into two replacements.
    EXPECT_EQ(settings.GetString("name"), "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
    // The key is stored in its repaired form, so it is looked up by that text here and again after
    // loading.
    EXPECT_EQ(settings.GetInt("bad\xEF\xBF\xBDkey"), 1);
    ASSERT_TRUE(settings.Save());
    plat::Settings loaded(folder.path());
    EXPECT_EQ(loaded.GetString("name"), "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
    EXPECT_EQ(loaded.GetInt("bad\xEF\xBF\xBDkey"), 1);
}

// ---- damaged files ----

struct DamagedCase {
    const char* name;
    // A std::string and not a C string, because some cases contain NUL bytes that must reach the
    // file.
    std::string bytes;
};

std::vector<DamagedCase> DamagedCases() {
    // The value 999 differs from the backup's 41 and from the default -1, so a store that used
    // part of a damaged file would be noticed. The string key "a" serves the same end, as the test
    // expects it to be absent.
    const std::string good = "{\n  \"int\": {\n    \"coinSaveId\": 999\n  },\n  \"string\": {\n    \"a\": \"b\"\n  }\n}\n";
    // Cutting three characters from the good text removes the newline, the outer closing brace and
    // the last newline, so only the end of the top-level object is missing.
    return {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff garbage", 20)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated just before the end", good.substr(0, good.size() - 3)},
        {"empty", ""},
        {"only spaces", "   \n"},
        {"top level array", R"([{"int": {}}])"},
        {"top level number", "12"},
        {"int member is a string", R"({"int": "coinSaveId", "string": {}})"},
        {"string member is an array", R"({"int": {}, "string": ["a"]})"},
        {"int value is a string", R"({"int": {"coinSaveId": "999"}, "string": {}})"},
        {"int value is fractional", R"({"int": {"coinSaveId": 1.5}, "string": {}})"},
        {"int value out of range", R"({"int": {"coinSaveId": 3000000000}, "string": {}})"},
        {"int value far out of range", R"({"int": {"coinSaveId": -99999999999999999999}, "string": {}})"},
        {"string value is a number", R"({"int": {}, "string": {"FirstTime": 5}})"},
        {"string value is null", R"({"int": {}, "string": {"FirstTime": null}})"},
        {"invalid UTF-8 inside", "{\"int\": {}, \"string\": {\"a\": \"\xff\"}}"},
        // Files that parse, but whose next save would lose something.
        {"a NUL byte and more after the JSON", std::string("{\"int\": {\"a\": 1}}\0{\"b\": 2}", 26)},
        {"garbage after the JSON", R"({"int": {"a": 1}, "string": {}} {"int": {}})"},
        {"a key given twice", R"({"int": {"a": 1, "a": 2}, "string": {}})"},
        {"a member given twice", R"({"int": {"a": 1}, "int": {"b": 2}, "string": {}})"},
        {"a key under int and string", R"({"int": {"a": 1}, "string": {"a": "x"}})"},
        {"an unknown member", R"({"int": {"a": 1}, "string": {}, "float": {"c": 0.5}})"},
    };
}

// The parameter is true when a good backup lies beside the damaged file.
class DamagedSettings : public ::testing::TestWithParam<bool> {};  // with a good backup or not

TEST_P(DamagedSettings, DamagedFileIsSetAsideLoggedAndTheBackupUsed) {
    const bool withBackup = GetParam();
    for (const DamagedCase& damaged : DamagedCases()) {
        SCOPED_TRACE(damaged.name);
        TempFolder folder;
        const std::string main = folder / "settings.json";
        if (withBackup) {
            plat::Settings earlier(folder.path());
            earlier.SetInt("coinSaveId", 41);
            earlier.SetString("FirstTime", "then");
            ASSERT_TRUE(earlier.Save());
            // A single save makes no backup, so it is copied by hand. The main file is overwritten
            // only after this, which leaves the backup as the one good copy.
            fs::copy_file(main, main + ".bak");  // the backup holds the same good state
        }
        WriteRaw(main, damaged.bytes);

        plat::LogCapture capture;
        plat::Settings settings(folder.path());
        EXPECT_GE(capture.CountAtLevel(plat::LogLevel::Error), 1);
        EXPECT_EQ(capture.CountContaining("are damaged"), 1);
        // With the backup the earlier values come back. Without it the store starts empty and the
        // getters give their defaults.
        EXPECT_EQ(settings.GetInt("coinSaveId", -1), withBackup ? 41 : -1);
        EXPECT_EQ(settings.GetString("FirstTime", "none"), withBackup ? "then" : "none");
        EXPECT_EQ(settings.Has("a"), false);

        const auto aside = FilesWithPrefix(folder.path(), "settings.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // The damaged bytes are kept unchanged under the new name, so whatever can still be read
        // in them is not lost.
        EXPECT_EQ(ReadRaw(aside[0]), damaged.bytes);
        EXPECT_TRUE(capture.CountContaining("moved to " + aside[0]) == 1);
        // Loading moves the damaged file away but does not write the backup's state in its place.
        // The main file returns only with the Save below.
        EXPECT_FALSE(fs::exists(main));

        settings.SetInt("coinSaveId", 42);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(ReadRaw(aside[0]), damaged.bytes);  // never overwritten
        EXPECT_EQ(plat::Settings(folder.path()).GetInt("coinSaveId"), 42);
    }
}

// Bool() runs the test once for each value. The generator supplies the suffix of the test name,
// which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, DamagedSettings, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "WithBackup" : "WithoutBackup"; });

// A file that cannot be read is not a damaged one: it stays where it is, nothing is saved over
// it, and the store says why it does not save (the game tells the player). The previous copy
// is played on when it can be read.
TEST(Settings, UnreadableFileIsKeptInPlaceAndNeverSavedOver) {
    for (const bool withBackup : {false, true}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
        TempFolder folder;
        if (withBackup) {
            plat::Settings earlier(folder.path());
            earlier.SetInt("coinSaveId", 41);
            ASSERT_TRUE(earlier.Save());
            // Renaming leaves the backup as the only file and frees the main name, which the
            // directory below needs.
            fs::rename(folder / "settings.json", folder / "settings.json.bak");
        }
        fs::create_directory(folder / "settings.json");  // cannot be read as a file, even by root
        // The file inside is there to be read back after the refused save, to show that the
        // directory was neither replaced nor emptied.
        WriteRaw(folder / "settings.json/inside", "kept");
        plat::LogCapture capture;
        plat::Settings settings(folder.path());
        EXPECT_EQ(capture.CountContaining("cannot be read; the file is left as it is"), 1);
        // Being unreadable must not lead to the damaged path, which would move the player's file
        // away.
        EXPECT_EQ(capture.CountContaining("are damaged"), 0);
        EXPECT_TRUE(FilesWithPrefix(folder.path(), "settings.json.damaged-").empty());
        EXPECT_EQ(settings.GetInt("coinSaveId", -1), withBackup ? 41 : -1);
        // The reason is set by loading alone, before any save has been tried.
        EXPECT_NE(settings.savingOffReason().find("cannot be read"), std::string::npos);

        settings.SetInt("coinSaveId", 7);
        EXPECT_FALSE(settings.Save());
        EXPECT_EQ(ReadRaw(folder / "settings.json/inside"), "kept");
        if (withBackup) {
            // A new store finds 41 and not 7, so the refused save did not touch the backup either.
            EXPECT_EQ(plat::Settings(folder.path()).GetInt("coinSaveId", -1), 41);
        }
    }
    // A good store saves and has no reason not to.
    TempFolder good;
    // The folder is empty here: a missing file is a normal first start and does not turn saving
    // off.
    plat::Settings settings(good.path());
    EXPECT_TRUE(settings.savingOffReason().empty());
}

// A save keeps the permissions of the file it replaces (it once reset a private file's mode).
TEST(Settings, ASaveKeepsTheFilesPermissions) {
    TempFolder folder;
    plat::Settings settings(folder.path());
    settings.SetInt("a", 1);
    // The file has to exist before its mode can be set, hence this save ahead of the loop.
    ASSERT_TRUE(settings.Save());
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        fs::permissions(folder / "settings.json", mode);
        settings.SetInt("a", 2);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(fs::status(folder / "settings.json").permissions(), mode);
    }
}

TEST(Settings, DamagedFileAndDamagedBackupBothSetAside) {
    TempFolder folder;
    WriteRaw(folder / "settings.json", "{\"int\": {");
    WriteRaw(folder / "settings.json.bak", "not json");
    plat::LogCapture capture;
    plat::Settings settings(folder.path());
    // The main file's message says "are damaged" and the backup's says "is damaged", so the two
    // counts do not overlap.
    EXPECT_EQ(capture.CountContaining("are damaged"), 1);
    EXPECT_EQ(capture.CountContaining("backup " + settings.backupPath() + " is damaged"), 1);
    EXPECT_EQ(FilesWithPrefix(folder.path(), "settings.json.damaged-").size(), 1u);
    EXPECT_EQ(FilesWithPrefix(folder.path(), "settings.json.bak.damaged-").size(), 1u);
    // With both copies unusable the store is still constructed, and starts empty.
    EXPECT_FALSE(settings.Has("x"));
}

TEST(Settings, RepeatedDamageGetsDistinctNames) {
    TempFolder folder;
    for (int i = 0; i < 3; ++i) {
        WriteRaw(folder / "settings.json", "broken " + std::to_string(i));
        // Constructing the store is what moves the broken file away; no Save is needed. The three
        // loads follow each other at once, so the names must differ even then, or a later file
        // would replace an earlier one.
        plat::Settings settings(folder.path());
    }
    EXPECT_EQ(FilesWithPrefix(folder.path(), "settings.json.damaged-").size(), 3u);
}

// A crash between keeping the backup and renaming the new file in place (on a file system
// without hard links) leaves only the backup: that is the old state.
TEST(Settings, MissingFileWithBackupLoadsTheBackup) {
    TempFolder folder;
    {
        plat::Settings settings(folder.path());
        settings.SetInt("levelSaveId", 9);
        ASSERT_TRUE(settings.Save());
    }
    fs::rename(folder / "settings.json", folder / "settings.json.bak");
    // The temporary file holds 1 and the backup 9, so the value read below shows which of them was
    // used.
    WriteRaw(folder / "settings.json.tmp", "{\"int\": {\"levelSaveId\": 1");  // half-written new state
    plat::LogCapture capture;
    plat::Settings settings(folder.path());
    EXPECT_EQ(settings.GetInt("levelSaveId"), 9);
    // Falling back to the backup when the main file is merely missing is reported, but not as an
    // error, since nothing is damaged.
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);
    EXPECT_EQ(capture.CountContaining("loaded from the previous copy"), 1);
}

TEST(Settings, LeftoverTemporaryFileIsIgnored) {
    TempFolder folder;
    {
        plat::Settings settings(folder.path());
        settings.SetInt("levelSaveId", 4);
        ASSERT_TRUE(settings.Save());
    }
    // The leftover is cut off and holds 5, while the complete main file holds 4. The main file
    // must win, and the broken leftover must not be logged as damage.
    WriteRaw(folder / "settings.json.tmp", "{\"int\": {\"levelSaveId\": 5");
    plat::LogCapture capture;
    plat::Settings settings(folder.path());
    EXPECT_EQ(settings.GetInt("levelSaveId"), 4);
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(plat::Settings(folder.path()).GetInt("levelSaveId"), 4);
}

}  // namespace
