/*
 * Plays one particle effect from a good or a bad list, either at a random spot on the interface or
 * at a world position the caller gives. The public methods only choose the list; PlayRandom and
 * PlayAt do the checking, the placing and the playing.
 */
#include "presentation/EmojiParticles_Manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/rect_transform.h"

plat::InstanceSlot<EmojiParticles_Manager> EmojiParticles_Manager::instance;

void EmojiParticles_Manager::Awake() {
    // Only one manager may hold the slot, so a later one removes its whole object.
    if (!instance.Claim(this)) engine().Destroy(&gameObject());
}

void EmojiParticles_Manager::OnDestroy() { instance.Release(this); }

void EmojiParticles_Manager::PlayRandom(
    const std::vector<plat::Ref<plat::ParticleSystem>>& effects) {
    // Leaves before any draw, so an empty list uses up no random numbers.
    if (effects.empty()) return;
    const auto& effect = effects[size_t(plat::Random::Range(0, int(effects.size())))];
    const int x = plat::Random::Range(-350, 350);
    const int y = plat::Random::Range(-400, 500);
    // Tested after all three draws: an empty entry still advances the random sequence by the same
    // amount.
    if (!effect) return;
    plat::EnsureRectTransform(effect->gameObject()).SetAnchoredPosition({float(x), float(y)});
    effect->Play();
}

void EmojiParticles_Manager::PlayAt(const std::vector<plat::Ref<plat::ParticleSystem>>& effects,
                                    int id, plat::Vec3 position) {
    if (id < 0 || size_t(id) >= effects.size() || !effects[size_t(id)]) {
        plat::LogError("EmojiParticles_Manager: no emoji effect " + std::to_string(id));
        return;
    }
    effects[size_t(id)]->transform().SetPosition(position);
    effects[size_t(id)]->Play();
}

void EmojiParticles_Manager::PlayRandomGoodParticles() { PlayRandom(goodEmojiParticles); }
void EmojiParticles_Manager::PlayRandomBadParticles() { PlayRandom(badEmojiParticles); }
void EmojiParticles_Manager::PlayGoodParticles(int id, plat::Vec3 p) {
    PlayAt(goodEmojiParticles, id, p);
}
void EmojiParticles_Manager::PlayBadParticles(int id, plat::Vec3 p) {
    PlayAt(badEmojiParticles, id, p);
}

void EmojiParticles_Manager::Fields(plat::FieldVisitor& f) {
    f("goodEmojiParticles", goodEmojiParticles)("badEmojiParticles", badEmojiParticles);
}
