/*
 * Chooses and opens an output device, then keeps the routing of its voices: each has a volume of
 * its own and a mixer group. Groups form a tree stored as parent indexes, and a change to a volume
 * or a route pushes the new product to the device as the voice's gain. The master listening volume
 * stays out of that product and goes to the device separately.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/log.h"

namespace plat {
namespace {

// A backend named in code wins over the environment: FACETTA_AUDIO=null turns Auto into Null but
// leaves OpenAL alone. Other values of the variable leave Auto in place.
AudioBackend BackendFromEnvironment(AudioBackend wanted) {
    if (wanted != AudioBackend::Auto) return wanted;
    const char* env = std::getenv("FACETTA_AUDIO");
    if (env && std::strcmp(env, "null") == 0) return AudioBackend::Null;
    if (env && std::strcmp(env, "openal") == 0) return AudioBackend::OpenAL;
    return AudioBackend::Auto;
}

// On a Linux desktop without sound cards or a sound server, OpenAL's probing only fills the
// console with the sound library's own complaints; skip it there.
bool MayHaveAudioOutput() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    namespace fs = std::filesystem;
    // With an error code, exists reports a failed check as false instead of throwing.
    std::error_code ec;
    if (fs::exists("/dev/snd", ec)) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dir = runtime;
        if (fs::exists(dir + "/pulse/native", ec) || fs::exists(dir + "/pipewire-0", ec)) return true;
    }
    return false;
#else
    return true;
#endif
}

std::unique_ptr<AudioDevice> OpenDevice(AudioBackend wanted) {
    AudioBackend backend = BackendFromEnvironment(wanted);
    if (backend == AudioBackend::Null) return CreateNullAudioDevice();
    // Asking for OpenAL by name skips the probe. If opening fails, control falls through to the
    // warning and the null device.
    if (backend == AudioBackend::OpenAL || MayHaveAudioOutput())
        if (auto device = CreateOpenALAudioDevice()) return device;
    LogWarning("Audio: no output device could be opened; sound is off (null device)");
    return CreateNullAudioDevice();
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioSystem::AudioSystem(const AudioSystemDef& def) : AudioSystem(OpenDevice(def.backend)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = CreateNullAudioDevice();
    // The master has to be the first entry, because a group's id is its index and kMasterGroup is
    // 0. Its parent of -1 ends the walk in EffectiveGroupVolume.
    groups_.push_back(Group{"Master", -1, 1.0f});
    device_->SetMasterGain(masterVolume_);
}

AudioSystem::~AudioSystem() {
    // Calls the device directly, as this class's DestroyVoice would erase from the map being
    // iterated.
    for (auto& [voice, route] : voices_) device_->DestroyVoice(voice);
}

MixerGroupId AudioSystem::CreateGroup(std::string name, MixerGroupId parent) {
    // Accepting only existing parents gives a child a higher id than its parent, so the tree
    // cannot contain a cycle.
    if (!IsGroup(parent)) {
        LogWarning("Audio: mixer group '" + name + "' has an unknown parent; it goes under the master");
        parent = kMasterGroup;
    }
    groups_.push_back(Group{std::move(name), parent, 1.0f});
    return MixerGroupId(groups_.size() - 1);
}

MixerGroupId AudioSystem::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return MixerGroupId(i);
    return -1;
}

const std::string& AudioSystem::GroupName(MixerGroupId group) const {
    // Static, so that the reference returned for an unknown group stays valid.
    static const std::string none;
    return IsGroup(group) ? groups_[std::size_t(group)].name : none;
}

void AudioSystem::SetGroupVolume(MixerGroupId group, float volume) {
    if (!IsGroup(group)) return;
    groups_[std::size_t(group)].volume = Clamp01(volume);
    // The change also reaches voices in groups further down, so all gains are computed again.
    ReapplyAll();
}

float AudioSystem::GroupVolume(MixerGroupId group) const {
    return IsGroup(group) ? groups_[std::size_t(group)].volume : 0.0f;
}

float AudioSystem::EffectiveGroupVolume(MixerGroupId group) const {
    if (!IsGroup(group)) group = kMasterGroup;
    float v = 1.0f;
    // Parents are always created before children, so the walk ends at the master.
    for (MixerGroupId g = group; g >= 0; g = groups_[std::size_t(g)].parent) v *= groups_[std::size_t(g)].volume;
    return v;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
    device_->SetMasterGain(masterVolume_);
}

VoiceId AudioSystem::CreateVoice(MixerGroupId group) {
    VoiceId voice = device_->CreateVoice();
    VoiceRoute route{IsGroup(group) ? group : kMasterGroup, 1.0f};
    voices_[voice] = route;
    ApplyGain(voice, route);
    return voice;
}

void AudioSystem::DestroyVoice(VoiceId voice) {
    // The erase count keeps unknown or already destroyed ids from reaching the device.
    if (voices_.erase(voice)) device_->DestroyVoice(voice);
}

void AudioSystem::SetVoiceVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Only negative values are cut off; a one-shot scaled above 1 keeps its boost.
    it->second.volume = std::max(0.0f, volume);
    ApplyGain(voice, it->second);
}

void AudioSystem::SetVoiceGroup(VoiceId voice, MixerGroupId group) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.group = IsGroup(group) ? group : kMasterGroup;
    ApplyGain(voice, it->second);
}

MixerGroupId AudioSystem::VoiceGroup(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.group;
}

// Computed afresh, yet equal to the last gain sent, because changes to volume, route or group
// reapply it.
float AudioSystem::VoiceGain(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume * EffectiveGroupVolume(it->second.group);
}

void AudioSystem::ApplyGain(VoiceId voice, const VoiceRoute& route) {
    device_->SetGain(voice, route.volume * EffectiveGroupVolume(route.group));
}

void AudioSystem::ReapplyAll() {
    for (auto& [voice, route] : voices_) ApplyGain(voice, route);
}

}  // namespace plat
