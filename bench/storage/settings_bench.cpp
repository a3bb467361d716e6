// A durable save of the stored settings (temporary file, fsync, rename, folder fsync), the cost
// the game pays at every coin change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/settings_store.h"

namespace {

// Times one changed setting plus one Save per iteration; filling the store and removing the folder
// stay outside the loop.
void SettingsSave(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "facetta-bench-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so from here on pattern holds the path of the new
    // folder.
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const int keys = static_cast<int>(state.range(0));
    {
        // The inner block destroys the store before remove_all deletes the folder it was given.
        plat::Settings settings(pattern);
        for (int k = 0; k < keys; ++k) {
            // One key in four is a string: with 40 keys, 30 integers and 10 strings.
            if (k % 4 == 3) {
                settings.SetString("stringKey" + std::to_string(k), "05/01/2024 10:00:0" + std::to_string(k % 10));
            } else {
                settings.SetInt("intKey" + std::to_string(k), k * 37);
            }
        }
        int coins = 0;
        for (auto _ : state) {
            // A new value each time, so no save repeats the last one; intKey0 already exists, so
            // the key count stays put.
            settings.SetInt("intKey0", ++coins);
            if (!settings.Save()) state.SkipWithError("save failed");
        }
        state.counters["file_bytes"] = static_cast<double>(settings.ToJson().size());
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(SettingsSave)->Name("storage/settings_save/ours")->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
