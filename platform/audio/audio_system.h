#pragma once
// The audio system: one output device (OpenAL, or the null device when there is none),
// a tree of mixer groups with volumes, and the master listening volume. Sources create
// voices here; a voice's final gain is its own volume times every group up to the master.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace plat {

using MixerGroupId = int;  // 0 is the master group; -1 means none

enum class AudioBackend { Auto, OpenAL, Null };

struct AudioSystemDef {
    // Auto tries OpenAL and falls back to the null device with one warning. The
    // environment variable FACETTA_AUDIO=null (or openal) overrides Auto.
    AudioBackend backend = AudioBackend::Auto;
};

class AudioSystem {
public:
    static constexpr MixerGroupId kMasterGroup = 0;

    explicit AudioSystem(const AudioSystemDef& def = {});
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);  // tests bring their own
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& device() { return *device_; }
    const char* backendName() const { return device_->Name(); }

    // Mixer groups. Names need not be unique; FindGroup returns the first match or -1.
    MixerGroupId CreateGroup(std::string name, MixerGroupId parent = kMasterGroup);
    MixerGroupId FindGroup(std::string_view name) const;
    bool IsGroup(MixerGroupId group) const { return group >= 0 && group < int(groups_.size()); }
    const std::string& GroupName(MixerGroupId group) const;
    void SetGroupVolume(MixerGroupId group, float volume);  // linear, clamped to [0, 1]
    float GroupVolume(MixerGroupId group) const;
    float EffectiveGroupVolume(MixerGroupId group) const;   // product up to the master

    // The listener's volume over everything: 0 silences all output, 1 is normal.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // Voices, for sources. A voice routed to an unknown group goes to the master.
    VoiceId CreateVoice(MixerGroupId group = kMasterGroup);
    void DestroyVoice(VoiceId voice);
    void SetVoiceVolume(VoiceId voice, float volume);
    void SetVoiceGroup(VoiceId voice, MixerGroupId group);
    MixerGroupId VoiceGroup(VoiceId voice) const;
    float VoiceGain(VoiceId voice) const;  // what the device was last told

    // Once a frame, with real (unscaled) seconds.
    void Update(double seconds) { device_->Update(seconds); }

private:
    struct Group {
        std::string name;
        MixerGroupId parent = -1;
        float volume = 1.0f;
    };
    struct VoiceRoute {
        MixerGroupId group = kMasterGroup;
        float volume = 1.0f;
    };
    void ApplyGain(VoiceId voice, const VoiceRoute& route);
    void ReapplyAll();

    std::unique_ptr<AudioDevice> device_;
    std::vector<Group> groups_;
    std::unordered_map<VoiceId, VoiceRoute> voices_;
    float masterVolume_ = 1.0f;
};

}  // namespace plat
