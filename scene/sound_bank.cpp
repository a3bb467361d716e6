#include "scene/sound_bank.h"

#include <memory>

#include "art/sound/game_sounds.h"

namespace scene {

SoundBank::SoundBank(std::vector<std::pair<std::string, Maker>> makers) {
    for (auto& [name, make] : makers) {
        auto entry = std::make_unique<Entry>();
        entry->name = std::move(name);
        entry->make = std::move(make);
        entries_.push_back(std::move(entry));
    }
    job_ = std::make_unique<plat::BackgroundJob>(
        [this] {
            for (auto& e : entries_) {
                e->clip = e->make();
                e->made.store(true, std::memory_order_release);
            }
        },
        plat::JobPriority::Low);
}

SoundBank::~SoundBank() { job_.reset(); }

SoundBank& SoundBank::Game() {
    static SoundBank bank({{"pop", art::SynthesisePop},
                           {"tap", art::SynthesiseTap},
                           {"button", art::SynthesiseButton},
                           {"coin", art::SynthesiseCoin},
                           {"attach", art::SynthesiseAttach},
                           {"diamond", art::SynthesiseDiamond},
                           {"miss", art::SynthesiseMiss},
                           {"photo", art::SynthesisePhoto},
                           {"win", art::SynthesiseWin},
                           {"laser", art::SynthesiseLaserHum},
                           {"polish", art::SynthesisePolishWhirr},
                           {"music", art::SynthesiseMusicLoop}});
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
    auto hook = std::make_shared<int>(0);
    *hook = engine.AddHook(plat::FramePhase::Update, [&engine, entry, hook, give = std::move(give)] {
        if (!entry->made.load(std::memory_order_acquire)) return;
        give(entry->clip);
        engine.RemoveHook(*hook);
    });
}

}  // namespace scene
