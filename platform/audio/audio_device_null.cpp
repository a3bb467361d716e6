/*
 * Simulates playback without output by keeping a clip, a state and a position in seconds for each
 * voice. Start, Pause, Resume and Stop change the state, and Update moves the playing voices on by
 * the time passed. Calls for an unknown voice are ignored, and its state reads as Stopped.
 */
#include "platform/audio/null_audio_device.h"

#include <cmath>

namespace plat {

std::unique_ptr<AudioDevice> CreateNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

VoiceId NullAudioDevice::CreateVoice() {
    VoiceId id = nextVoice_++;
    voices_[id] = VoiceInfo{};
    return id;
}

void NullAudioDevice::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void NullAudioDevice::Start(VoiceId voice, const ClipPtr& clip, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.clip = clip;
    it->second.loop = loop;
    it->second.position = 0.0;
    // A null or empty clip never enters Playing, so Update passes it by even when it loops. Gain
    // and pitch carry over from before the start.
    it->second.state = (clip && clip->frames() > 0) ? VoiceState::Playing : VoiceState::Stopped;
}

void NullAudioDevice::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.state = VoiceState::Stopped;
    it->second.position = 0.0;
}

void NullAudioDevice::Pause(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end() && it->second.state == VoiceState::Playing) it->second.state = VoiceState::Paused;
}

// A stopped voice stays stopped here; it takes Start to play it again.
void NullAudioDevice::Resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end() && it->second.state == VoiceState::Paused) it->second.state = VoiceState::Playing;
}

void NullAudioDevice::SetLooping(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.loop = loop;
}

void NullAudioDevice::SetGain(VoiceId voice, float gain) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.gain = gain;
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.pitch = pitch;
}

VoiceState NullAudioDevice::State(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? VoiceState::Stopped : it->second.state;
}

const NullAudioDevice::VoiceInfo* NullAudioDevice::Voice(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioDevice::Update(double seconds) {
    if (seconds <= 0.0) return;
    for (auto& [id, v] : voices_) {
        if (v.state != VoiceState::Playing || !v.clip) continue;
        const double length = v.clip->length();
        // Pitch scales the clock: at pitch 2, half a second of real time covers one second of the
        // clip. A pitch of zero or below holds the position still.
        v.position += seconds * double(v.pitch > 0.0f ? v.pitch : 0.0f);
        if (v.position < length) continue;
        if (v.loop && length > 0.0) {
            // The overshoot is kept so that loops stay in time: in a 2 s clip, position 1.9 plus a
            // 0.5 s step gives 2.4, which wraps to 0.4. A step longer than the clip wraps just as
            // well.
            v.position = std::fmod(v.position, length);
        } else {
            v.state = VoiceState::Stopped;
            v.position = 0.0;
        }
    }
}

}  // namespace plat
