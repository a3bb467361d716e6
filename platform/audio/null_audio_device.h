#pragma once
// The silent device: keeps each voice's play position in time so that "is playing" and
// the end of a non-looping clip behave as on a real device. Tests build on it.
#include <unordered_map>

#include "platform/audio/audio_device.h"

namespace plat {

class NullAudioDevice : public AudioDevice {
public:
    const char* Name() const override { return "null"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, const ClipPtr& clip, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    VoiceState State(VoiceId voice) const override;
    void SetMasterGain(float gain) override { masterGain_ = gain; }
    void Update(double seconds) override;

    // What a voice is doing now (for tests and the recording device).
    struct VoiceInfo {
        ClipPtr clip;
        VoiceState state = VoiceState::Stopped;
        bool loop = false;
        float gain = 1.0f;
        float pitch = 1.0f;
        double position = 0.0;  // seconds into the clip
    };
    const VoiceInfo* Voice(VoiceId voice) const;
    float masterGain() const { return masterGain_; }
    int voiceCount() const { return int(voices_.size()); }

private:
    std::unordered_map<VoiceId, VoiceInfo> voices_;
    VoiceId nextVoice_ = 1;
    float masterGain_ = 1.0f;
};

}  // namespace plat
