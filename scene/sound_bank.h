#pragma once
// The game's sounds are made on a worker thread from the first scene build on (they take longer
// than the rest of the start together), so the first frame waits for none of them. A sound asked
// for before it is made is silent: its source gets the clip as soon as the clip is there.
// The short effects come first, the tool loops next and the music last; the game's bank keeps
// each in the cache folder, so that later starts read them instead of making them.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/parallel.h"

namespace scene {

class SoundBank {
public:
    using Maker = std::function<plat::ClipPtr()>;
    // Starts making the clips, in this order, on a worker thread of low priority.
    explicit SoundBank(std::vector<std::pair<std::string, Maker>> makers);
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    ~SoundBank();  // waits for the worker

    // The run's bank of the game's sounds (made on first use).
    static SoundBank& Game();

    // The clip of that name once it is made, else nullptr (also for a name it does not make).
    plat::ClipPtr Clip(std::string_view name) const;
    bool AllMade() const { return job_ && job_->Done(); }

    // Calls give(clip) on the main thread with the clip of that name: now when it is made, else
    // in the first Update of `engine` after it is. Never for a name the bank does not make.
    void WhenMade(plat::Engine& engine, const std::string& name, std::function<void(const plat::ClipPtr&)> give);

private:
    struct Entry {
        std::string name;
        Maker make;
        plat::ClipPtr clip;  // written by the worker before `made`
        std::atomic<bool> made{false};
    };
    const Entry* Find(std::string_view name) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unique_ptr<plat::BackgroundJob> job_;  // last: goes (waiting for the worker) first
};

}  // namespace scene
