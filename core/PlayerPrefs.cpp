#include "core/PlayerPrefs.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/storage/app_folders.h"

namespace {
std::unique_ptr<plat::Settings>& Current() {
    static std::unique_ptr<plat::Settings> store;
    return store;
}
}  // namespace

plat::Settings& PlayerPrefs::Store() {
    auto& store = Current();
    std::string folder = plat::DataFolder();
    // A data folder that cannot be made just now (removed, and its parent read-only) keeps the
    // store: the game goes on with its state in memory, and its saves fail (logged once) until
    // the folder can be made again. An empty store in its place would read coins and level back
    // as their defaults.
    if (store && folder.empty()) return *store;
    if (!store || store->folder() != folder) store = std::make_unique<plat::Settings>(folder);
    return *store;
}

void PlayerPrefs::Reload() { Current().reset(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
int PlayerPrefs::GetIntInRange(std::string_view key, int defaultValue, int minValue,
                               int maxValue) {
    const int stored = Store().GetInt(key, defaultValue);
    if (stored >= minValue && stored <= maxValue) return stored;
    const int used = stored < minValue ? minValue : maxValue;
    plat::LogWarning("Stored setting \"" + std::string(key) + "\" = " + std::to_string(stored) +
                     " is outside " + std::to_string(minValue) + ".." + std::to_string(maxValue) +
                     "; read as " + std::to_string(used));
    return used;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().Has(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }
// The write is done off the frame; the app loop flushes it before the game ends.
void PlayerPrefs::Save() { Store().SaveInBackground(); }
