// Stored settings: the in-memory maps, their JSON form, and the careful load that never lets a
// damaged file pass for an empty store.
#include "platform/storage/settings_store.h"

#include <limits>
#include <optional>
#include <set>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/background_writes.h"
#include "platform/storage/file_io.h"
#include "platform/storage/save_journal.h"
#include "platform/storage/utf8.h"

namespace plat {
namespace {

using Json = nlohmann::json;

struct Contents {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
};

struct LoadResult {
    // Unreadable: the file is there but cannot be read (permissions, a folder in its place, an
    // I/O error); that says nothing about its contents, so it is left alone.
    enum class State { Missing, Good, Damaged, Unreadable } state = State::Missing;
    Contents contents;
    std::string problem;  // why it is damaged
    std::string text;     // a good file's bytes
};

bool PathPresent(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Parses the file format strictly: a file is accepted only when the next save keeps all it
// holds, so anything Save() could not have written is damage (and is set aside, not lost): bytes
// after the JSON, a key given twice, a key under both "int" and "string", other members.
LoadResult Parse(const std::string& text) {
    LoadResult result;
    result.state = LoadResult::State::Damaged;
    // The parser stops at a NUL byte as at the end of the text; JSON text never holds one.
    if (text.find('\0') != std::string::npos) {
        result.problem = "a NUL byte in the file";
        return result;
    }
    // Keys seen in each object being parsed, to find a key given twice (the parser keeps the
    // last one without a word).
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        else if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
        else if (event == Json::parse_event_t::key && !keys.empty() &&
                 !keys.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        return true;
    };
    const Json root = Json::parse(text, watch, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        result.problem = text.empty() ? "the file is empty" : "not valid JSON";
        return result;
    }
    if (!duplicate.empty()) {
        result.problem = "the key \"" + duplicate + "\" is given twice";
        return result;
    }
    if (!root.is_object()) {
        result.problem = "the top level is not an object";
        return result;
    }
    for (const auto& [name, member] : root.items()) {
        if (name == "int") {
            if (!member.is_object()) {
                result.problem = "\"int\" is not an object";
                return result;
            }
            for (const auto& [key, value] : member.items()) {
                const bool fits = value.is_number_integer() &&
                                  (value.is_number_unsigned()
                                       ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                       : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                             value.get<std::int64_t>() <= std::numeric_limits<int>::max());
                if (!fits) {
                    result.problem = "the value of int \"" + key + "\" is not a 32-bit integer";
                    return result;
                }
                result.contents.ints[key] = static_cast<int>(value.get<std::int64_t>());
            }
        } else if (name == "string") {
            if (!member.is_object()) {
                result.problem = "\"string\" is not an object";
                return result;
            }
            for (const auto& [key, value] : member.items()) {
                if (!value.is_string()) {
                    result.problem = "the value of string \"" + key + "\" is not a string";
                    return result;
                }
                result.contents.strings[key] = value.get<std::string>();
            }
        } else {
            result.problem = "an unknown member \"" + name + "\"";
            return result;
        }
    }
    for (const auto& [key, value] : result.contents.ints) {
        if (result.contents.strings.contains(key)) {
            result.problem = "the key \"" + key + "\" is both an int and a string";
            return result;
        }
    }
    result.state = LoadResult::State::Good;
    return result;
}

LoadResult TryLoad(const std::string& path) {
    if (!PathPresent(path)) return {};
    const auto text = ReadTextFile(path);  // logs why it cannot
    if (!text) {
        LoadResult result;
        result.state = LoadResult::State::Unreadable;
        result.problem = "the file cannot be read";
        return result;
    }
    LoadResult result = Parse(*text);
    if (result.state == LoadResult::State::Good) result.text = std::move(*text);
    return result;
}

std::string CleanUtf8(std::string_view text, const char* what) {
    if (IsValidUtf8(text)) return std::string(text);
    LogError(std::string("Stored settings: ") + what + " is not valid UTF-8; invalid bytes replaced");
    return ReplaceInvalidUtf8(text);
}

}  // namespace

Settings::FileStamp Settings::FileStamp::Of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return {true, static_cast<std::uint64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

Settings::Settings(std::string folder) : folder_(std::move(folder)) { Load(); }

Settings::~Settings() {
    if (savesOut_ > 0) BackgroundWrites().Flush();
}

std::string Settings::filePath() const { return folder_ + "/" + kFileName; }
std::string Settings::backupPath() const { return filePath() + ".bak"; }

void Settings::Load() {
    if (folder_.empty()) {  // the data folder could not be found; keep values in memory only
        LogError("Stored settings have no folder; nothing will be saved");
        refuseSave_ = true;
        savingOffReason_ = "the game has no folder to save in";
        return;
    }
    const std::string path = filePath();
    const std::string backup = backupPath();
    // A save of another store still on its way is read whole.
    FlushBackgroundWrites();

    const FileStamp stamp = FileStamp::Of(path);
    LoadResult main = TryLoad(path);
    if (main.state == LoadResult::State::Good) {
        ints_ = std::move(main.contents.ints);
        strings_ = std::move(main.contents.strings);
        // A file as Save() writes it needs no saving until something changes.
        if (main.text == ToJson() && FileStamp::Of(path) == stamp) written_ = {std::move(main.text), stamp};
        return;
    }
    if (main.state == LoadResult::State::Unreadable) {
        // Not damaged: it stays where it is, and no save may replace it. Play goes on with the
        // previous copy if that one can be read, else from nothing.
        refuseSave_ = true;
        savingOffReason_ = "the saved game " + path + " cannot be read";
        LogError("Stored settings " + path + " cannot be read; the file is left as it is and "
                 "nothing is saved until the game is started again");
        LoadResult previous = TryLoad(backup);
        if (previous.state == LoadResult::State::Good) {
            ints_ = std::move(previous.contents.ints);
            strings_ = std::move(previous.contents.strings);
            LogWarning("Stored settings read from the previous copy " + backup + " (not saved)");
        }
        return;
    }
    if (main.state == LoadResult::State::Damaged) {
        const std::string aside = SetAsideDamagedFile(path);
        if (aside.empty()) {
            refuseSave_ = true;
            savingOffReason_ = "the damaged saved game " + path + " could not be moved aside";
        }
        LogError("Stored settings " + path + " are damaged (" + main.problem + ")" +
                 (aside.empty() ? std::string("; saving is off so that it is not overwritten")
                                : "; moved to " + aside));
    }

    LoadResult previous = TryLoad(backup);
    switch (previous.state) {
        case LoadResult::State::Good:
            ints_ = std::move(previous.contents.ints);
            strings_ = std::move(previous.contents.strings);
            LogWarning("Stored settings loaded from the previous copy " + backup);
            return;
        case LoadResult::State::Unreadable:
            // A save would replace it with the current file: leave it, and save nothing.
            refuseSave_ = true;
            savingOffReason_ = "the saved game's copy " + backup + " cannot be read";
            LogError("Stored settings backup " + backup + " cannot be read; it is left as it is, "
                     "nothing is saved, and the game starts empty");
            return;
        case LoadResult::State::Damaged: {
            const std::string aside = SetAsideDamagedFile(backup);
            if (aside.empty()) {
                refuseSave_ = true;
                savingOffReason_ = "the damaged copy " + backup + " could not be moved aside";
            }
            LogError("Stored settings backup " + backup + " is damaged (" + previous.problem + ")" +
                     (aside.empty() ? std::string() : "; moved to " + aside) + "; starting empty");
            return;
        }
        case LoadResult::State::Missing:
            if (main.state == LoadResult::State::Damaged) {
                LogError("Stored settings: no previous copy " + backup + "; starting empty");
            }
            return;
    }
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const auto found = ints_.find(key);
    return found == ints_.end() ? defaultValue : found->second;
}

void Settings::SetInt(std::string_view key, int value) {
    std::string cleanKey = CleanUtf8(key, "a key");
    if (const auto found = strings_.find(cleanKey); found != strings_.end()) strings_.erase(found);
    ints_.insert_or_assign(std::move(cleanKey), value);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = strings_.find(key);
    return found == strings_.end() ? std::string(defaultValue) : found->second;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    std::string cleanKey = CleanUtf8(key, "a key");
    if (const auto found = ints_.find(cleanKey); found != ints_.end()) ints_.erase(found);
    strings_.insert_or_assign(std::move(cleanKey), CleanUtf8(value, "the string value"));
}

bool Settings::Has(std::string_view key) const { return ints_.contains(key) || strings_.contains(key); }

void Settings::Delete(std::string_view key) {
    if (const auto found = ints_.find(key); found != ints_.end()) ints_.erase(found);
    if (const auto found = strings_.find(key); found != strings_.end()) strings_.erase(found);
}

void Settings::DeleteAll() {
    ints_.clear();
    strings_.clear();
}

std::string Settings::ToJson() const {
    Json root = Json::object();
    root["int"] = Json::object();
    root["string"] = Json::object();
    for (const auto& [key, value] : ints_) root["int"][key] = value;
    for (const auto& [key, value] : strings_) root["string"][key] = value;
    // Everything is valid UTF-8 already; "replace" only keeps dump() from ever throwing.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool Settings::Save() {
    if (!Request()) return false;
    Flush();
    return lastSaveOk_;
}

void Settings::SaveInBackground() { Request(); }

void Settings::Flush() {
    if (savesOut_ > 0)
        BackgroundWrites().Flush();
    else
        BackgroundWrites().Poll();
}

bool Settings::Request() {
    if (refuseSave_) {
        // Said once: every later save of this run is refused for the same reason.
        if (!refusalLogged_) LogError("Stored settings not saved: " + savingOffReason_);
        refusalLogged_ = true;
        lastSaveOk_ = false;
        return false;
    }
    BackgroundWriter& writer = BackgroundWrites();
    writer.Poll();  // the saves that ended first, so that written_ is current
    std::string text = ToJson();
    if (savesOut_ > 0 && text == queuedText_) return true;  // this very text is on its way
    // Most saves repeat the last one (a scene build saves what it just read): when the file is
    // still the one this store wrote with the same text, it is already durable as it stands.
    if (savesOut_ == 0 && !written_.text.empty() && text == written_.text &&
        FileStamp::Of(filePath()) == written_.stamp) {
        lastSaveOk_ = true;
        if (savedHook_) savedHook_();
        return true;
    }
    // Named in the crash campaign's journal (when one is open) before it can become the file.
    RecordSettingsText(text);
    queuedText_ = text;
    ++savesOut_;
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    writer.Write(filePath(), std::move(bytes), backupPath(),
                 [this, alive = std::weak_ptr<int>(alive_), text = std::move(text)](
                     const BackgroundWriter::Outcome& outcome) {
                     if (!alive.lock()) return;
                     --savesOut_;
                     if (!outcome.replaced) Written(text, outcome.ok, outcome.why);
                     if (savesOut_ == 0) queuedText_.clear();
                 });
    return true;
}

void Settings::Written(const std::string& text, bool ok, const std::string& why) {
    lastSaveOk_ = ok;
    if (!ok) {
        written_ = {};
        saveFailures_.Failed(why);
        return;
    }
    // The file's stamp is its own only when no later save of this store may have replaced it
    // since; otherwise nothing is kept, and a repeat of this text is written again.
    if (savesOut_ == 0)
        written_ = {text, FileStamp::Of(filePath())};
    else
        written_ = {};
    saveFailures_.Succeeded();
    if (savedHook_) savedHook_();
}

}  // namespace plat
