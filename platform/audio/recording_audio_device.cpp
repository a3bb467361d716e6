/*
 * Forwards voice and gain calls to the silent device and then logs them in order, so that tests
 * can check both what was asked for and what is sounding. The counting methods draw on two
 * sources: the log for past calls, and the list of live ids, looked up in the base device, for the
 * present state.
 */
#include "platform/audio/recording_audio_device.h"

#include <algorithm>

namespace plat {

VoiceId RecordingAudioDevice::CreateVoice() {
    VoiceId v = NullAudioDevice::CreateVoice();
    live_.push_back(v);
    calls_.push_back({Op::Create, v, {}, 0});
    return v;
}
void RecordingAudioDevice::DestroyVoice(VoiceId voice) {
    NullAudioDevice::DestroyVoice(voice);
    live_.erase(std::remove(live_.begin(), live_.end(), voice), live_.end());
    // Logged even when the id was not live, so a repeated destroy shows up in the counts.
    calls_.push_back({Op::Destroy, voice, {}, 0});
}
void RecordingAudioDevice::Start(VoiceId voice, const ClipPtr& clip, bool loop) {
    NullAudioDevice::Start(voice, clip, loop);
    // The last field holds the looping flag as 1 or 0, and a null clip is logged under an empty
    // name.
    calls_.push_back({Op::Start, voice, clip ? clip->name : std::string(), loop ? 1.0f : 0.0f});
}
void RecordingAudioDevice::Stop(VoiceId voice) {
    NullAudioDevice::Stop(voice);
    calls_.push_back({Op::Stop, voice, {}, 0});
}
void RecordingAudioDevice::Pause(VoiceId voice) {
    NullAudioDevice::Pause(voice);
    calls_.push_back({Op::Pause, voice, {}, 0});
}
void RecordingAudioDevice::Resume(VoiceId voice) {
    NullAudioDevice::Resume(voice);
    calls_.push_back({Op::Resume, voice, {}, 0});
}
void RecordingAudioDevice::SetLooping(VoiceId voice, bool loop) {
    NullAudioDevice::SetLooping(voice, loop);
    calls_.push_back({Op::Loop, voice, {}, loop ? 1.0f : 0.0f});
}
void RecordingAudioDevice::SetGain(VoiceId voice, float gain) {
    NullAudioDevice::SetGain(voice, gain);
    calls_.push_back({Op::Gain, voice, {}, gain});
}
void RecordingAudioDevice::SetPitch(VoiceId voice, float pitch) {
    NullAudioDevice::SetPitch(voice, pitch);
    calls_.push_back({Op::Pitch, voice, {}, pitch});
}
void RecordingAudioDevice::SetMasterGain(float gain) {
    NullAudioDevice::SetMasterGain(gain);
    // No single voice is addressed, so the id is 0.
    calls_.push_back({Op::Master, 0, {}, gain});
}

int RecordingAudioDevice::Count(Op op) const {
    return int(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}
// Restarts count too: a clip started on two voices, one of them since paused, gives 2 here but 1
// from PlayingCount.
int RecordingAudioDevice::CountStarts(const std::string& clip) const {
    return int(std::count_if(calls_.begin(), calls_.end(),
                             [&](const Call& c) { return c.op == Op::Start && c.clip == clip; }));
}
int RecordingAudioDevice::PlayingCount(const std::string& clip) const {
    int n = 0;
    for (VoiceId v : live_) {
        const VoiceInfo* info = Voice(v);
        if (info && info->state == VoiceState::Playing && info->clip && info->clip->name == clip) ++n;
    }
    return n;
}

}  // namespace plat
