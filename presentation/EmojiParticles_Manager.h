#pragma once
// The customer's mood as an emoji burst on the screen: a set of good and a set of bad effects on
// the screen-space interface, one played at a random place or at a given position.
#include <vector>

#include "platform/core/instance_slot.h"
#include "platform/math/math.h"
#include "platform/sequence/behaviour.h"
#include "platform/particles/particle_system.h"

class EmojiParticles_Manager : public plat::Behaviour {
    PLAT_COMPONENT(EmojiParticles_Manager)
public:
    static plat::InstanceSlot<EmojiParticles_Manager> instance;

    // Each effect sits on its own centred rectangle of the screen-space interface.
    std::vector<plat::Ref<plat::ParticleSystem>> goodEmojiParticles;
    std::vector<plat::Ref<plat::ParticleSystem>> badEmojiParticles;

    // Draws the effect, then x in [-350, 349] and y in [-400, 499], in that order; places the
    // effect's rectangle there and plays it.
    void PlayRandomGoodParticles();
    void PlayRandomBadParticles();
    // Moves effect `id` to the world position and plays it; an id outside the list is ignored.
    void PlayGoodParticles(int id, plat::Vec3 position);
    void PlayBadParticles(int id, plat::Vec3 position);

    void Awake() override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    static void PlayRandom(const std::vector<plat::Ref<plat::ParticleSystem>>& effects);
    static void PlayAt(const std::vector<plat::Ref<plat::ParticleSystem>>& effects, int id,
                       plat::Vec3 p);
};
