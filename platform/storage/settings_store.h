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
// The writes are done by the process's background writer (background_writes.h), one after
// another in the order asked for; SaveInBackground leaves the frame at once, Save waits.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
    ~Settings();  // waits for its saves under way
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
    // As Save, but the write is done by the background writer and this returns at once. How it
    // ended shows when the writer is polled (each later save or Flush, and every frame of the
    // app loop): a failure is logged as Save logs it, and lastSaveOk() says. A save asked for
    // while an earlier one waits replaces it, so a burst of saves writes the newest state once.
    void SaveInBackground();
    // Waits for the saves asked for so far (the game's saves before it ends, tests).
    void Flush();
    // Whether the last save that ended wrote the file (true before any save).
    bool lastSaveOk() const { return lastSaveOk_; }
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
    // Hands the current text to the writer unless it is on disk or on its way; false when
    // this store never saves.
    bool Request();
    void Written(const std::string& text, bool ok, const std::string& why);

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
    // The text of the newest save handed to the writer and not yet ended, and how many are out.
    std::string queuedText_;
    int savesOut_ = 0;
    bool lastSaveOk_ = true;
    // Callbacks of the writer hold this weakly: a store gone never hears of its writes.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool refuseSave_ = false;
    std::string savingOffReason_;
    bool refusalLogged_ = false;  // no folder, or the file on disk could not be read nor moved aside
    FailureStreak saveFailures_{"Stored settings not saved to " + filePath(),
                                "Stored settings saved to " + filePath() + " again"};
};

}  // namespace plat
