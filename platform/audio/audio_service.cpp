/*
 * Opens the audio system on first use, starts voices for sounds played once, and at the end of a
 * frame advances the device before reclaiming voices that have stopped. Swapping the device builds
 * a new system and raises the epoch, which tells holders of voice ids that theirs are dead.
 */
#include "platform/audio/audio_service.h"

#include <algorithm>

#include "platform/core/time.h"

namespace plat {

AudioService::AudioService(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); }, 1000);
}

AudioService::~AudioService() { engine_.RemoveHook(hook_); }

AudioSystem& AudioService::system() {
    if (!system_) system_ = std::make_unique<AudioSystem>();
    return *system_;
}

void AudioService::UseDevice(std::unique_ptr<AudioDevice> device) {
    const float master = system_ ? system_->masterVolume() : 1.0f;
    // These ids belong to the old device. The new one may hand out the same numbers again, and
    // EndOfFrame would then destroy somebody else's voice.
    oneShots_.clear();
    system_ = std::make_unique<AudioSystem>(std::move(device));
    system_->SetMasterVolume(master);
    ++epoch_;
}

VoiceId AudioService::StartOneShot(const ClipPtr& clip, float volume, float pitch, MixerGroupId group) {
    AudioSystem& audio = system();
    VoiceId voice = audio.CreateVoice(group);
    audio.SetVoiceVolume(voice, volume);
    audio.device().SetPitch(voice, pitch);
    audio.device().Start(voice, clip, false);
    oneShots_.push_back(voice);
    return voice;
}

void AudioService::EndOfFrame() {
    if (!system_) return;
    system_->Update(engine_.clock().unscaledDeltaTime);
    AudioDevice& device = system_->device();
    // Paused one-shots are not Stopped, so they keep their voices and can still be resumed.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](VoiceId v) {
                                       if (device.State(v) != VoiceState::Stopped) return false;
                                       system_->DestroyVoice(v);
                                       return true;
                                   }),
                    oneShots_.end());
}

float AudioListener::volume() { return Engine::Current().Service<AudioService>().system().masterVolume(); }

void AudioListener::SetVolume(float volume) {
    Engine::Current().Service<AudioService>().system().SetMasterVolume(volume);
}

}  // namespace plat
