#pragma once
// Stored settings: integers and strings under string keys, kept in memory and written to
// `settings.json` in a folder (normally the data folder) at each explicit Save().
//
// The file is human-readable JSON, an object with two members mapping keys to values:
//   { "int": { "coinSaveId": 120 }, "string": { "FirstTime": "2024-05-01 10:00:00" } }
// Saving is durable (temporary file, fsync, rename, fsync of the folder), and the previous
// good file is kept as `settings.json.bak`: a crash at any moment leaves the old or the new
// state. On load, a damaged file (anything the next save would not keep whole) is moved aside as
// `settings.json.damaged-<UTC time>` with an error logged, and the backup is used if it is good.
// A file that cannot be read at all is left where it is, and the store then never saves.
//
// A key holds one value: setting an integer replaces a string under the same key and the other
// way round. Keys and strings are UTF-8; invalid bytes are replaced with U+FFFD (logged).
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage/failure_streak.h"
#include "platform/storage/persistent_sync.h"

namespace plat {

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    // Loads `folder`/settings.json (or its backup); a missing file is an empty store. An empty
    // folder (the data folder could not be made) gives a store in memory that refuses to save.
    explicit Settings(std::string folder);
    Settings(const Settings&) = delete;  // two stores on one file would undo each other's saves
    Settings& operator=(const Settings&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool Has(std::string_view key) const;  // an integer or a string
    void Delete(std::string_view key);
    void DeleteAll();

    // Writes the whole store durably (nothing when the file already holds this very text, as
    // this store last wrote it and nobody has touched it since). False, with an error logged, when it could not; the store
    // in memory is kept and the next Save tries again. A failure that repeats (a read-only or
    // full disk) is logged once, and the save that works again says so.
    bool Save();
    // Why this store never saves (empty when it does): no folder, or a file it must not replace
    // (one it cannot read, or a damaged one it could not move aside). The game tells the player.
    const std::string& savingOffReason() const { return savingOffReason_; }

    // Called after each successful save. Every store starts with the hook that carries the
    // data folder to the browser's IndexedDB (nothing natively); tests may replace it.
    void SetSavedHook(std::function<void()> hook) { savedHook_ = std::move(hook); }

    const std::string& folder() const { return folder_; }
    std::string filePath() const;
    std::string backupPath() const;

    // The JSON text Save() writes (tests and tools).
    std::string ToJson() const;

private:
    void Load();

    std::string folder_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> strings_;
    std::function<void()> savedHook_ = SyncPersistentStorage;
    // What the last successful save wrote, and the file it left (inode, size, change time):
    // a save of the same text onto that same untouched file writes nothing.
    struct FileStamp {
        bool exists = false;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        static FileStamp Of(const std::string& path);
        bool operator==(const FileStamp&) const = default;
    };
    struct Written {
        std::string text;
        FileStamp stamp;
    } written_;
    bool refuseSave_ = false;
    std::string savingOffReason_;
    bool refusalLogged_ = false;  // no folder, or the file on disk could not be read nor moved aside
    FailureStreak saveFailures_{"Stored settings not saved to " + filePath(),
                                "Stored settings saved to " + filePath() + " again"};
};

}  // namespace plat
