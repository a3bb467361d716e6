#include "scene/audio.h"

#include <memory>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "presentation/AudioManagerMain.h"

namespace scene {

plat::GameObject* BuildAudio(plat::Engine& e, SoundBank& sounds) {
    plat::GameObject* o = e.CreateObject("AudioManagerMain");
    auto* effects = o->AddComponent<plat::AudioSource>();
    effects->SetLoop(false);
    effects->SetPlayOnAwake(false);
    auto* music = o->AddComponent<plat::AudioSource>();
    music->SetLoop(true);
    music->SetPlayOnAwake(true);
    music->SetVolume(0.45f);
    if (plat::ClipPtr clip = sounds.Clip("music")) {
        music->SetClip(clip);
    } else {
        sounds.WhenMade(e, "music", [source = plat::Ref<plat::AudioSource>(music)](const plat::ClipPtr& made) {
            if (!source || source->clip()) return;
            source->SetClip(made);
            // It missed its play at load: start it now, unless the music was switched off.
            if (source->playOnAwake() && source->isActiveAndEnabled()) source->Play();
        });
    }
    auto* manager = o->AddComponent<AudioManagerMain>();
    manager->effectsSource = effects;
    manager->musicSource = music;
    // The mix: every clip peaks at 0.6 or less; these volumes keep the sounds that can ring
    // together in a step (with the music under them) below full scale, each well above the
    // music (measured in tests/scene: EachStepsSoundsAndTheMusicMixWithoutClippingOrDrowning).
    const std::pair<const char*, float> mix[] = {{"pop", 0.6f},   {"coin", 0.7f},    {"attach", 0.75f},
                                                 {"win", 0.75f},  {"diamond", 0.9f}, {"photo", 0.7f},
                                                 {"button", 0.7f}, {"miss", 1.0f},  {"tap", 0.85f}};
    for (const auto& [name, volume] : mix) {
        SoundClips s;
        s.clip = sounds.Clip(name);
        s.clipName = name;
        s.Volume = volume;
        manager->soundClips.push_back(s);
        if (s.clip) continue;
        // Silent until made; then the entry and the source the manager made for it get the clip.
        // (An init-capture: the browser build's compiler cannot capture a structured binding.)
        sounds.WhenMade(e, name, [manager = plat::Ref<AudioManagerMain>(manager), clipName = s.clipName](const plat::ClipPtr& clip) {
            if (!manager) return;
            for (SoundClips& entry : manager->soundClips) {
                if (entry.clipName != clipName || entry.clip) continue;
                entry.clip = clip;
                if (entry.audioSource) entry.audioSource->SetClip(clip);
            }
        });
    }
    // Every press answers in its own frame with the tap, under the press's own sounds.
    plat::Button::SetPressFeedback([] {
        if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("tap");
    });
    return o;
}

}  // namespace scene
