#pragma once
// The engine's one stored-settings store, loaded from the data folder on first use:
// `engine.Service<SettingsService>().settings()`. Like every store, its saves reach the
// browser's IndexedDB (Settings' saved hook).
#include "platform/core/engine.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/settings_store.h"

namespace plat {

class SettingsService final : public EngineService {
public:
    explicit SettingsService(Engine&) : settings_(DataFolder()) {}
    Settings& settings() { return settings_; }

private:
    Settings settings_;
};

}  // namespace plat
