/*
 * Looks sounds up by name in three record lists and starts them either on a source of their own,
 * which Awake adds for each SoundClips and ClipsRandom record, or on the shared effectsSource. The
 * play-by-name methods return early while sfxDisabled is set. Music is switched apart from that,
 * by enabling and disabling musicSource.
 */
#include "presentation/AudioManagerMain.h"

#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

plat::InstanceSlot<AudioManagerMain> AudioManagerMain::instance;

void AudioManagerMain::Awake() {
    // A second manager leaves before any sources are added, so only the one holding the slot sets
    // up its records.
    if (!instance.Claim(this)) {
        engine().Destroy(&gameObject());
        return;
    }
    if (!gameObject().parent()) engine().DontDestroyOnLoad(&gameObject());
    auto makeSource = [this](const plat::ClipPtr& clip, float volume) {
        plat::AudioSource* source = gameObject().AddComponent<plat::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
        source->SetClip(clip);
        source->SetVolume(volume);
        return plat::Ref<plat::AudioSource>(source);
    };
    for (SoundClips& entry : soundClips) entry.audioSource = makeSource(entry.clip, entry.Volume);
    // No clip is set yet, because PlayRandomized picks one on each call.
    for (ClipsRandom& entry : clipsRandom) entry.audioSource = makeSource(nullptr, entry.Volume);
}

void AudioManagerMain::OnDestroy() { instance.Release(this); }

// On duplicate names the first record wins. The result points into the list, so it is valid only
// until that list is resized; a missing name gives a warning and null.
template <class Record>
Record* AudioManagerMain::Find(std::vector<Record>& list, std::string_view name) {
    for (Record& entry : list)
        if (entry.clipName == name) return &entry;
    plat::LogWarning("Sound " + std::string(name) + " not Found");
    return nullptr;
}

void AudioManagerMain::Play(std::string_view name) {
    if (sfxDisabled) return;
    if (SoundClips* s = Find(soundClips, name); s && s->audioSource) s->audioSource->Play();
}

void AudioManagerMain::PlaySingleclips(std::string_view name) {
    if (sfxDisabled) return;
    SingleClips* s = Find(singleClips, name);
    if (!s || !effectsSource) return;
    // These records have no source of their own, so a new clip takes the place of the last one set
    // on the shared source.
    effectsSource->SetClip(s->clip);
    effectsSource->Play();
}

void AudioManagerMain::PlayRandomized(std::string_view name) {
    if (sfxDisabled) return;
    ClipsRandom* s = Find(clipsRandom, name);
    if (!s || !s->audioSource || s->clips.empty()) return;
    // The empty check above matters here: three clips ask for a range from 0 to 3, while an empty
    // list would have no valid index.
    s->audioSource->SetClip(s->clips[size_t(plat::Random::Range(0, int(s->clips.size())))]);
    s->audioSource->Play();
}

void AudioManagerMain::StopSound(std::string_view name) {
    // sfxDisabled is not checked, so a sound started before effects were switched off can still be
    // stopped.
    if (SoundClips* s = Find(soundClips, name); s && s->audioSource) s->audioSource->Stop();
}

// Covers only the sources made per record; effectsSource and musicSource are left as they are.
void AudioManagerMain::StopPlayedAudio() {
    for (ClipsRandom& s : clipsRandom)
        if (s.audioSource) s.audioSource->Stop();
    for (SoundClips& s : soundClips)
        if (s.audioSource) s.audioSource->Stop();
}

void AudioManagerMain::PlaySingle(const plat::ClipPtr& clip) {
    if (effectsSource) effectsSource->PlayOneShot(clip);
}

void AudioManagerMain::RandomizeSFX(const std::vector<plat::ClipPtr>& clips) {
    if (clips.empty() || !effectsSource) return;
    const plat::ClipPtr& clip = clips[size_t(plat::Random::Range(0, int(clips.size())))];
    // With the default range the pitch varies by up to 5 percent either way, so repeats do not
    // sound identical.
    effectsSource->SetPitch(plat::Random::Range(lowPitchRange, highPitchRange));
    effectsSource->SetClip(clip);
    effectsSource->Play();
}

bool AudioManagerMain::EffectSourceIsPlaying() const {
    return effectsSource && effectsSource->isPlaying();
}

void AudioManagerMain::PlayMainMusic() {
    if (musicSource) musicSource->SetEnabled(true);
}

void AudioManagerMain::StopMainMusic() {
    if (musicSource) musicSource->SetEnabled(false);
}

void AudioManagerMain::MusicButtonPressed() {
    // The click goes through Play, so it needs a soundClips record named "button" and stays silent
    // while sfxDisabled is set.
    Play("button");
    musicMuted = !musicMuted;
    if (musicMuted)
        StopMainMusic();
    else
        PlayMainMusic();
}

void AudioManagerMain::SetLowMixer() {
    if (musicSource) musicSource->SetOutputGroup(lowMixer);
}

void AudioManagerMain::SetnormalMixer() {
    if (musicSource) musicSource->SetOutputGroup(normalMixer);
}

void AudioManagerMain::DisableAudioLisner() { plat::AudioListener::SetVolume(0); }
void AudioManagerMain::EnableAudioLisner() { plat::AudioListener::SetVolume(1); }

void AudioManagerMain::Fields(plat::FieldVisitor& f) {
    f("musicMuted", musicMuted)("singleClips", singleClips)("soundClips", soundClips)(
        "clipsRandom", clipsRandom)("effectsSource", effectsSource)("musicSource", musicSource)(
        "lowPitchRange", lowPitchRange)("highPitchRange", highPitchRange)(
        "normalMixer", normalMixer)("lowMixer", lowMixer)("sfxDisabled", sfxDisabled);
}
