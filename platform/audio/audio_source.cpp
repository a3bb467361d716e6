/*
 * Turns a component's settings into calls on the engine's audio service. One main voice, made at
 * the first Play and then reused, carries the clip; overlapping one-shots get voices that the
 * service owns, and only their ids are remembered here. Methods that touch voices first compare
 * epochs, because a device swap invalidates the ids. Setters and Stop use the service only if it
 * already runs, while Play and PlayOneShot start it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_service.h"
#include "platform/core/log.h"

namespace plat {

// The voice, the one-shot ids and the epoch keep their defaults, since two sources holding the
// same id would control and destroy each other's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      group_(other.group_) {}

AudioService* AudioSource::Service() const { return engine().FindService<AudioService>(); }

AudioService& AudioSource::EnsureService() const { return engine().Service<AudioService>(); }

// The ids are dropped without destroying them: they ended with the old device, and the same
// numbers may now name voices of the new one. The epoch starts at -1 and the service's at 0, so
// the first call just adopts the current epoch.
void AudioSource::ForgetStaleVoices() {
    AudioService* service = Service();
    if (service && epoch_ != service->epoch()) {
        voice_ = 0;
        oneShots_.clear();
        epoch_ = service->epoch();
    }
}

VoiceId AudioSource::MainVoice() {
    AudioService* service = &EnsureService();
    // Must follow EnsureService. With no service the epoch would stay at -1, and the next call
    // would forget the voice created below.
    ForgetStaleVoices();
    if (!voice_) {
        voice_ = service->system().CreateVoice(group_);
        service->system().SetVoiceVolume(voice_, volume_);
        service->system().device().SetPitch(voice_, pitch_);
    }
    return voice_;
}

void AudioSource::SetClip(ClipPtr clip) { clip_ = std::move(clip); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ForgetStaleVoices();
    if (AudioService* service = Service(); service && voice_) service->system().SetVoiceVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    ForgetStaleVoices();
    if (AudioService* service = Service(); service && voice_) service->system().device().SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    ForgetStaleVoices();
    if (AudioService* service = Service(); service && voice_) service->system().device().SetLooping(voice_, loop_);
}

void AudioSource::SetOutputGroup(MixerGroupId group) {
    group_ = group;
    ForgetStaleVoices();
    AudioService* service = Service();
    if (!service) return;
    if (voice_) service->system().SetVoiceGroup(voice_, group_);
    // The service may already have reclaimed some of these; the system ignores ids it does not
    // know.
    for (VoiceId v : oneShots_) service->system().SetVoiceGroup(v, group_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogDebug("Audio: a source that is not active and enabled cannot play");
        return;
    }
    VoiceId voice = MainVoice();
    if (!voice) return;
    Service()->system().device().Start(voice, clip_, loop_);
}

void AudioSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    if (!isActiveAndEnabled() || !clip) return;
    AudioService* service = &EnsureService();
    ForgetStaleVoices();
    AudioDevice& device = service->system().device();
    // Drop the ids of one-shots that have finished (the service reclaims their voices).
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](VoiceId v) { return device.State(v) == VoiceState::Stopped; }),
                    oneShots_.end());
    // Volume and pitch are fixed at the start, as SetVolume and SetPitch reach only the main
    // voice. Volume 0.5 with a scale of 1.5 starts at 0.75; a negative scale gives 0.
    oneShots_.push_back(service->StartOneShot(clip, volume_ * std::max(0.0f, volumeScale), pitch_, group_));
}

void AudioSource::Stop() {
    ForgetStaleVoices();
    AudioService* service = Service();
    if (!service) return;
    AudioDevice& device = service->system().device();
    if (voice_) device.Stop(voice_);
    for (VoiceId v : oneShots_) device.Stop(v);
    // Only the ids are let go; the service has its own list and destroys the voices once they are
    // stopped.
    oneShots_.clear();
}

void AudioSource::Pause() {
    ForgetStaleVoices();
    AudioService* service = Service();
    if (!service) return;
    AudioDevice& device = service->system().device();
    if (voice_) device.Pause(voice_);
    for (VoiceId v : oneShots_) device.Pause(v);
}

void AudioSource::UnPause() {
    ForgetStaleVoices();
    AudioService* service = Service();
    if (!service) return;
    AudioDevice& device = service->system().device();
    if (voice_) device.Resume(voice_);
    for (VoiceId v : oneShots_) device.Resume(v);
}

bool AudioSource::isPlaying() const {
    AudioService* service = Service();
    // A const method cannot forget stale ids, so a differing epoch simply counts as silence.
    if (!service || epoch_ != service->epoch()) return false;
    const AudioDevice& device = service->system().device();
    if (voice_ && device.State(voice_) == VoiceState::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](VoiceId v) { return device.State(v) == VoiceState::Playing; });
}

void AudioSource::OnEnable() {
    // Play checks isActiveAndEnabled, so that must already hold when this runs.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    ForgetStaleVoices();
    // Only the main voice is destroyed here, because one-shot voices belong to the service.
    if (AudioService* service = Service(); service && voice_) service->system().DestroyVoice(voice_);
    voice_ = 0;
}

void AudioSource::Fields(FieldVisitor& visit) {
    std::string clipName = clip_ ? clip_->name : std::string();
    visit("clip", clipName)("volume", volume_)("pitch", pitch_)("loop", loop_)("playOnAwake", playOnAwake_);
    long long group = group_;
    visit("outputGroup", group);
}

}  // namespace plat
