/*
 * Runs the makers one after another in a single background job and publishes each clip through an
 * atomic flag of its own. The list of entries is complete before the job starts and does not
 * change afterwards, so the main thread can search it without a lock while the worker fills in
 * clips. Clip asks once and WhenMade keeps asking from an Update hook; both touch a clip only
 * after they have seen its flag set.
 */
#include "scene/sound_bank.h"

#include <memory>

#include "art/sound/game_sounds.h"
#include "platform/audio/clip_cache.h"
#include "platform/storage/app_folders.h"

namespace scene {

SoundBank::SoundBank(std::vector<std::pair<std::string, Maker>> makers) {
    for (auto& [name, make] : makers) {
        auto entry = std::make_unique<Entry>();
        entry->name = std::move(name);
        entry->make = std::move(make);
        entries_.push_back(std::move(entry));
    }
    // Started only when the list is complete, because the worker walks entries_ without a lock.
    job_ = std::make_unique<plat::BackgroundJob>(
        [this] {
            for (auto& e : entries_) {
                e->clip = e->make();
                // Stored after the clip with release order, so a reader that loads true with
                // acquire order also sees the finished clip.
                e->made.store(true, std::memory_order_release);
            }
        },
        plat::JobPriority::Low);
}

SoundBank::~SoundBank() { job_.reset(); }

SoundBank& SoundBank::Game() {
    // Each kept in the cache folder after its first making (the music alone takes longer to
    // make than the rest of the start), the folder found here, on the main thread.
    static SoundBank bank([] {
        const std::string cache = plat::CacheFolder();
        auto kept = [&cache](const char* name, plat::ClipPtr (*make)()) {
            // The maker copies the folder's path, since it runs on the worker when the local
            // string may be gone.
            return std::pair<std::string, Maker>(
                name, [cache, name, make] { return plat::CachedClip(cache, std::string("sound:") + name, make); });
        };
        return std::vector<std::pair<std::string, Maker>>{
            kept("pop", art::SynthesisePop),       kept("tap", art::SynthesiseTap),
            kept("button", art::SynthesiseButton), kept("coin", art::SynthesiseCoin),
            kept("attach", art::SynthesiseAttach), kept("diamond", art::SynthesiseDiamond),
            kept("miss", art::SynthesiseMiss),     kept("photo", art::SynthesisePhoto),
            kept("win", art::SynthesiseWin),       kept("laser", art::SynthesiseLaserHum),
            kept("polish", art::SynthesisePolishWhirr), kept("music", art::SynthesiseMusicLoop)};
    }());
    return bank;
}

const SoundBank::Entry* SoundBank::Find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e->name == name) return e.get();
    return nullptr;
}

plat::ClipPtr SoundBank::Clip(std::string_view name) const {
    const Entry* e = Find(name);
    return e && e->made.load(std::memory_order_acquire) ? e->clip : nullptr;
}

void SoundBank::WhenMade(plat::Engine& engine, const std::string& name,
                         std::function<void(const plat::ClipPtr&)> give) {
    const Entry* entry = Find(name);
    if (!entry) return;
    if (entry->made.load(std::memory_order_acquire)) {
        give(entry->clip);
        return;
    }
    // The hook needs its own id to remove itself, but AddHook returns the id only after the lambda
    // is built, so both share this int.
    auto hook = std::make_shared<int>(0);
    *hook = engine.AddHook(plat::FramePhase::Update, [&engine, entry, hook, give = std::move(give)] {
        if (!entry->made.load(std::memory_order_acquire)) return;
        give(entry->clip);
        engine.RemoveHook(*hook);
    });
}

}  // namespace scene
