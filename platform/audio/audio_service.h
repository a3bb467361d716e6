#pragma once
// The engine's audio: one AudioSystem per engine (engine.Service<AudioService>()), the voice
// bookkeeping of one-shot sounds, and the per-frame device update. Sources and the listener
// reach the system through it.
#include <memory>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace plat {

class AudioService : public EngineService {
public:
    explicit AudioService(Engine& engine);
    ~AudioService() override;

    // Opens the default device on first use (FACETTA_AUDIO=null chooses the null device).
    AudioSystem& system();

    // Replaces the output device (tests: a recording device; the app: a chosen backend).
    // Call before any source plays; sources that already hold voices lose them.
    void UseDevice(std::unique_ptr<AudioDevice> device);
    // Bumped by UseDevice, so sources know their voice ids belong to an old device.
    int epoch() const { return epoch_; }

    // A one-shot voice: plays `clip` once, then is reclaimed by the service.
    VoiceId StartOneShot(const ClipPtr& clip, float volume, float pitch, MixerGroupId group);
    int activeOneShots() const { return int(oneShots_.size()); }

private:
    void EndOfFrame();

    Engine& engine_;
    std::unique_ptr<AudioSystem> system_;
    std::vector<VoiceId> oneShots_;
    int hook_ = 0;
    int epoch_ = 0;
};

// The master listening volume of the current engine (0 silences everything, 1 is normal).
struct AudioListener {
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace plat
