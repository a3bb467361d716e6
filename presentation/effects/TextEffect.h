#pragma once
// A word of praise that pops up somewhere on the screen for two seconds, with one of the word
// bursts behind it (or just the given text).
#include <string>
#include <vector>

#include "platform/core/instance_slot.h"
#include "platform/particles/particle_system.h"
#include "platform/sequence/behaviour.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

class TextEffect : public plat::Behaviour {
    PLAT_COMPONENT(TextEffect)
public:
    static plat::InstanceSlot<TextEffect> instance;

    plat::Ref<plat::Canvas> canvas;
    plat::Ref<plat::UiText> effectText;
    plat::Ref<plat::GameObject> holder;
    std::vector<plat::Ref<plat::ParticleSystem>> wordsBgParticles;

    // The canvas draws for the main camera, 0.1 in front of it.
    void Setup();
    void Play();
    void Play(const std::string& text);

    void Awake() override { instance.Claim(this); }
    void OnDestroy() override { instance.Release(this); }
    void Fields(plat::FieldVisitor& f) override {
        f("canvas", canvas)("effectText", effectText)("holder", holder)("wordsBgParticles", wordsBgParticles);
    }

private:
    void ShowHolder();
};
