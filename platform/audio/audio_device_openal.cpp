// OpenAL backend: Debian's OpenAL Soft on desktop, Emscripten's built-in OpenAL in the
// browser. One AL source per voice, one AL buffer per clip (made on first play, released
// once the clip is gone and no source holds it).
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
// Emscripten's OpenAL has ALC_SOFT_pause_device under these names (it ships no alext.h).
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);
#endif

namespace plat {
namespace {

// Start looks up or uploads the clip's buffer through BufferFor and attaches it to the voice's
// source; Update later frees buffers whose clips have gone. Voices own their clips and buffers
// merely watch them, which is what decides when a buffer may go.
class OpenALAudioDevice : public AudioDevice {
public:
    // Takes over both handles, with the context already current; the destructor closes them.
    OpenALAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ~OpenALAudioDevice() override {
        // Sources go before buffers because OpenAL refuses to delete a buffer that is still
        // attached to a source. Both need the context, so it is let go and destroyed after them,
        // and the device is closed last.
        for (auto& [id, voice] : voices_) {
            if (voice.source) {
                alSourceStop(voice.source);
                alDeleteSources(1, &voice.source);
            }
        }
        for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* Name() const override { return "openal"; }

    void SetOutputPaused(bool paused) override {
        // ALC_SOFT_pause_device: the browser suspends its audio context, OpenAL Soft its mixer.
#ifdef __EMSCRIPTEN__
        if (paused) emscripten_alcDevicePauseSOFT(device_);
        else emscripten_alcDeviceResumeSOFT(device_);
#else
        using PauseFn = void (*)(ALCdevice*);
        // Without the extension the request is dropped and the output keeps running.
        if (!alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
        auto fn = reinterpret_cast<PauseFn>(
            alcGetProcAddress(device_, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
        if (fn) fn(device_);
#endif
    }

    VoiceId CreateVoice() override {
        VoiceId id = nextVoice_++;
        Voice voice;
        // Clears any error left by an earlier call, so that the check below judges alGenSources
        // alone.
        alGetError();
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            // The voice still gets an id and an entry, so the caller needs no special case: the
            // other methods skip a voice whose source is 0, and State reports it as Stopped.
            voice.source = 0;
            if (!warnedSources_) {
                LogWarning("Audio: the device has no free sources; some sounds stay silent");
                warnedSources_ = true;
            }
        }
        voices_[id] = voice;
        return id;
    }

    void DestroyVoice(VoiceId id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        if (it->second.source) {
            alSourceStop(it->second.source);
            alSourcei(it->second.source, AL_BUFFER, 0);
            alDeleteSources(1, &it->second.source);
        }
        // Erasing the voice also drops its hold on the clip, which may let a later Update free the
        // buffer.
        voices_.erase(it);
    }

    void Start(VoiceId id, const ClipPtr& clip, bool loop) override {
        Voice* voice = Find(id);
        if (!voice || !voice->source) return;
        // OpenAL rejects a change of buffer on a playing or paused source, so the source is
        // stopped first.
        alSourceStop(voice->source);
        voice->clip = clip;
        ALuint buffer = clip ? BufferFor(clip) : 0;
        // Buffer 0 detaches the previous sound, so a null, empty or failed clip leaves the source
        // with nothing to play.
        alSourcei(voice->source, AL_BUFFER, ALint(buffer));
        alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        if (buffer) alSourcePlay(voice->source);
    }

    void Stop(VoiceId id) override {
        if (Voice* voice = Find(id); voice && voice->source) alSourceStop(voice->source);
    }
    void Pause(VoiceId id) override {
        if (Voice* voice = Find(id); voice && voice->source && State(id) == VoiceState::Playing)
            alSourcePause(voice->source);
    }
    void Resume(VoiceId id) override {
        // The state check matters because alSourcePlay on a stopped source would start it again
        // from the beginning.
        if (Voice* voice = Find(id); voice && voice->source && State(id) == VoiceState::Paused)
            alSourcePlay(voice->source);
    }
    void SetLooping(VoiceId id, bool loop) override {
        if (Voice* voice = Find(id); voice && voice->source)
            alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void SetGain(VoiceId id, float gain) override {
        // OpenAL does not accept a negative gain, so it is raised to 0, which is silence.
        if (Voice* voice = Find(id); voice && voice->source) alSourcef(voice->source, AL_GAIN, std::max(0.0f, gain));
    }
    void SetPitch(VoiceId id, float pitch) override {
        // OpenAL refuses a pitch of zero or below; the smallest positive value is near-still.
        if (Voice* voice = Find(id); voice && voice->source)
            alSourcef(voice->source, AL_PITCH, std::max(0.01f, pitch));
    }

    // Asks OpenAL each time instead of keeping a copy, since a source that reaches its end stops
    // by itself.
    VoiceState State(VoiceId id) const override {
        auto it = voices_.find(id);
        if (it == voices_.end() || !it->second.source) return VoiceState::Stopped;
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return VoiceState::Playing;
        if (state == AL_PAUSED) return VoiceState::Paused;
        // Also covers AL_INITIAL, the state of a source that has not been played yet.
        return VoiceState::Stopped;
    }

    void SetMasterGain(float gain) override { alListenerf(AL_GAIN, std::max(0.0f, gain)); }

    void Update(double) override {
        // Release buffers whose clip is gone, once no voice still plays them.
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (!it->second.clip.expired() || BufferInUse(it->first)) {
                ++it;
                continue;
            }
            alDeleteBuffers(1, &it->second.name);
            // erase returns the next entry, so the loop does not advance the iterator itself on
            // this path.
            it = buffers_.erase(it);
        }
    }

private:
    struct Voice {
        ALuint source = 0;
        // Stays set after the sound stops, until another Start replaces it or the voice is
        // destroyed. A finished sound can therefore keep its clip and buffer in memory.
        ClipPtr clip;
    };
    struct Buffer {
        ALuint name = 0;
        std::weak_ptr<const AudioClip> clip;
    };

    Voice* Find(VoiceId id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }

    bool BufferInUse(std::uint64_t clipId) const {
        return std::any_of(voices_.begin(), voices_.end(),
                           [&](const auto& v) { return v.second.clip && v.second.clip->id == clipId; });
    }

    // Returns the clip's AL buffer, uploading it on first use, or 0 when there is nothing to play
    // or the upload fails. Later plays of the same clip skip the conversion.
    ALuint BufferFor(const ClipPtr& clipPtr) {
        const AudioClip& clip = *clipPtr;
        auto it = buffers_.find(clip.id);
        if (it != buffers_.end()) return it->second.name;
        if (clip.frames() == 0) return 0;
        std::vector<std::int16_t> pcm(clip.samples.size());
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            // Samples beyond the nominal range would not fit in 16 bits after scaling. So 1.5 is
            // clamped to 1 and becomes 32767, -1 becomes -32767, and 0.5 becomes 16383 because the
            // fraction is cut off.
            float s = std::clamp(clip.samples[i], -1.0f, 1.0f);
            pcm[i] = std::int16_t(s * 32767.0f);
        }
        Buffer buffer;
        alGetError();
        alGenBuffers(1, &buffer.name);
        // The size is in bytes over all channels: 100 stereo frames are 200 samples, or 400 bytes.
        // OpenAL copies the data, so pcm may go when the method returns.
        alBufferData(buffer.name, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     ALsizei(pcm.size() * sizeof(std::int16_t)), clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            LogWarning("Audio: clip '" + clip.name + "' could not be loaded into the device");
            // Nothing is cached after a failure, so the next Start of this clip tries the upload
            // again.
            alDeleteBuffers(1, &buffer.name);
            return 0;
        }
        // The map holds a weak reference only; voices keep the clip alive while they play.
        buffer.clip = clipPtr;
        buffers_[clip.id] = buffer;
        return buffer.name;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<VoiceId, Voice> voices_;
    // Keyed by clip id, not by address: an address can be used again after a clip is freed, and a
    // new sound would then find the old buffer.
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    VoiceId nextVoice_ = 1;
    // Limits the warning about missing sources to one for the life of the device.
    bool warnedSources_ = false;
};

}  // namespace

// Opens the default device and makes its context current, as the source and buffer calls need. A
// failure at either step undoes the earlier ones and returns nullptr, leaving nothing open.
std::unique_ptr<AudioDevice> CreateOpenALAudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context may exist and still fail to become current; it has to be destroyed before
        // its device can be closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALAudioDevice>(device, context);
}

}  // namespace plat
