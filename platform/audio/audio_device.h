#pragma once
// The backend seam of the audio layer: a device plays clips on numbered voices. The
// audio system above it computes each voice's final gain (source volume x mixer groups);
// the device only applies it. Backends: OpenAL (desktop and browser), null (no device),
// and a recording device for tests. All calls come from the main thread.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace plat {

using VoiceId = std::uint32_t;  // 0 means none

enum class VoiceState { Stopped, Playing, Paused };

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const char* Name() const = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Plays `clip` from its first frame, replacing whatever the voice played.
    virtual void Start(VoiceId voice, const ClipPtr& clip, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;   // only a playing voice pauses
    virtual void Resume(VoiceId voice) = 0;  // only a paused voice resumes
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;

    // The listener's volume over everything (0 = silent, 1 = as mixed).
    virtual void SetMasterGain(float gain) = 0;

    // Holds the whole output (a page in the background) and lets it go on where it stopped;
    // voices keep their states. Devices with no output of their own ignore it.
    virtual void SetOutputPaused(bool /*paused*/) {}

    // Called once a frame with the real seconds passed; voices that reached their end stop.
    virtual void Update(double seconds) = 0;
};

// The device that makes no sound but keeps time like a real one: a voice plays for the
// clip's length divided by its pitch, then stops (unless looping).
std::unique_ptr<AudioDevice> CreateNullAudioDevice();

// The OpenAL device on the default output, or nullptr when there is none.
std::unique_ptr<AudioDevice> CreateOpenALAudioDevice();

}  // namespace plat
