#pragma once
// A sound source on a game object: a clip with volume, pitch and looping, routed to a mixer
// group. Play restarts the clip; PlayOneShot overlaps extra copies; Stop and Pause act on
// both. A source that is disabled (or whose object is deactivated) falls silent; one that
// plays on awake starts again when it is enabled.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component.h"

namespace plat {

class AudioService;

class AudioSource : public Component {
    PLAT_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // settings only; the copy starts silent

    const ClipPtr& clip() const { return clip_; }
    void SetClip(ClipPtr clip);  // takes effect at the next Play
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [0, 3]
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    MixerGroupId outputGroup() const { return group_; }
    void SetOutputGroup(MixerGroupId group);

    // Starts the clip from the beginning (restarting it if it plays). Ignored while the
    // source is not active and enabled.
    void Play();
    // Plays `clip` once over whatever the source plays, at volume x volumeScale.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // The clip or any one-shot is sounding (paused counts as not playing).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& visit) override;

private:
    AudioService* Service() const;  // the engine's audio, if it has been started
    AudioService& EnsureService() const;
    VoiceId MainVoice();
    void ForgetStaleVoices();

    ClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    MixerGroupId group_ = AudioSystem::kMasterGroup;

    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
    int epoch_ = -1;
};

}  // namespace plat
