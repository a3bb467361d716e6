#pragma once
// Plays the game's sounds by name and owns the background music. One manager lives for the whole
// run (it survives scene reloads, so the music carries on from level to level); a copy built
// with a reloaded scene destroys itself. The settings switch effects and music on and off.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"
#include "presentation/AudioClipRecords.h"

class AudioManagerMain : public plat::Behaviour {
    PLAT_COMPONENT(AudioManagerMain)
public:
    static plat::InstanceSlot<AudioManagerMain> instance;

    bool musicMuted = false;
    std::vector<SingleClips> singleClips;
    std::vector<SoundClips> soundClips;
    std::vector<ClipsRandom> clipsRandom;
    plat::Ref<plat::AudioSource> effectsSource;  // does not loop, does not play at load
    plat::Ref<plat::AudioSource> musicSource;    // loops, plays at load
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    plat::MixerGroupId normalMixer = plat::AudioSystem::kMasterGroup;
    plat::MixerGroupId lowMixer = plat::AudioSystem::kMasterGroup;
    bool sfxDisabled = false;

    // Restarts the named sound's own source (different names overlap).
    void Play(std::string_view name);
    void PlaySingleclips(std::string_view name);
    void PlayRandomized(std::string_view name);
    void StopSound(std::string_view name);
    void StopPlayedAudio();
    void PlaySingle(const plat::ClipPtr& clip);
    void RandomizeSFX(const std::vector<plat::ClipPtr>& clips);
    bool EffectSourceIsPlaying() const;
    void PlayMainMusic();
    void StopMainMusic();
    void MusicButtonPressed();
    void SetLowMixer();
    void SetnormalMixer();
    void DisableAudioLisner();
    void EnableAudioLisner();
    void DisableSFX() { sfxDisabled = true; }
    void EnableSFX() { sfxDisabled = false; }

    void Awake() override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    template <class Record>
    Record* Find(std::vector<Record>& list, std::string_view name);
};
