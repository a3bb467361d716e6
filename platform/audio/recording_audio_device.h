#pragma once
// A device for tests: behaves like the null device and records every call, so a test can
// assert what was started, stopped or paused, and with which gain and pitch.
#include <string>
#include <vector>

#include "platform/audio/null_audio_device.h"

namespace plat {

class RecordingAudioDevice : public NullAudioDevice {
public:
    enum class Op { Create, Destroy, Start, Stop, Pause, Resume, Loop, Gain, Pitch, Master };
    struct Call {
        Op op;
        VoiceId voice = 0;
        std::string clip;  // Start: the clip's name
        float value = 0;   // Gain, Pitch, Master: the value; Start, Loop: 1 when looping
    };

    const char* Name() const override { return "recording"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, const ClipPtr& clip, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetMasterGain(float gain) override;

    const std::vector<Call>& calls() const { return calls_; }
    int Count(Op op) const;
    int CountStarts(const std::string& clip) const;
    // Voices now playing the named clip.
    int PlayingCount(const std::string& clip) const;
    void ClearCalls() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::vector<VoiceId> live_;
};

}  // namespace plat
