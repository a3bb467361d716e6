#pragma once
// The engine's one stored-settings store, loaded from the data folder on first use:
// `engine.Service<SettingsService>().settings()`. The browser build sets a saved hook on it that
// syncs its persistent storage.
#include "platform/core/engine.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/persistent_sync.h"
#include "platform/storage/settings_store.h"

namespace plat {

class SettingsService final : public EngineService {
public:
    explicit SettingsService(Engine&) : settings_(DataFolder()) {
        settings_.SetSavedHook(SyncPersistentStorage);
    }
    Settings& settings() { return settings_; }

private:
    Settings settings_;
};

}  // namespace plat
