#pragma once
// Whenever the object is enabled its sprite renderer shows a random picture of `images`.
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/sequence/behaviour.h"

class RandomSprite : public plat::Behaviour {
    PLAT_COMPONENT(RandomSprite)
public:
    std::vector<plat::SpritePtr> images;
    plat::Ref<plat::SpriteRenderer> image;  // the renderer on this object when not set

    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override { f("image", image); }
};
